// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/user_places.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vecernice {

namespace {

struct Account {
    std::string name;
    std::string home;
};

Account EffectiveAccount() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result)
        return {};
    return {result->pw_name ? result->pw_name : "", result->pw_dir ? result->pw_dir : ""};
}

/// $XDG_CONFIG_HOME, or ~/.config when the variable is unset or not absolute.
std::string ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    // HOME first: it is what the desktop session and the tests set.
    const char* home = std::getenv("HOME");
    const std::string base = (home && home[0] == '/') ? std::string(home) : EffectiveAccount().home;
    return base + "/.config";
}

} // namespace

std::string ProgramFile() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string file(path, static_cast<std::size_t>(n));
    // A package upgrade replaces the running file; the new one is at the old path.
    constexpr std::string_view Deleted = " (deleted)";
    if (file.ends_with(Deleted))
        file.resize(file.size() - Deleted.size());
    return file;
}

std::string ProgramFolder() {
    const std::string file = ProgramFile();
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string ConfigFolder() {
    return ConfigHome() + "/vecernice";
}

std::string AutostartFolder() {
    return ConfigHome() + "/autostart";
}

std::string UserName() {
    return EffectiveAccount().name;
}

ProgramPlaces RunningProgramPlaces() {
    return {ProgramFolder(), ConfigFolder(), UserName(), AutostartFolder(), ProgramFile()};
}

} // namespace vecernice
