// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/working_set.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace vecernice {

namespace {

// An object whose code the loader had to patch holds written pages in its
// read-only segments: dropping them would undo the patches.
bool HasTextRelocations(const dl_phdr_info& object) {
    for (int i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry)
            if (entry->d_tag == DT_TEXTREL ||
                (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                return true;
    }
    return false;
}

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// The range's whole pages: a page shared with a neighbouring segment may be
// writable.
Range WholePages(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t page) {
    return {(begin + page - 1) / page * page, end / page * page};
}

void GiveBack(Range range, std::size_t& given) {
    if (range.end <= range.begin)
        return;
    if (madvise(reinterpret_cast<void*>(range.begin), range.end - range.begin, MADV_DONTNEED) == 0)
        given += range.end - range.begin;
}

int TrimObject(dl_phdr_info* object, std::size_t, void* data) {
    auto& given = *static_cast<std::size_t*>(data);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto vdso = static_cast<std::uintptr_t>(getauxval(AT_SYSINFO_EHDR));
    if (HasTextRelocations(*object))
        return 0;
    Range relro;
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object->dlpi_phdr[i];
        const std::uintptr_t begin = object->dlpi_addr + header.p_vaddr;
        if (header.p_type == PT_GNU_RELRO)
            relro = {begin, begin + header.p_memsz};
        // The kernel's own code page is not a file's.
        if (header.p_type == PT_LOAD && vdso >= begin && vdso < begin + header.p_memsz)
            return 0;
    }
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = object->dlpi_phdr[i];
        // Only what comes from the file as it is: nothing writable, no zeroed
        // tail.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) ||
            header.p_memsz != header.p_filesz)
            continue;
        const std::uintptr_t begin = object->dlpi_addr + header.p_vaddr;
        const std::uintptr_t end = begin + header.p_memsz;
        // Relocated data made read-only after loading is written memory:
        // only what lies before or after it goes.
        GiveBack(WholePages(begin, std::min(end, relro.begin), page), given);
        GiveBack(WholePages(std::max(begin, relro.end), end, page), given);
    }
    return 0;
}

} // namespace

std::size_t TrimWorkingSet() {
    std::size_t given = 0;
    // The loader's list is stable while it is walked.
    dl_iterate_phdr(TrimObject, &given);
    malloc_trim(0);
    return given;
}

} // namespace vecernice
