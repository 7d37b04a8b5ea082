// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vecernice {

/// Why a typed read of a stored value failed.
struct ReadError {
    enum Kind {
        NotFound,    ///< no such value: "Failed to get data for '%s'"
        InvalidType, ///< another type, another size or malformed: "Invalid data type for '%s'"
    };
    Kind kind = NotFound;
    std::string name; ///< the value's name

    /// The message naming the value, as the user would see it.
    [[nodiscard]] std::string Message() const;
};

/// A typed value or the reason it could not be read. Must be looked at.
template <class T>
class [[nodiscard]] ReadResult {
public:
    ReadResult(T value)
        : data_(std::move(value)) {}
    ReadResult(ReadError error)
        : data_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    /// The value; throws std::bad_variant_access when the read failed.
    [[nodiscard]] const T& value() const { return std::get<0>(data_); }
    [[nodiscard]] const T& operator*() const { return value(); }
    /// The failure; throws std::bad_variant_access when the read succeeded.
    [[nodiscard]] const ReadError& error() const { return std::get<1>(data_); }

private:
    std::variant<T, ReadError> data_;
};

/// The message for a value that could not be written.
[[nodiscard]] std::string WriteErrorMessage(const std::string& name);

} // namespace vecernice
