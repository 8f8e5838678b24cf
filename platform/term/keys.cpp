#include "platform/term/keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/term/cp437.h"
#include "platform/term/screen.h"

namespace pc::term {

namespace {

constexpr char esc = 0x1B;

// US layout: the scan code of the key that types each character 20h-7Eh.
constexpr std::array<std::uint8_t, 95> scan_of_printable = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9 :;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z [\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z {|}~
};

std::uint8_t scan_of(char c)
{
    return scan_of_printable[std::uint8_t(c) - 0x20];
}

bool printable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

std::uint16_t bios_key(std::uint8_t scan, std::uint8_t ch)
{
    return std::uint16_t(scan << 8 | ch);
}

// What one byte below 80h is on its own.
std::uint16_t plain_key(char c, std::uint8_t erase)
{
    const std::uint8_t b = std::uint8_t(c);
    if (printable(c))
        return bios_key(scan_of(c), b);
    switch (b) {
    case 0x09: return 0x0F09;
    case 0x0A:
    case 0x0D: return 0x1C0D;
    case 0x1B: return 0x011B;
    case 0x00: return 0x0300;  // Ctrl-Space, Ctrl-@: the PC's Ctrl-2
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    case 0x08:
    case 0x7F: return b == erase ? 0x0E08 : 0x0E7F;
    default: return bios_key(scan_of(char('a' + b - 1)), b);  // Ctrl-A .. Ctrl-Z
    }
}

// The key with Alt held, as the enhanced BIOS reports it.
std::uint16_t alt_key(char c, std::uint8_t erase)
{
    if (c == ' ')
        return 0x3920;
    if (printable(c)) {
        const std::uint8_t scan = scan_of(c);
        // The digit row, with - and =, has scan codes of its own under Alt.
        return bios_key(scan >= 0x02 && scan <= 0x0D ? scan + 0x76 : scan, 0);
    }
    switch (std::uint8_t(c)) {
    case 0x09: return 0xA500;
    case 0x0A:
    case 0x0D: return 0x1C00;
    case 0x08:
    case 0x7F: return 0x0E00;
    default: return plain_key(c, erase);  // Alt adds nothing to a Ctrl key
    }
}

// Ctrl with a key of the main block, as the PC reports it; 0 where it
// reports nothing.
std::uint16_t ctrl_key(char c)
{
    if (c >= 'A' && c <= 'Z')
        c = char(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z')
        return bios_key(scan_of(c), std::uint8_t(c - 'a' + 1));
    switch (c) {
    case '[': return 0x1A1B;
    case '\\': return 0x2B1C;
    case ']': return 0x1B1D;
    case ' ':
    case '@':
    case '2': return 0x0300;  // as the NUL byte decodes
    case '^':
    case '6': return 0x071E;
    case '-':
    case '_': return 0x0C1F;
    default: return 0;
    }
}

// The BIOS shift flags (0040:0017). A terminal does not tell which Shift:
// the left one.
constexpr std::uint8_t shift_flag = 0x02;
constexpr std::uint8_t ctrl_flag = 0x04;
constexpr std::uint8_t alt_flag = 0x08;

// The flags of xterm's modifier parameter, 1 + (Shift 1, Alt 2, Ctrl 4,
// Meta 8); kitty's Super (8), Hyper (16) and Meta (32) count as Alt, its
// Caps Lock (64) and Num Lock (128) not at all.
std::uint8_t shift_flags_of(int modifier)
{
    const int bits = modifier > 1 ? modifier - 1 : 0;
    return std::uint8_t((bits & 1 ? shift_flag : 0) | (bits & 4 ? ctrl_flag : 0) |
                        (bits & (2 | 8 | 16 | 32) ? alt_flag : 0));
}

// A key reported by its character and the flags of its modifiers, as the
// kitty keyboard protocol (CSI cp ; modifiers u) and xterm's
// modifyOtherKeys (CSI 27 ; modifiers ; cp ~) report the keys that share
// their bytes.
std::uint16_t character_key(int cp, std::uint8_t flags, std::uint8_t erase)
{
    const bool shift = flags & shift_flag;
    const bool alt = flags & alt_flag;
    const bool ctrl = flags & ctrl_flag;
    switch (cp) {
    case 0x1B: return alt ? 0x0100 : 0x011B;
    case 0x0D: return alt ? 0x1C00 : ctrl ? 0x1C0A : 0x1C0D;
    case 0x09: return alt ? 0xA500 : ctrl ? 0x9400 : shift ? 0x0F00 : 0x0F09;
    case 0x08:
    case 0x7F: return alt ? 0x0E00 : ctrl ? 0x0E7F : 0x0E08;
    default: break;
    }
    if (cp >= 0x80 && !flags) {
        const int ch = cp < 0x110000 ? cp437_from_unicode(char32_t(cp)) : -1;
        return ch >= 0x80 ? std::uint16_t(ch) : 0;
    }
    if (cp < 0x20 || cp > 0x7E)
        return 0;
    char c = char(cp);
    if (alt)
        return alt_key(c, erase);
    if (ctrl)
        return ctrl_key(c);
    if (shift && c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    return plain_key(c, erase);
}

// Keys that terminals send as escape sequences, with their codes for no
// modifier, Shift, Ctrl and Alt.
struct Named {
    std::uint16_t plain, shift, ctrl, alt;
};

constexpr Named up{0x48E0, 0x48E0, 0x8DE0, 0x9800};
constexpr Named down{0x50E0, 0x50E0, 0x91E0, 0xA000};
constexpr Named left{0x4BE0, 0x4BE0, 0x73E0, 0x9B00};
constexpr Named right{0x4DE0, 0x4DE0, 0x74E0, 0x9D00};
constexpr Named home{0x47E0, 0x47E0, 0x77E0, 0x9700};
constexpr Named end{0x4FE0, 0x4FE0, 0x75E0, 0x9F00};
constexpr Named page_up{0x49E0, 0x49E0, 0x84E0, 0x9900};
constexpr Named page_down{0x51E0, 0x51E0, 0x76E0, 0xA100};
constexpr Named insert{0x52E0, 0x52E0, 0x92E0, 0xA200};
constexpr Named del{0x53E0, 0x53E0, 0x93E0, 0xA300};
constexpr Named keypad_5{0x4C00, 0x4C35, 0x8F00, 0x4C00};
constexpr Named back_tab{0x0F00, 0x0F00, 0x0F00, 0x0F00};
constexpr Named none{0, 0, 0, 0};

Named function_key(int n)  // F1..F12
{
    if (n <= 10) {
        const std::uint16_t k = std::uint16_t((0x3A + n) << 8);
        return {k, std::uint16_t(k + 0x1900), std::uint16_t(k + 0x2300), std::uint16_t(k + 0x2D00)};
    }
    const std::uint16_t k = std::uint16_t((0x85 + n - 11) << 8);
    return {k, std::uint16_t(k + 0x0200), std::uint16_t(k + 0x0400), std::uint16_t(k + 0x0600)};
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
std::uint16_t with_modifier(const Named& k, int modifier)
{
    const int bits = modifier > 1 ? modifier - 1 : 0;
    if (bits & (2 | 8))
        return k.alt;
    if (bits & 4)
        return k.ctrl;
    if (bits & 1)
        return k.shift;
    return k.plain;
}

// The letter after CSI or SS3 (arrows, Home, End, F1-F4, Shift-Tab).
Named final_letter(char f)
{
    switch (f) {
    case 'A': return up;
    case 'B': return down;
    case 'C': return right;
    case 'D': return left;
    case 'H': return home;
    case 'F': return end;
    case 'E':
    case 'G': return keypad_5;  // xterm and the Linux console's keypad 5
    case 'P': return function_key(1);
    case 'Q': return function_key(2);
    case 'R': return function_key(3);
    case 'S': return function_key(4);
    case 'Z': return back_tab;
    default: return none;
    }
}

// CSI n ~ (the editing keys and F1-F12 of vt220, xterm and rxvt).
Named tilde_key(int n)
{
    switch (n) {
    case 1:
    case 7: return home;
    case 2: return insert;
    case 3: return del;
    case 4:
    case 8: return end;
    case 5: return page_up;
    case 6: return page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return function_key(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return function_key(n - 11);
    case 23:
    case 24: return function_key(n - 12);
    default: return none;
    }
}

// SS3 in application keypad mode: the keypad's own keys.
std::uint16_t keypad_key(char f)
{
    switch (f) {
    case 'M': return 0xE00D;  // Enter
    case 'j': return 0x372A;  // *
    case 'k': return 0x4E2B;  // +
    case 'm': return 0x4A2D;  // -
    case 'o': return 0xE02F;  // /
    case 'n': return 0x532E;  // point, NumLock on
    case 'p': return 0x5230;  // 0, NumLock on
    case 'q': return 0x4F00;  // 1 End
    case 'r': return 0x5000;  // 2 Down
    case 's': return 0x5100;  // 3 PgDn
    case 't': return 0x4B00;  // 4 Left
    case 'u': return 0x4C00;  // 5
    case 'v': return 0x4D00;  // 6 Right
    case 'w': return 0x4700;  // 7 Home
    case 'x': return 0x4800;  // 8 Up
    case 'y': return 0x4900;  // 9 PgUp
    default: return 0;
    }
}

// The kitty keyboard protocol's keypad keys, 57399 (keypad 0) to 57427
// (keypad 5 with Num Lock off), as the SS3 keypad letters that report the
// same keys; their modifiers are not used.
std::uint16_t kitty_keypad_key(int cp)
{
    constexpr std::string_view letters = "pqrstuvwxynojmkM..tvxryswq..u";
    const int i = cp - 57399;
    if (i < 0 || i >= int(letters.size()))
        return 0;
    if (i == 26)
        return 0x5200;  // Ins, Num Lock off
    if (i == 27)
        return 0x5300;  // Del, Num Lock off
    return keypad_key(letters[std::size_t(i)]);
}

// One key parsed from the front of the input.
struct Parsed {
    // overlong: a sequence without its final byte within longest_sequence;
    // the rest of it, up to that byte, is dropped as it comes.
    // paste: the marker before pasted text; protocol: the terminal's
    // answer that it has the kitty keyboard protocol.
    // mouse: a mouse report the PC's screen has a use for.
    enum Kind { key, ignored, incomplete, overlong, paste, protocol, mouse } kind;
    std::size_t length;      // bytes taken
    std::uint16_t code = 0;  // for key
    MouseEvent event{};      // for mouse
    std::uint8_t flags = 0;  // for key: the BIOS shift flags it came with
};

constexpr std::size_t longest_sequence = 32;

// Bracketed paste: CSI 200 ~ starts the pasted text, CSI 201 ~ ends it.
constexpr std::string_view paste_start = "200";
constexpr std::string_view paste_end = "\x1b[201~";

bool parameter_byte(char c)
{
    return c >= 0x30 && c <= 0x3F;
}
bool intermediate_byte(char c)
{
    return c >= 0x20 && c <= 0x2F;
}
bool final_byte(char c)
{
    return c >= 0x40 && c <= 0x7E;
}

Parsed found(std::size_t length, std::uint16_t code, std::uint8_t flags = 0)
{
    return code ? Parsed{Parsed::key, length, code, {}, flags} : Parsed{Parsed::ignored, length};
}

// Up to three numbers separated by ';' (more are allowed and not used);
// the sub-parameters after a ':' are not used either.
std::array<int, 3> numbers(std::string_view params)
{
    std::array<int, 3> n{0, 0, 0};
    std::size_t i = 0;
    bool sub = false;
    for (char c : params) {
        if (c == ';') {
            if (++i == n.size())
                break;
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (!sub && c >= '0' && c <= '9' && n[i] < 10000) {
            n[i] = n[i] * 10 + (c - '0');
        }
    }
    return n;
}

// xterm's SGR mouse report, CSI < button ; column ; row M (a press, the
// wheel) or m (a release), its cells counted from 1. The button's bits 4,
// 8 and 16 (Shift, Alt, Ctrl) are not used; motion (32) is not asked for,
// and the buttons beyond the wheel (128) have no use here.
Parsed mouse_report(std::string_view params, char f, std::size_t length)
{
    const auto n = numbers(params.substr(1));
    const int button = n[0] & ~(4 | 8 | 16);
    if (button & (32 | 128) || n[1] < 1 || n[2] < 1)
        return {Parsed::ignored, length};
    MouseEvent e;
    if (button & 64) {
        if (f != 'M' || button > 65)
            return {Parsed::ignored, length};  // a wheel has no release; 66, 67 tilt it sideways
        e.kind = MouseEvent::Kind::wheel;
        e.wheel = button == 64 ? -1 : 1;
    } else {
        if (button == 3)
            return {Parsed::ignored, length};
        e.kind = f == 'M' ? MouseEvent::Kind::press : MouseEvent::Kind::release;
        e.button = std::uint8_t(button == 0 ? 0 : button == 1 ? 2 : 1);  // xterm's middle is 1
    }
    const bool beyond = n[1] > screen_columns || n[2] > screen_rows;
    if (beyond && e.kind != MouseEvent::Kind::release)
        return {Parsed::ignored, length};  // on no cell of the PC's screen
    e.column = std::uint8_t(std::min(n[1], screen_columns) - 1);
    e.row = std::uint8_t(std::min(n[2], screen_rows) - 1);
    return {Parsed::mouse, length, 0, e};
}

// After ESC [.
Parsed parse_csi(std::string_view in, std::uint8_t erase)
{
    if (in.size() < 3)
        return {Parsed::incomplete, 0};
    if (in[2] == 'M') {  // an X10 mouse report, CSI M and three bytes: not asked for, no keys
        if (in.size() < 6)
            return {Parsed::incomplete, 0};
        return {Parsed::ignored, 6};
    }
    if (in[2] == '[') {  // Linux console F1-F5: ESC [ [ A .. E
        if (in.size() < 4)
            return {Parsed::incomplete, 0};
        const char f = in[3];
        return found(4, f >= 'A' && f <= 'E' ? function_key(f - 'A' + 1).plain : 0);
    }
    std::size_t i = 2;
    while (i < in.size() && parameter_byte(in[i]))
        ++i;
    const std::size_t params_end = i;
    while (i < in.size() && intermediate_byte(in[i]))
        ++i;
    if (i >= longest_sequence)
        return {Parsed::overlong, i};
    if (i == in.size())
        return {Parsed::incomplete, 0};
    if (!final_byte(in[i]))
        return {Parsed::ignored, i};  // broken off: drop it, the byte starts anew
    const std::string_view params = in.substr(2, params_end - 2);
    const char f = in[i];
    const std::size_t length = i + 1;
    if (f == 'u' && params_end == i && !params.empty() && params[0] == '?')
        return {Parsed::protocol, length};  // CSI ? flags u
    if ((f == 'M' || f == 'm') && params_end == i && !params.empty() && params[0] == '<')
        return mouse_report(params, f, length);
    // Private sequences (replies to queries) and intermediates are no keys.
    if (params_end != i || (!params.empty() && params[0] >= '<'))
        return {Parsed::ignored, length};
    const auto n = numbers(params);
    if (f == '~' && params == paste_start)
        return {Parsed::paste, length};
    const std::uint8_t flags = f == 'Z' ? shift_flag : shift_flags_of(n[1]);
    if (f == '~' && n[0] == 27)
        return found(length, character_key(n[2], flags, erase), flags);
    if (f == 'u') {
        const std::uint16_t keypad = kitty_keypad_key(n[0]);
        return found(length, keypad ? keypad : character_key(n[0], flags, erase), flags);
    }
    if (f == '~')
        return found(length, with_modifier(tilde_key(n[0]), n[1]), flags);
    return found(length, with_modifier(final_letter(f), n[1]), flags);
}

// After ESC O: xterm's application cursor keys, F1-F4 and the keypad.
Parsed parse_ss3(std::string_view in)
{
    std::size_t i = 2;
    while (i < in.size() && in[i] >= '0' && in[i] <= '9')
        ++i;
    if (i >= longest_sequence)
        return {Parsed::overlong, i};
    if (i == in.size())
        return {Parsed::incomplete, 0};
    const char f = in[i];
    if (!final_byte(f))
        return {Parsed::ignored, i};
    if (const std::uint16_t k = keypad_key(f))
        return found(i + 1, k);
    const int modifier = numbers(in.substr(2, i - 2))[0];
    return found(i + 1, with_modifier(final_letter(f), modifier), shift_flags_of(modifier));
}

// A UTF-8 character: the code page 437 character with no scan code, when
// there is one.
Parsed parse_utf8(std::string_view in)
{
    const std::uint8_t lead = std::uint8_t(in[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || lead >= 0xF8)
        return {Parsed::ignored, 1};
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if (i == in.size())
            return {Parsed::incomplete, 0};
        const std::uint8_t b = std::uint8_t(in[i]);
        if ((b & 0xC0) != 0x80)
            return {Parsed::ignored, i};
        c = c << 6 | (b & 0x3F);
    }
    const int ch = cp437_from_unicode(c);
    return found(length, ch >= 0x80 ? std::uint16_t(ch) : 0);
}

Parsed parse(std::string_view in, std::uint8_t erase)
{
    if (std::uint8_t(in[0]) >= 0x80)
        return parse_utf8(in);
    if (in[0] != esc)
        return {Parsed::key, 1, plain_key(in[0], erase)};
    if (in.size() == 1)
        return {Parsed::incomplete, 0};
    switch (in[1]) {
    case '[': return parse_csi(in, erase);
    case 'O': return parse_ss3(in);
    case esc: return {Parsed::key, 1, 0x011B};  // Esc pressed twice
    default:
        if (std::uint8_t(in[1]) >= 0x80)
            return {Parsed::key, 1, 0x011B};  // Esc, then a character of its own
        return {Parsed::key, 2, alt_key(in[1], erase), {}, alt_flag};
    }
}

}  // namespace

KeyDecoder::KeyDecoder(DecoderSettings settings) : settings_(settings) {}

void KeyDecoder::feed(std::string_view bytes, std::uint64_t now_ns, std::vector<std::uint16_t>& keys)
{
    expire(now_ns, keys);
    held_ += bytes;
    last_ns_ = now_ns;
    std::string_view rest = held_;
    while (!rest.empty()) {
        if (skipping_) {
            skip_overlong(rest);
            continue;
        }
        if (pasting_) {
            if (!paste_text(rest))
                break;
            continue;
        }
        const Parsed p = parse(rest, settings_.erase);
        if (p.kind == Parsed::incomplete)
            break;
        if (p.kind == Parsed::key)
            key_out(keys, p.code, p.flags);
        if (p.kind == Parsed::mouse) {
            mouse_.push_back(p.event);
            mouse_.back().time_ms = now_ns / 1'000'000;
        }
        skipping_ = p.kind == Parsed::overlong;
        pasting_ = p.kind == Parsed::paste;
        protocol_answered_ = protocol_answered_ || p.kind == Parsed::protocol;
        rest.remove_prefix(p.length);
    }
    held_.erase(0, held_.size() - rest.size());
}

void KeyDecoder::expire(std::uint64_t now_ns, std::vector<std::uint16_t>& keys)
{
    // After a pause the next byte starts anew, even within an overlong sequence.
    if ((!held_.empty() || skipping_) && now_ns >= last_ns_ + settings_.esc_timeout_ns)
        settle(keys);
}

std::uint64_t KeyDecoder::deadline_ns() const
{
    return held_.empty() ? 0 : last_ns_ + settings_.esc_timeout_ns;
}

// A key after pasted text not yet taken waits behind it, as text does:
// without its flags.
void KeyDecoder::key_out(std::vector<std::uint16_t>& keys, std::uint16_t code, std::uint8_t flags)
{
    if (!pasted_.empty()) {
        pasted_.push_back(code);
        return;
    }
    keys.push_back(code);
    flags_.push_back(flags);
}

void KeyDecoder::take_shift_flags(std::vector<std::uint8_t>& flags)
{
    flags.insert(flags.end(), flags_.begin(), flags_.end());
    flags_.clear();
}

bool KeyDecoder::take_protocol_answer()
{
    return std::exchange(protocol_answered_, false);
}

void KeyDecoder::take_mouse(std::vector<MouseEvent>& events)
{
    events.insert(events.end(), mouse_.begin(), mouse_.end());
    mouse_.clear();
}

void KeyDecoder::take_pasted(std::vector<std::uint16_t>& pasted)
{
    pasted.insert(pasted.end(), pasted_.begin(), pasted_.end());
    pasted_.clear();
}

// One character of pasted text, or the end marker, from the front of rest;
// false when rest holds only the start of one. Every control character,
// Esc among them, is dropped: a paste must not press Enter or Esc.
bool KeyDecoder::paste_text(std::string_view& rest)
{
    if (rest[0] == esc) {
        const std::size_t n = std::min(rest.size(), paste_end.size());
        if (rest.substr(0, n) != paste_end.substr(0, n)) {
            rest.remove_prefix(1);
            return true;
        }
        if (n < paste_end.size())
            return false;
        pasting_ = false;
        rest.remove_prefix(n);
        return true;
    }
    if (std::uint8_t(rest[0]) < 0x80) {
        if (printable(rest[0]))
            pasted_.push_back(plain_key(rest[0], settings_.erase));
        rest.remove_prefix(1);
        return true;
    }
    const Parsed p = parse_utf8(rest);
    if (p.kind == Parsed::incomplete)
        return false;
    if (p.kind == Parsed::key)
        pasted_.push_back(p.code);
    rest.remove_prefix(p.length);
    return true;
}

// The rest of an overlong sequence: its parameters and final byte. Any
// other byte breaks it off and counts on its own.
void KeyDecoder::skip_overlong(std::string_view& rest)
{
    while (!rest.empty() && (parameter_byte(rest[0]) || intermediate_byte(rest[0])))
        rest.remove_prefix(1);
    if (rest.empty())
        return;
    if (final_byte(rest[0]))
        rest.remove_prefix(1);
    skipping_ = false;
}

// The held bytes will not be completed: ESC alone is the Esc key, ESC and
// one byte (ESC [, ESC O) the Alt key of that byte; anything longer is a
// broken sequence and dropped.
void KeyDecoder::settle(std::vector<std::uint16_t>& keys)
{
    // Within a paste an Esc is no key, and a broken end marker is dropped.
    if (!pasting_ && held_ == "\x1b")
        key_out(keys, 0x011B, 0);
    else if (!pasting_ && held_.size() == 2 && held_[0] == esc)
        key_out(keys, alt_key(held_[1], settings_.erase), alt_flag);
    held_.clear();
    skipping_ = false;
}

}  // namespace pc::term
