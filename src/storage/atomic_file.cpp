// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/atomic_file.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vecernice {

namespace {

constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;
constexpr char TempSuffix[] = ".XXXXXX";
// A temporary older than this was left by a save that was killed; a save in
// progress (another copy of the program) is never that old.
constexpr std::time_t StaleAfterSeconds = 600;

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), FolderMode) == 0)
        return ::chmod(path.c_str(), FolderMode) == 0; // the umask may have taken bits
    return errno == EEXIST && IsFolder(path);
}

bool WriteAll(FileOps& ops, int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ops.Write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    // Makes the rename itself durable; a file system that cannot do it still
    // has the new file in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::size_t suffix = sizeof TempSuffix - 1;
    return name.size() == base.size() + suffix && name.compare(0, base.size(), base) == 0 &&
           name[base.size()] == '.';
}

// Removes the temporaries that killed saves of this file left behind.
void RemoveStaleTemporaries(const std::string& folder, const std::string& path) {
    const std::string base = path.substr(path.rfind('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOf(name, base))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime > StaleAfterSeconds)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

} // namespace

bool EnsureFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    if (IsFolder(folder))
        return true;
    std::vector<std::string> missing;
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    while (!path.empty() && path != "/" && path != "." && !IsFolder(path)) {
        missing.push_back(path);
        path = ParentOf(path);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!MakeFolder(*it))
            return false;
    }
    return IsFolder(folder);
}

WriteOutcome ReplaceFile(const std::string& path, std::string_view contents, FileOps& ops) {
    const std::string folder = ParentOf(path);
    if (!EnsureFolder(folder))
        return WriteOutcome::NotOpened;
    std::string temp = path + TempSuffix;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return WriteOutcome::NotOpened;
    bool ok = ::fchmod(fd, FileMode) == 0 && WriteAll(ops, fd, contents) && ops.Sync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ops.Rename(temp.c_str(), path.c_str()) == 0) {
        SyncFolder(folder);
        RemoveStaleTemporaries(folder, path);
        return WriteOutcome::Written;
    }
    ::unlink(temp.c_str());
    return WriteOutcome::WriteFailed;
}

bool CreateEmptyFile(const std::string& path) {
    if (!EnsureFolder(ParentOf(path)))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FileMode);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, FileMode) == 0;
    return (::close(fd) == 0) && ok;
}

} // namespace vecernice
