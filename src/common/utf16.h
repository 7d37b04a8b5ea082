// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vecernice {

/// UTF-8 to UTF-16LE bytes, without a byte order mark. Malformed UTF-8
/// becomes U+FFFD.
[[nodiscard]] std::string Utf8ToUtf16Le(std::string_view text);

/// UTF-16LE bytes to UTF-8. An unpaired surrogate and an odd last byte each
/// become U+FFFD, so only well-formed input converts back to the same bytes.
[[nodiscard]] std::string Utf16LeToUtf8(std::string_view bytes);

} // namespace vecernice
