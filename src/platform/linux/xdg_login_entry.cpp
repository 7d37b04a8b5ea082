// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/xdg_login_entry.h"

#include "platform/linux/autostart_entry.h"

#include <utility>

namespace vecernice {

// Passes the stored folder, program path and file operations to UpdateAutostartEntry whenever
// Follow is called. The file operations are held by reference and must outlive this object.
XdgLoginEntry::XdgLoginEntry(std::string autostartFolder, std::string programFile, FileOps& ops)
    : folder_(std::move(autostartFolder))
    , programFile_(std::move(programFile))
    , ops_(ops) {}

// The result is dropped, so callers learn nothing of a failure.
void XdgLoginEntry::Follow(bool alarmSaved) {
    if (!folder_.empty())
        (void)UpdateAutostartEntry(alarmSaved, folder_, programFile_, ops_);
}

} // namespace vecernice
