// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/posix_file_ops.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vecernice {

namespace {

// Makes the file calls behind the FileOps interface, with no state of its own, so one shared
// object from DefaultFileOps can serve its callers. The calls that work on a descriptor, and
// Rename and Remove, hand back the system's own result, and the reason for a failure stays in
// errno. The calls that return bool fold every failure into false.
constexpr mode_t FolderMode = 0700;
constexpr mode_t FileMode = 0600;

} // namespace

// Follows symbolic links, so a link to a folder counts as one. A missing or unreachable path gives
// false.
bool PosixFileOps::IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates only the last part of the path; a missing parent gives false.
bool PosixFileOps::MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), FolderMode) == 0)
        return ::chmod(path.c_str(), FolderMode) == 0; // the umask may have taken bits
    // A folder that was already there is accepted with the mode it has, while a file of that name
    // gives false. errno is tested first, before the stat in IsFolder can change it.
    return errno == EEXIST && IsFolder(path);
}

bool PosixFileOps::CreateNewFile(const std::string& path) {
    // O_EXCL makes the call fail when the name exists, even as a dangling link, so no existing
    // file is opened or cut short.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FileMode);
    if (fd < 0)
        return false;
    // The umask applies to the mode given to open: a umask of 0277 would turn 0600 into 0400.
    // fchmod sets the exact mode.
    const bool ok = MakePrivate(fd) == 0;
    // Close stands first in the condition so that the descriptor is released even when the mode
    // could not be set.
    return (::close(fd) == 0) && ok;
}

int PosixFileOps::OpenTemporary(std::string& pathTemplate) {
    // The template must end in XXXXXX. mkostemp writes the chosen letters into the string's own
    // buffer, so the caller finds the real name there.
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

int PosixFileOps::MakePrivate(int fd) {
    return ::fchmod(fd, FileMode);
}

std::ptrdiff_t PosixFileOps::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixFileOps::Sync(int fd) {
    return ::fsync(fd);
}

int PosixFileOps::Close(int fd) {
    return ::close(fd);
}

int PosixFileOps::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int PosixFileOps::Remove(const std::string& path) {
    return ::unlink(path.c_str());
}

void PosixFileOps::SyncFolder(const std::string& folder) {
    // A file system that cannot do it still has the new file in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// A folder that cannot be opened gives an empty list, the same as one without entries. The names
// "." and ".." are in the list too, marked as not regular files.
std::vector<FolderEntry> PosixFileOps::Entries(const std::string& folder) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    // An entry that cannot be examined, for example because it was removed meanwhile, is left out.
    // Links are not followed, so a link to a file is not reported as a regular file.
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            entries.push_back({entry->d_name, S_ISREG(info.st_mode), info.st_mtime});
    }
    ::closedir(dir);
    return entries;
}

FileOps& DefaultFileOps() {
    static PosixFileOps ops;
    return ops;
}

} // namespace vecernice
