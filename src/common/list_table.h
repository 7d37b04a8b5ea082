// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace vecernice {

// Helpers for the tables of the fixed lists (event kinds, modes, lead units,
// colour schemes): arrays of rows whose member Value is the row's index, the
// item index of the drop-down list and the stored value.

/// True when every row's value is its index: the code finds a row by its value.
template <typename Table>
[[nodiscard]] constexpr bool ValuesAreIndices(const Table& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].Value) != i)
            return false;
    }
    return true;
}

/// The row of a list item or stored value; nothing outside the table.
template <typename Table>
[[nodiscard]] constexpr const typename Table::value_type* RowOf(const Table& table,
                                                                std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(value)];
}

} // namespace vecernice
