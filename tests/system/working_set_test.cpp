// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/working_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace vecernice {
namespace {

constexpr std::size_t Page = 4096;
// A read fault maps the file's neighbouring pages in the same 64 KiB at
// once; a table of its own 64 KiB sees none of the other data's faults.
constexpr std::size_t FaultAround = 65536;
constexpr std::size_t TablePages = FaultAround / Page;

constexpr std::array<std::uint32_t, TablePages * Page / 4> MakeTable() {
    std::array<std::uint32_t, TablePages * Page / 4> table{};
    std::uint32_t value = 2463534242u;
    for (auto& entry : table) {
        value ^= value << 13;
        value ^= value >> 17;
        value ^= value << 5;
        entry = value;
    }
    return table;
}

// Read-only data of the program file, whole pages of it.
alignas(FaultAround) constexpr auto Table = MakeTable();
constexpr std::uint64_t TableSum = std::accumulate(Table.begin(), Table.end(), std::uint64_t{0});

std::uint64_t ReadTable() {
    std::uint64_t sum = 0;
    for (const auto& entry : Table)
        sum += *static_cast<const volatile std::uint32_t*>(&entry);
    return sum;
}

// How many of the table's pages the process has in memory now.
int ResidentTablePages() {
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return -1;
    int resident = 0;
    const auto first = reinterpret_cast<std::uintptr_t>(Table.data()) / Page;
    for (std::size_t i = 0; i < TablePages; ++i) {
        std::uint64_t entry = 0;
        if (pread(pagemap, &entry, sizeof entry, off_t((first + i) * sizeof entry)) != sizeof entry)
            resident = -1000;
        resident += int(entry >> 63);
    }
    close(pagemap);
    return resident;
}

int counter = 7;
int Twice(int n) {
    return 2 * n;
}
int Thrice(int n) {
    return 3 * n;
}
// Relocated when the program is loaded, then made read-only.
const char* const Names[] = {"pondělí", "úterý"};
int (*const Operations[])(int) = {&Twice, &Thrice};

TEST(WorkingSet, CleanPagesGoAndComeBackAsTheyWere) {
    ASSERT_EQ(ReadTable(), TableSum);
    ASSERT_EQ(ResidentTablePages(), int(TablePages));

    EXPECT_GT(TrimWorkingSet(), TablePages * Page);
    EXPECT_EQ(ResidentTablePages(), 0);

    EXPECT_EQ(ReadTable(), TableSum);
    EXPECT_EQ(ResidentTablePages(), int(TablePages));
}

TEST(WorkingSet, WrittenMemoryIsKept) {
    counter = 42;
    std::vector<int> onTheHeap(100000);
    std::iota(onTheHeap.begin(), onTheHeap.end(), 1);
    std::string text(5000, 'x');

    TrimWorkingSet();

    EXPECT_EQ(counter, 42);
    EXPECT_EQ(std::accumulate(onTheHeap.begin(), onTheHeap.end(), 0LL), 5000050000LL);
    EXPECT_EQ(text, std::string(5000, 'x'));
    EXPECT_STREQ(Names[1], "úterý");
    EXPECT_EQ(Operations[1](5), 15);
    EXPECT_EQ(std::strlen(Names[0]), 9u);
}

} // namespace
} // namespace vecernice
