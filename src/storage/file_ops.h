// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace vecernice {

/// One entry of a folder, as the removal of stale temporaries needs it.
struct FolderEntry {
    std::string name;
    bool regularFile = false; ///< not a link, a folder or anything else
    std::time_t modified = 0;
};

/// The file system's calls that writing a file whole needs. The platform's
/// backend makes them; tests derive from it to fail one of them half way.
/// Calls that return int or a byte count fail with -1 and errno set.
class FileOps {
public:
    virtual ~FileOps() = default;

    /// True when path is a folder (links followed).
    [[nodiscard]] virtual bool IsFolder(const std::string& path) = 0;
    /// Creates the folder, private to the user; true when a folder is there
    /// afterwards, made now or found.
    [[nodiscard]] virtual bool MakeFolder(const std::string& path) = 0;
    /// Creates an empty private file at path unless anything is there; true
    /// when a new file was created.
    [[nodiscard]] virtual bool CreateNewFile(const std::string& path) = 0;

    /// Creates and opens a new file whose name is pathTemplate with its
    /// trailing "XXXXXX" replaced; pathTemplate becomes its name.
    [[nodiscard]] virtual int OpenTemporary(std::string& pathTemplate) = 0;
    /// Lets only the user read and write the open file.
    [[nodiscard]] virtual int MakePrivate(int fd) = 0;
    /// Bytes written, which may be fewer than size.
    [[nodiscard]] virtual std::ptrdiff_t Write(int fd, const void* data, std::size_t size) = 0;
    /// Puts the file's content on the disk.
    [[nodiscard]] virtual int Sync(int fd) = 0;
    [[nodiscard]] virtual int Close(int fd) = 0;
    /// Replaces `to` with `from` in one step.
    [[nodiscard]] virtual int Rename(const char* from, const char* to) = 0;
    [[nodiscard]] virtual int Remove(const std::string& path) = 0;
    /// Makes a rename in the folder durable, where the file system can.
    virtual void SyncFolder(const std::string& folder) = 0;
    /// The folder's entries; none when it cannot be read.
    [[nodiscard]] virtual std::vector<FolderEntry> Entries(const std::string& folder) = 0;
};

/// The platform's file calls, shared by every writer that is not under test.
/// Defined by the platform's backend (src/platform/linux), which whoever omits
/// the argument links; the core's own code always passes its FileOps on.
[[nodiscard]] FileOps& DefaultFileOps();

} // namespace vecernice
