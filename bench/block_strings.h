// The block's own string copy and comparison. They go eight bytes at a step,
// as a C library's do, so that the block is not slower than a plain build
// for want of them. A step reads up to seven bytes past a string's end, and
// the copy's last step rewrites the bytes behind the terminating NUL with
// what they held: in the block those bytes are always more of the block, as
// every string lies before the saved stack words or the caller's data
// segment.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace bench {

namespace strings {

inline std::uint64_t eight(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The high bit of each NUL byte of w. Bytes above the first NUL may be
// marked too, so only the lowest mark counts.
inline std::uint64_t nul_marks(std::uint64_t w)
{
    return (w - 0x0101010101010101u) & ~w & 0x8080808080808080u;
}

// The index of the byte whose bit is the lowest set in marks (not 0).
inline int first_byte(std::uint64_t marks)
{
    return std::countr_zero(marks) / 8;
}

}  // namespace strings

inline void block_copy_string(char* to, const char* from)
{
    for (;; to += 8, from += 8) {
        const std::uint64_t w = strings::eight(from);
        const std::uint64_t marks = strings::nul_marks(w);
        if (marks == 0) {
            std::memcpy(to, &w, sizeof w);
            continue;
        }
        // The bytes up to the NUL from the source, the others as they were.
        const int last = strings::first_byte(marks);
        const std::uint64_t taken = last == 7 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * (last + 1))) - 1;
        const std::uint64_t merged = (strings::eight(to) & ~taken) | (w & taken);
        std::memcpy(to, &merged, sizeof merged);
        return;
    }
}

// Negative, 0 or positive as a is below, equal to or above b, bytes unsigned.
inline int block_compare_strings(const char* a, const char* b)
{
    for (;; a += 8, b += 8) {
        const std::uint64_t wa = strings::eight(a);
        const std::uint64_t wb = strings::eight(b);
        // The first byte that differs or ends a decides.
        const std::uint64_t marks = (wa ^ wb) | strings::nul_marks(wa);
        if (marks != 0) {
            const int i = strings::first_byte(marks);
            return int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i]));
        }
    }
}

}  // namespace bench
