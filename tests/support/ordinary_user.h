// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs test bodies in a child process, as an ordinary user when the tests run
// as root: root reads and writes any file, so permission errors are only seen
// by a user without privileges.

#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vecernice::testing {

/// The user an ordinary child becomes when the tests run as root.
inline constexpr uid_t Nobody = 65534;

/// The exit code of a child that could not give up root; bodies use others.
inline constexpr int CannotDropRoot = 100;

[[nodiscard]] inline bool RunsAsRoot() {
    return ::geteuid() == 0;
}

/// Runs `body` in a child process and returns its exit code (-1 when it did not exit).
template <class Body>
int InChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

/// InChild as an ordinary user: as root the child becomes Nobody first.
template <class Body>
int AsOrdinaryUser(Body body) {
    return InChild([&] {
        if (RunsAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            return CannotDropRoot;
        return body();
    });
}

/// Gives a file or folder to the user AsOrdinaryUser runs as (nothing to do
/// unless the tests run as root). True on success.
[[nodiscard]] inline bool GiveToOrdinaryUser(const std::string& path) {
    return !RunsAsRoot() || ::chown(path.c_str(), Nobody, Nobody) == 0;
}

/// Makes a file that the ordinary user cannot read: as root, root's own file
/// with mode 0600, as another user's file is; otherwise mode 0. True on success.
[[nodiscard]] inline bool MakeUnreadableToOrdinaryUser(const std::string& path) {
    if (RunsAsRoot())
        return ::chown(path.c_str(), 0, 0) == 0 && ::chmod(path.c_str(), 0600) == 0;
    return ::chmod(path.c_str(), 0) == 0;
}

/// Undoes MakeUnreadableToOrdinaryUser for the test process, which checks the
/// file afterwards. True on success.
[[nodiscard]] inline bool MakeReadableAgain(const std::string& path) {
    return ::chmod(path.c_str(), 0600) == 0;
}

} // namespace vecernice::testing
