// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

/// The core's UTF-8 texts as Qt strings.
[[nodiscard]] inline QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
