#include "common/paths.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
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

} // namespace

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string file(path, static_cast<std::size_t>(n));
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/vecernice";
    // HOME first: it is what the desktop session and the tests set.
    const char* home = std::getenv("HOME");
    const std::string base = (home && home[0] == '/') ? std::string(home) : EffectiveAccount().home;
    return base + "/.config/vecernice";
}

std::string UserName() {
    return EffectiveAccount().name;
}

ProgramPlaces RunningProgramPlaces() {
    return {ProgramFolder(), ConfigFolder(), UserName()};
}

} // namespace vecernice
