// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/number_memory.h"

#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer sees each block only as malloc hands it out.
void keepNumberMemory() { }

#else

namespace {

// Blocks are kept by their exact size, which GMP and MPFR give back with
// them: a block on the list of n bytes is always one malloc gave at least n
// bytes, even one made before this memory was in use, so nothing depends on
// where a block came from. Limbs are 8 bytes, and so are the sizes kept.
constexpr std::size_t step = 8;
constexpr std::size_t largestKept = 512;

// The blocks given back, by size / step; each holds the next in its body.
void *kept[largestKept / step + 1];

bool isKept(std::size_t size)
{
    return size >= sizeof(void *) && size <= largestKept && size % step == 0;
}

void *allocate(std::size_t size)
{
    if (isKept(size)) {
        if (void *block = kept[size / step]) {
            kept[size / step] = *static_cast<void **>(block);
            return block;
        }
    }
    void *block = std::malloc(size);
    if (!block) {
        // As GMP's own allocation does: a number cannot be left half made.
        std::fputs("cone-droite-calc : plus de mémoire pour les nombres exacts.\n", stderr);
        std::abort();
    }
    return block;
}

void release(void *block, std::size_t size)
{
    if (isKept(size)) {
        *static_cast<void **>(block) = kept[size / step];
        kept[size / step] = block;
        return;
    }
    std::free(block);
}

void *reallocate(void *block, std::size_t oldSize, std::size_t newSize)
{
    if (newSize == oldSize)
        return block;
    void *moved = allocate(newSize);
    std::memcpy(moved, block, std::min(oldSize, newSize));
    release(block, oldSize);
    return moved;
}

} // namespace

void keepNumberMemory()
{
    mp_set_memory_functions(allocate, reallocate, release);
}

#endif
