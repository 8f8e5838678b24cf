// Terminal input as it arrives: pieces of random bytes (UTF-8 among them)
// with random gaps in time. The decoder must never fail, never make a code
// of 0 (which is "no key" to the BIOS), never hold bytes beyond its
// timeout, and decode what arrives at one moment the same however the
// reads cut it, bracketed pastes, the kitty and modifyOtherKeys reports
// and mouse reports among it. A mouse event is always on the PC's screen.
//
// Input: the erase character (bit 0 of the first byte: 08h or 7Fh), then
// pieces, each a control byte and up to 31 bytes. Control: bits 0-4 the
// piece's length, bits 5-7 the gap before it (0, 1, 10, 24, 25, 26, 100 or
// 1000 ms). A kilobyte is two of the console's reads.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/keys.h"
#include "tests/support/fuzz_checks.h"

namespace {

using Codes = std::vector<std::uint16_t>;

constexpr std::uint64_t ms = 1'000'000;
constexpr std::uint64_t gaps[] = {0, 1 * ms, 10 * ms, 24 * ms, 25 * ms, 26 * ms, 100 * ms, 1000 * ms};

struct Piece {
    std::uint64_t gap;
    std::string_view bytes;
};

std::vector<Piece> pieces(const std::uint8_t* data, std::size_t size)
{
    std::vector<Piece> out;
    out.reserve(size);
    const char* text = reinterpret_cast<const char*>(data);
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>(control & 0x1F, size - i);
        out.push_back({gaps[control >> 5], std::string_view(text + i, length)});
        i += length;
    }
    return out;
}

// What came: the keys, the pasted text with the keys that wait behind it,
// and the mouse events.
struct Decoded {
    Codes keys, pasted;
    std::vector<pc::MouseEvent> mouse;
};

bool same(const std::vector<pc::MouseEvent>& a, const std::vector<pc::MouseEvent>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const pc::MouseEvent& x, const pc::MouseEvent& y) {
        return x.kind == y.kind && x.button == y.button && x.wheel == y.wheel && x.row == y.row &&
               x.column == y.column && x.time_ms == y.time_ms;
    });
}

void check_mouse(const std::vector<pc::MouseEvent>& events, std::size_t bytes)
{
    // The shortest report, CSI < 0 ; 1 ; 1 M, is nine bytes.
    fuzz::require(events.size() <= bytes / 9, "more mouse events than reports");
    for (const pc::MouseEvent& e : events) {
        fuzz::require(e.row < 25 && e.column < 80, "a mouse event beyond the screen");
        if (e.kind == pc::MouseEvent::Kind::wheel)
            fuzz::require(e.wheel == -1 || e.wheel == 1, "a wheel event that turns no step");
        else
            fuzz::require(e.button <= 2 && e.wheel == 0, "a button the PC's mouse has not");
    }
}

// Fed as the console feeds it: a read, then whatever the timeout settles.
Decoded decode(const std::vector<Piece>& in, bool with_gaps, std::uint8_t erase)
{
    pc::term::KeyDecoder decoder({25 * ms, erase});
    Codes keys;
    keys.reserve(64);
    std::uint64_t now = 0;
    std::size_t bytes = 0;
    for (const Piece& p : in) {
        if (with_gaps) {
            now += p.gap;
            decoder.expire(now, keys);
        }
        decoder.feed(p.bytes, now, keys);
        bytes += p.bytes.size();
        const std::uint64_t deadline = decoder.deadline_ns();
        fuzz::require(deadline == 0 || deadline == now + 25 * ms, "a deadline that is not the timeout from now");
    }
    decoder.expire(now + 25 * ms, keys);
    fuzz::require(decoder.deadline_ns() == 0, "bytes held past the timeout");
    Codes pasted;
    decoder.take_pasted(pasted);
    fuzz::require(keys.size() + pasted.size() <= bytes, "more keys than bytes");
    for (const Codes* codes : {&keys, &pasted})
        for (std::uint16_t k : *codes)
            fuzz::require(k != 0, "a key of code 0");
    std::vector<pc::MouseEvent> mouse;
    decoder.take_mouse(mouse);
    check_mouse(mouse, bytes);
    return {keys, pasted, mouse};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t erase = data[0] & 1 ? 0x08 : 0x7F;
    const std::vector<Piece> in = pieces(data + 1, size - 1);
    decode(in, true, erase);

    // All at one moment, in pieces or in one read: the same keys.
    std::string all;
    for (const Piece& p : in)
        all += p.bytes;
    const auto pieced = decode(in, false, erase);
    const auto whole = decode({{0, all}}, false, erase);
    fuzz::require(pieced.keys == whole.keys && pieced.pasted == whole.pasted, "the cut between reads changed the keys");
    fuzz::require(same(pieced.mouse, whole.mouse), "the cut between reads changed the mouse events");
    return 0;
}
