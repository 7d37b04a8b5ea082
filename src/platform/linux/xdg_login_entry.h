// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/file_ops.h"
#include "storage/login_entry.h"

#include <string>

namespace vecernice {

/// The login entry as a desktop entry in the user's autostart folder
/// (UpdateAutostartEntry). With no folder there is no entry to keep.
class XdgLoginEntry final : public LoginEntry {
public:
    XdgLoginEntry(std::string autostartFolder, std::string programFile, FileOps& ops);
    void Follow(bool alarmSaved) override;

private:
    const std::string folder_;
    const std::string programFile_;
    FileOps& ops_;
};

} // namespace vecernice
