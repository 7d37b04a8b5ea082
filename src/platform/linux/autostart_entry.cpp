// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/autostart_entry.h"

#include "common/small_file.h"
#include "common/utf8.h"
#include "storage/atomic_file.h"

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vecernice {

namespace {

/// Far more than any entry of this name; a larger file is not ours.
constexpr std::size_t EntryReadLimit = 65536;

// Takes the place of a path that CanWrite refuses, in Exec and TryExec alike, so both lines name
// the same program.
constexpr std::string_view ProgramName = "vecernice";

/// Characters that make an Exec argument need quotes.
constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#()`";

// An empty path fails the first test too, so callers need no check of their own for it.
bool CanWrite(std::string_view path) {
    if (!path.starts_with('/') || !IsUtf8(path))
        return false;
    for (const char c : path) {
        // Where char is signed, the bytes of a letter such as "ř" are negative and would pass for
        // control characters; the cast keeps paths with accents writable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

/// A string value's escape: only the backslash can occur, control characters
/// having been refused.
std::string EscapeString(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

/// The argument quoted for an Exec line, before the string value's escape.
std::string QuoteArgument(std::string_view argument) {
    std::string out;
    const bool quote = argument.find_first_of(Reserved) != std::string_view::npos;
    if (quote)
        out += '"';
    for (const char c : argument) {
        // The percent sign is doubled whether or not the argument is quoted, while the backslash
        // goes only before characters special inside quotes.
        if (c == '%')
            out += '%'; // a field code otherwise
        else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += '\\';
        out += c;
    }
    if (quote)
        out += '"';
    return out;
}

// The carriage return is cut at the end only: in a file with CRLF line ends a value would
// otherwise read "true\r" and match nothing.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string AutostartExec(const std::string& programFile) {
    // Quoting comes first and the string escape second, the reverse of the order in which a reader
    // undoes them. For /opt/50% $x quoting gives "/opt/50%% \$x", and the escape then doubles the
    // backslash: "/opt/50%% \\$x".
    const std::string program =
        CanWrite(programFile) ? EscapeString(QuoteArgument(programFile)) : std::string(ProgramName);
    return program + " " + LoginOption;
}

std::string AutostartEntryText(const std::string& programFile) {
    // TryExec lets the session skip the entry once the program is gone.
    const std::string tryExec =
        CanWrite(programFile) ? EscapeString(programFile) : std::string(ProgramName);
    // TryExec holds a bare path and no command line, so it gets the string escape but neither
    // quotes nor doubled percent signs. The text depends on programFile alone, which lets
    // UpdateAutostartEntry compare it with the file on disk.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vecernice\n"
           "Comment=Starts Vecernice at login while an alarm is set\n"
           "Comment[cs]=Po přihlášení spustí Vecernici, dokud je nastavený alarm\n"
           "Icon=vecernice\n"
           "TryExec=" +
           tryExec +
           "\n"
           "Exec=" +
           AutostartExec(programFile) +
           "\n"
           "Terminal=false\n" +
           OwnEntryKey + "=true\n";
}

bool IsOwnAutostartEntry(std::string_view bytes) {
    bool inMainGroup = false;
    bool marked = false;
    bool switchedOff = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = Trim(bytes.substr(0, end));
        // A last line without a newline empties the view, which ends the loop.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.starts_with('[')) {
            // Any other group header turns this off again, so keys of a later group, such as an
            // action's, count for nothing.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inMainGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // The last mark wins, but switching off sticks: Hidden=true followed by Hidden=false still
        // leaves the entry to the user.
        if (key == OwnEntryKey)
            marked = value == "true";
        else if (key == "Hidden")
            switchedOff = switchedOff || value == "true";
        else if (key == "X-GNOME-Autostart-enabled")
            switchedOff = switchedOff || value == "false";
    }
    return marked && !switchedOff;
}

AutostartChange UpdateAutostartEntry(bool alarmSaved, const std::string& folder,
                                     const std::string& programFile, FileOps& ops) {
    const std::string path = folder + "/" + AutostartFileName;
    struct stat info {};
    // lstat looks at the link itself, so even a link that leads nowhere counts as present.
    const bool present = ::lstat(path.c_str(), &info) == 0;
    // A missing folder gives ENOENT as well and goes on as no entry; any other error leaves
    // unknown what is there, so nothing is touched.
    if (!present && errno != ENOENT)
        return AutostartChange::Failed;
    std::string old;
    if (present) {
        // A link is the user's even when it leads to an entry of ours.
        if (!S_ISREG(info.st_mode))
            return AutostartChange::LeftToUser;
        FileRead read = ReadSmallFile(path, EntryReadLimit);
        if (read.status != FileRead::Read || !IsOwnAutostartEntry(read.bytes))
            return AutostartChange::LeftToUser;
        old = std::move(read.bytes);
    }
    // From here on an entry that is present is known to be ours, so it may be deleted or replaced.
    if (!alarmSaved) {
        if (!present)
            return AutostartChange::Unchanged;
        // ENOENT here means the entry went away after lstat saw it, which is the result wanted.
        return ::unlink(path.c_str()) == 0 || errno == ENOENT ? AutostartChange::Removed
                                                              : AutostartChange::Failed;
    }
    const std::string text = AutostartEntryText(programFile);
    // An equal entry is not written again. One that differs in any byte, say because the program
    // moved, is replaced whole, and edits made by hand that keep the mark go with it.
    if (present && old == text)
        return AutostartChange::Unchanged;
    return ReplaceFile(path, text, ops) == WriteOutcome::Written ? AutostartChange::Written
                                                                 : AutostartChange::Failed;
}

} // namespace vecernice
