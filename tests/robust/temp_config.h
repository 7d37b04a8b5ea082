// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../storage/temp_folder.h"
#include "platform/linux/user_places.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace vecernice::testing {

/// A private config folder for one test: a fresh temporary folder that also
/// stands in for HOME and XDG_CONFIG_HOME, so that nothing can reach the
/// real user's settings. Removed with everything in it at the end.
class TempConfig {
public:
    TempConfig() {
        ::setenv("HOME", root_.Path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }

    /// The per-user folder the program itself computes, inside the temporary one.
    [[nodiscard]] std::string Folder() const {
        const std::string folder = ConfigFolder();
        EXPECT_EQ(folder, root_ / "config/vecernice");
        return folder;
    }
    [[nodiscard]] const std::string& Root() const { return root_.Path(); }

    /// The two files the program keeps there.
    [[nodiscard]] std::string RegistryPath() const { return Folder() + "/" + RegistryFileName; }
    [[nodiscard]] std::string ColourPath() const { return Folder() + "/" + ColourFileName; }

    /// How many entries the folder holds: only the two files when no
    /// temporary file is left behind.
    [[nodiscard]] std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder()))
            ++n;
        return n;
    }

private:
    TempFolder root_;
};

} // namespace vecernice::testing
