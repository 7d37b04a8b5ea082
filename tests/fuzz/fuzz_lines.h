// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vecernice::fuzz {

/// The fuzz input as LF-separated lines, so that seeds stay readable text and
/// mutations land on whole fields. A missing line reads as empty.
class FuzzLines {
public:
    FuzzLines(const std::uint8_t* data, std::size_t size) {
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            lines_.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }

    [[nodiscard]] std::size_t Count() const { return lines_.size(); }
    [[nodiscard]] std::string Line(std::size_t i) const {
        return i < lines_.size() ? std::string(lines_[i]) : std::string();
    }
    /// A small number made of the line's bytes, for indices and choices.
    [[nodiscard]] long long Number(std::size_t i) const {
        long long value = 0;
        bool negative = false;
        for (const char c : Line(i)) {
            if (c == '-')
                negative = true;
            else if (c >= '0' && c <= '9' && value < 1'000'000'000'000LL)
                value = value * 10 + (c - '0');
        }
        return negative ? -value : value;
    }
    /// The i-th character of a line as a flag: '1' is on, anything else off.
    [[nodiscard]] bool Flag(std::size_t line, std::size_t i) const {
        const std::string text = Line(line);
        return i < text.size() && text[i] == '1';
    }

private:
    std::vector<std::string_view> lines_;
};

} // namespace vecernice::fuzz
