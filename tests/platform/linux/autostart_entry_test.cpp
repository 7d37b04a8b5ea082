// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/autostart_entry.h"

#include "storage/failing_file_ops.h"
#include "storage/temp_folder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace vecernice {
namespace {

using testing::FailingFileOps;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string Installed = "/usr/lib/vecernice/vecernice";

TEST(AutostartExec, QuotesAndEscapesThePathAsDesktopEntriesRequire) {
    struct Case {
        std::string programFile;
        std::string exec; // as it stands in the file
    };
    // clang-format off
    const Case cases[] = {
        {Installed, Installed},
        {"/home/jana/Moje programy/vecernice", R"("/home/jana/Moje programy/vecernice")"},
        {"/home/jiří/Večerníček/vecernice", "/home/jiří/Večerníček/vecernice"},
        // A field code is doubled, quoted or not.
        {"/opt/100%/vecernice", "/opt/100%%/vecernice"},
        {"/opt/a b%/vecernice", R"("/opt/a b%%/vecernice")"},
        // Quote, backtick, dollar and backslash get a backslash inside the quotes,
        // and every backslash is then doubled as in any string value.
        {R"(/opt/"x"/vecernice)", R"("/opt/\\"x\\"/vecernice")"},
        {"/opt/`x`/vecernice", R"("/opt/\\`x\\`/vecernice")"},
        {"/opt/$HOME/vecernice", R"("/opt/\\$HOME/vecernice")"},
        {R"(/opt/a\b/vecernice)", R"("/opt/a\\\\b/vecernice")"},
        // Reserved characters that need quotes and nothing more.
        {"/opt/it's/vecernice", R"("/opt/it's/vecernice")"},
        {"/opt/a;b&c|d/vecernice", R"("/opt/a;b&c|d/vecernice")"},
        {"/opt/~x/(y)/#z/*?<>/vecernice", R"("/opt/~x/(y)/#z/*?<>/vecernice")"},
        // A path no entry can hold: the program by its name on PATH.
        {"", "vecernice"},
        {"build/vecernice", "vecernice"},
        {"/opt/tab\there/vecernice", "vecernice"},
        {"/opt/new\nline/vecernice", "vecernice"},
        {"/home/jir\xED/vecernice", "vecernice"}, // Windows-1250, not UTF-8
    };
    // clang-format on
    // The login start is told apart from the user's by its option.
    for (const Case& c : cases)
        EXPECT_EQ(AutostartExec(c.programFile), c.exec + " --login") << c.programFile;
}

TEST(AutostartEntryText, StartsTheProgramForTheLoginAndCarriesOurMark) {
    const std::string text = AutostartEntryText("/home/jana/Moje programy/vecernice");
    EXPECT_TRUE(text.starts_with("[Desktop Entry]\n")) << text;
    for (const std::string_view line :
         {"Type=Application\n", "Name=Vecernice\n", "Icon=vecernice\n",
          "TryExec=/home/jana/Moje programy/vecernice\n",
          "Exec=\"/home/jana/Moje programy/vecernice\" --login\n", "X-Vecernice-SavedAlarm=true\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_TRUE(IsOwnAutostartEntry(text));

    // TryExec is a plain path: no quotes, only the string value's escape.
    EXPECT_NE(AutostartEntryText(R"(/opt/a\b/vecernice)").find("\nTryExec=/opt/a\\\\b/vecernice\n"),
              std::string::npos);
    EXPECT_NE(AutostartEntryText("").find("\nTryExec=vecernice\n"), std::string::npos);
}

TEST(IsOwnAutostartEntry, OnlyOurMarkInTheMainGroupOfAnEntryLeftOn) {
    const std::string ours = AutostartEntryText(Installed);
    struct Case {
        std::string bytes;
        bool own;
    };
    const Case cases[] = {
        {ours, true},
        {"[Desktop Entry]\r\nX-Vecernice-SavedAlarm = true\r\n", true},
        // The installed entry copied by a session's settings.
        {"[Desktop Entry]\nType=Application\nName=Vecernice\nExec=vecernice\n", false},
        {"[Desktop Entry]\nX-Vecernice-SavedAlarm=false\n", false},
        {"[Desktop Entry]\n#X-Vecernice-SavedAlarm=true\n", false},
        {"[Desktop Entry]\nExec=vecernice\n[Desktop Action a]\nX-Vecernice-SavedAlarm=true\n",
         false},
        {"X-Vecernice-SavedAlarm=true\n", false},
        // Switched off in the session's settings: the user's from then on.
        {ours + "Hidden=true\n", false},
        {ours + "X-GNOME-Autostart-enabled=false\n", false},
        {ours + "Hidden=false\nX-GNOME-Autostart-enabled=true\n", true},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOwnAutostartEntry(c.bytes), c.own) << c.bytes;
}

class AutostartFolder : public ::testing::Test {
protected:
    [[nodiscard]] std::string Folder() const { return root_ / "config/autostart"; }
    [[nodiscard]] std::string Entry() const { return Folder() + "/" + AutostartFileName; }
    AutostartChange Update(bool alarmSaved, const std::string& programFile = Installed) {
        return UpdateAutostartEntry(alarmSaved, Folder(), programFile);
    }
    [[nodiscard]] std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder()))
            ++n;
        return n;
    }

    TempFolder root_;
};

TEST_F(AutostartFolder, FollowsTheSavedAlarmAndThePlaceOfTheProgram) {
    EXPECT_EQ(Update(false), AutostartChange::Unchanged);
    EXPECT_FALSE(std::filesystem::exists(Folder()));

    EXPECT_EQ(Update(true), AutostartChange::Written);
    EXPECT_EQ(ReadBytes(Entry()), AutostartEntryText(Installed));
    EXPECT_EQ(Update(true), AutostartChange::Unchanged);
    // Started from somewhere else since: the entry follows.
    EXPECT_EQ(Update(true, "/opt/vecernice/vecernice"), AutostartChange::Written);
    EXPECT_EQ(ReadBytes(Entry()), AutostartEntryText("/opt/vecernice/vecernice"));

    EXPECT_EQ(Update(false), AutostartChange::Removed);
    EXPECT_FALSE(std::filesystem::exists(Entry()));
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(AutostartFolder, CreatesTheFolderForTheOwnerOnly) {
    const mode_t old = umask(0);
    const auto change = Update(true);
    umask(old);
    EXPECT_EQ(change, AutostartChange::Written);
    EXPECT_EQ(testing::ModeOf(root_ / "config"), 0700u);
    EXPECT_EQ(testing::ModeOf(Folder()), 0700u);
    EXPECT_EQ(testing::ModeOf(Entry()), 0600u);
}

TEST_F(AutostartFolder, AnEntryThatIsNotOursIsNeverReplacedOrRemoved) {
    const std::string usersOwn = "[Desktop Entry]\nType=Application\nExec=vecernice\n";
    const std::string switchedOff = AutostartEntryText(Installed) + "Hidden=true\n";
    const std::string tooLarge = AutostartEntryText(Installed) + std::string(70000, '#');
    const std::string ourText = root_ / "ours.desktop";
    WriteBytes(ourText, AutostartEntryText(Installed));

    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"the user's own entry", [&](const std::string& path) { WriteBytes(path, usersOwn); }},
        {"our entry switched off", [&](const std::string& path) { WriteBytes(path, switchedOff); }},
        {"a file too large to be ours",
         [&](const std::string& path) { WriteBytes(path, tooLarge); }},
        {"a link to an entry of ours",
         [&](const std::string& path) { std::filesystem::create_symlink(ourText, path); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const Case& c : cases) {
        for (const bool alarmSaved : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (alarmSaved ? ", alarm saved" : ", none saved"));
            std::filesystem::remove_all(Folder());
            std::filesystem::create_directories(Folder());
            c.make(Entry());
            const auto status = std::filesystem::symlink_status(Entry());
            const bool folder = std::filesystem::is_directory(status);
            const std::string before = folder ? "" : ReadBytes(Entry());

            EXPECT_EQ(Update(alarmSaved), AutostartChange::LeftToUser);
            EXPECT_EQ(std::filesystem::symlink_status(Entry()).type(), status.type());
            if (!folder) {
                EXPECT_EQ(ReadBytes(Entry()), before);
            }
            EXPECT_EQ(FilesInFolder(), 1u);
        }
    }
    EXPECT_EQ(ReadBytes(ourText), AutostartEntryText(Installed));
}

TEST_F(AutostartFolder, AWriteThatFailsKeepsTheOldEntry) {
    ASSERT_EQ(Update(true), AutostartChange::Written);
    for (const auto step :
         {FailingFileOps::FailWrite, FailingFileOps::FailSync, FailingFileOps::FailRename}) {
        FailingFileOps failing(step);
        EXPECT_EQ(UpdateAutostartEntry(true, Folder(), "/opt/moved/vecernice", failing),
                  AutostartChange::Failed);
        EXPECT_EQ(ReadBytes(Entry()), AutostartEntryText(Installed));
        EXPECT_EQ(FilesInFolder(), 1u);
    }
}

TEST_F(AutostartFolder, AFolderThatCannotBeMadeFailsQuietly) {
    WriteBytes(root_ / "config", "a file where the folder should be");
    EXPECT_EQ(Update(true), AutostartChange::Failed);
    EXPECT_EQ(Update(false), AutostartChange::Failed);
    EXPECT_EQ(ReadBytes(root_ / "config"), "a file where the folder should be");
}

} // namespace
} // namespace vecernice
