// SPDX-License-Identifier: GPL-3.0-or-later
// Giving back the resident pages that only a shown window needs.
#pragma once

#include <cstddef>

namespace vecernice {

// Drops from the process the resident pages of the loaded program and
// libraries that are never written (code and read-only data) and returns
// free heap pages to the system. The pages stay in the page cache and come
// back on their next use at the cost of a minor fault, the way a minimised
// program's working set is trimmed on other desktops. Writable and
// relocated memory is never touched. Returns the bytes given back from the
// loaded files' mappings (of which only the resident part counted).
std::size_t TrimWorkingSet();

} // namespace vecernice
