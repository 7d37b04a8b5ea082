#pragma once

#include "common/paths.h"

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
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vecernice-robust-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        root_ = pattern;
        ::setenv("HOME", root_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    ~TempConfig() {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    /// The per-user folder the program itself computes, inside the temporary one.
    [[nodiscard]] std::string Folder() const {
        const std::string folder = ConfigFolder();
        EXPECT_EQ(folder, root_ + "/config/vecernice");
        return folder;
    }
    [[nodiscard]] const std::string& Root() const { return root_; }

private:
    std::string root_;
};

} // namespace vecernice::testing
