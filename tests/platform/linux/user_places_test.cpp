// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/user_places.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vecernice {
namespace {

class Environment : public ::testing::Test {
protected:
    void Set(const char* name, const char* value) {
        Save(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    void Save(const char* name) {
        for (const auto& entry : saved_)
            if (entry.first == name)
                return;
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(Environment, ConfigFolderFollowsXdgConfigHome) {
    Set("XDG_CONFIG_HOME", "/tmp/cfg");
    Set("HOME", "/home/someone");
    EXPECT_EQ(ConfigFolder(), "/tmp/cfg/vecernice");
    EXPECT_EQ(AutostartFolder(), "/tmp/cfg/autostart");
}

TEST_F(Environment, ConfigFolderFallsBackToHomeWhenXdgIsUnsetOrRelative) {
    Set("HOME", "/home/someone");
    Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/vecernice");
    Set("XDG_CONFIG_HOME", "relative/cfg");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/vecernice");
    Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/vecernice");
    EXPECT_EQ(AutostartFolder(), "/home/someone/.config/autostart");
}

TEST_F(Environment, UserNameComesFromTheEffectiveUidNotTheEnvironment) {
    Set("USER", "mallory");
    Set("LOGNAME", "mallory");
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(UserName(), entry->pw_name);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTestWithoutTrailingSlash) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(access((folder + "/linux_platform_tests").c_str(), X_OK), 0);
    EXPECT_EQ(ProgramFile(), folder + "/linux_platform_tests");
}

} // namespace
} // namespace vecernice
