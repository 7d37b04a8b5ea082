// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/read_result.h"

namespace vecernice {

std::string ReadError::Message() const {
    const char* text = kind == NotFound ? "Failed to get data for '" : "Invalid data type for '";
    return text + name + "'";
}

std::string WriteErrorMessage(const std::string& name) {
    return "Failed to set data for '" + name + "'";
}

} // namespace vecernice
