// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory of GMP's and MPFR's numbers in cone-droite-calc. A sheet's exact
// arithmetic takes and gives back millions of small blocks, a few limbs each;
// kept in lists by size and handed out again, they cost a few instructions
// instead of a trip through malloc and free. The lists only grow to the
// largest number of blocks alive at once, so memory stays flat however long
// the sheet.
//
// For one thread: the companion computes on its main thread only. A build
// with AddressSanitizer keeps malloc, so that the sanitizer still sees every
// block.
void keepNumberMemory();
