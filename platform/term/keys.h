// Terminal input to enhanced BIOS key codes (scan code * 100h + character).
// Pure: bytes and the time they arrived go in, codes come out, so a lone
// Esc versus an Esc prefix is decided by the clock the caller passes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/mouse.h"

namespace pc::term {

struct DecoderSettings {
    // Esc followed by nothing for this long is the Esc key; a key within it
    // makes the pair an Alt key.
    std::uint64_t esc_timeout_ns = 25'000'000;
    // The byte the terminal sends for Backspace (the tty's erase character);
    // the other of 08h and 7Fh is Ctrl-Backspace.
    std::uint8_t erase = 0x7F;
};

class KeyDecoder {
public:
    explicit KeyDecoder(DecoderSettings settings = {});

    // Bytes read at now_ns; every key they complete is appended to keys.
    void feed(std::string_view bytes, std::uint64_t now_ns, std::vector<std::uint16_t>& keys);
    // No input up to now_ns: settles a held Esc or prefix once its time is up.
    void expire(std::uint64_t now_ns, std::vector<std::uint16_t>& keys);
    // When expire has something to settle; 0 when nothing is held.
    std::uint64_t deadline_ns() const;
    // The characters of bracketed pastes decoded so far, moved to pasted,
    // with the keys that came after a paste before this call: they must
    // reach the program behind it. A paste holds text only: its control
    // characters are dropped.
    void take_pasted(std::vector<std::uint16_t>& pasted);
    // The mouse reports decoded so far (xterm's SGR form), moved to events:
    // presses and the wheel on the 80 x 25 screen, every release (clamped
    // to it, so that a press always has its release).
    void take_mouse(std::vector<MouseEvent>& events);
    // The shift flags (as the BIOS data area's byte at 0040:0017) of each
    // key appended to keys since the last call, in order, moved to flags: a
    // modifier the terminal reports with a key, Shift-Tab's Shift, an Esc
    // prefix's Alt; none for a plain byte.
    void take_shift_flags(std::vector<std::uint8_t>& flags);
    // Whether the terminal has answered, since the last call, that it has
    // the kitty keyboard protocol (CSI ? flags u).
    bool take_protocol_answer();

private:
    void settle(std::vector<std::uint16_t>& keys);
    void key_out(std::vector<std::uint16_t>& keys, std::uint16_t code, std::uint8_t flags);
    void skip_overlong(std::string_view& rest);
    bool paste_text(std::string_view& rest);

    DecoderSettings settings_;
    std::string held_;  // the start of a key still incomplete
    std::uint64_t last_ns_ = 0;
    bool skipping_ = false;  // within the rest of an overlong sequence
    bool pasting_ = false;   // between the paste markers
    bool protocol_answered_ = false;
    std::vector<std::uint8_t> flags_;  // of the keys given out, one each
    std::vector<std::uint16_t> pasted_;
    std::vector<MouseEvent> mouse_;
};

}  // namespace pc::term
