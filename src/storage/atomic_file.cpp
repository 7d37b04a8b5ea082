// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/atomic_file.h"

#include <cerrno>
#include <ctime>
#include <vector>

namespace vecernice {

namespace {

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

bool WriteAll(FileOps& ops, int fd, std::string_view contents) {
    while (!contents.empty()) {
        const std::ptrdiff_t n = ops.Write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::size_t suffix = sizeof TempSuffix - 1;
    return name.size() == base.size() + suffix && name.compare(0, base.size(), base) == 0 &&
           name[base.size()] == '.';
}

// Removes the temporaries that killed saves of this file left behind.
void RemoveStaleTemporaries(const std::string& folder, const std::string& path, FileOps& ops) {
    const std::string base = path.substr(path.rfind('/') + 1);
    const std::time_t now = std::time(nullptr);
    for (const FolderEntry& entry : ops.Entries(folder)) {
        if (IsTemporaryOf(entry.name, base) && entry.regularFile &&
            now - entry.modified > StaleAfterSeconds)
            (void)ops.Remove(folder + "/" + entry.name);
    }
}

} // namespace

bool EnsureFolder(const std::string& folder, FileOps& ops) {
    if (folder.empty())
        return false;
    if (ops.IsFolder(folder))
        return true;
    std::vector<std::string> missing;
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    while (!path.empty() && path != "/" && path != "." && !ops.IsFolder(path)) {
        missing.push_back(path);
        path = ParentOf(path);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!ops.MakeFolder(*it))
            return false;
    }
    return ops.IsFolder(folder);
}

WriteOutcome ReplaceFile(const std::string& path, std::string_view contents, FileOps& ops) {
    const std::string folder = ParentOf(path);
    if (!EnsureFolder(folder, ops))
        return WriteOutcome::NotOpened;
    std::string temp = path + TempSuffix;
    const int fd = ops.OpenTemporary(temp);
    if (fd < 0)
        return WriteOutcome::NotOpened;
    bool ok = ops.MakePrivate(fd) == 0 && WriteAll(ops, fd, contents) && ops.Sync(fd) == 0;
    ok = (ops.Close(fd) == 0) && ok;
    if (ok && ops.Rename(temp.c_str(), path.c_str()) == 0) {
        ops.SyncFolder(folder);
        RemoveStaleTemporaries(folder, path, ops);
        return WriteOutcome::Written;
    }
    (void)ops.Remove(temp);
    return WriteOutcome::WriteFailed;
}

bool CreateEmptyFile(const std::string& path, FileOps& ops) {
    return EnsureFolder(ParentOf(path), ops) && ops.CreateNewFile(path);
}

} // namespace vecernice
