/*
 * Hands out conventional memory from a list of used blocks; the free space is whatever lies
 * between them. farmalloc() and farcoreleft() walk the list from the arena's start and rely on its
 * address order, and farfree() joins neighbouring gaps simply by removing an entry.
 * reset_far_memory() has to set the start first.
 */
#include "platform/dos/farmem.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pc/memory.h"

namespace pc {

namespace {

struct Block {
    std::uint16_t segment;
    std::uint32_t paragraphs;
};

struct Arena {
    std::uint16_t start = 0;
    std::vector<Block> used;  // kept in address order
};

Arena& arena()
{
    static Arena a;
    return a;
}

}  // namespace

void reset_far_memory(std::uint16_t first_segment)
{
    arena() = {first_segment, {}};
}

FarAddr farmalloc(std::uint32_t bytes)
{
    Arena& a = arena();
    // 17 bytes need 2 paragraphs. A request of 0, or one so large that the sum wraps, gives 0 and
    // is refused below.
    const std::uint32_t need = (bytes + 15) / 16;
    std::uint32_t at = a.start;
    for (auto it = a.used.begin();; ++it) {
        // Past the last block, the gap up to A000h is tried.
        const std::uint32_t end = it == a.used.end() ? conventional_end : it->segment;
        if (need > 0 && end - at >= need) {
            a.used.insert(it, {std::uint16_t(at), need});
            return {std::uint16_t(at), 0};
        }
        if (it == a.used.end())
            return {};
        at = it->segment + it->paragraphs;
    }
}

void farfree(FarAddr block)
{
    // Matches the segment alone; an address that starts no block frees nothing.
    std::erase_if(arena().used, [block](const Block& b) { return b.segment == block.segment; });
}

std::uint32_t farcoreleft()
{
    const Arena& a = arena();
    std::uint32_t best = 0;
    std::uint32_t at = a.start;
    for (const Block& b : a.used) {
        best = std::max(best, b.segment - at);
        at = b.segment + b.paragraphs;
    }
    return std::max(best, conventional_end - at) * 16;
}

std::uint16_t far_memory_start()
{
    return arena().start;
}

void far_move(FarAddr to, FarAddr from, std::uint32_t bytes)
{
    std::memmove(far_ptr(to.segment, to.offset), far_ptr(from.segment, from.offset), bytes);
}

}  // namespace pc
