/*
 * Feeds KeyDecoder the bytes that terminals send and checks the PC key codes, pasted text, shift
 * flags and mouse events that come out. A code is 16 bits, as the BIOS gives it: usually the scan
 * code in the high byte and the character in the low one. Keys are appended to the caller's vector
 * by feed and, for bytes held back until a timeout, by expire; pasted text, flags and mouse events
 * stay in the decoder until a take call fetches them. Time is a number the tests pass in, so no
 * test waits on a clock, but calls must be made in rising or equal time. Tables hold the simple
 * cases; tests of timing, of cuts between reads and of taking things once drive a decoder by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/keys.h"

namespace {

using Codes = std::vector<std::uint16_t>;
using pc::term::KeyDecoder;

// Nanoseconds in a millisecond: feed, expire, deadline_ns and esc_timeout_ns count in nanoseconds,
// while a mouse event's time_ms is in milliseconds.
constexpr std::uint64_t ms = 1'000'000;

// Everything arrives at once, then the decoder is given all the time it wants.
Codes decode(const std::string& bytes, pc::term::DecoderSettings settings = {})
{
    KeyDecoder d(settings);
    Codes keys;
    d.feed(bytes, 0, keys);
    // A second is far past the default timeout of 25 ms, so what is still held gets settled:
    // without this call a lone Esc or an Alt-[ would give no key at all.
    d.expire(1000 * ms, keys);
    return keys;
}

// The bytes are a std::string and not a plain literal because one may be NUL: Ctrl-Space is the
// single byte 0, where a C string would end.
struct Case {
    const char* name;
    std::string bytes;
    Codes codes;
};

void expect_cases(const std::vector<Case>& cases)
{
    // A fresh decoder serves each case, so bytes left over from one cannot change the next.
    // EXPECT_EQ goes on after a failure, and the name tells which line of the table was wrong.
    for (const Case& c : cases) {
        const Codes got = decode(c.bytes);
        EXPECT_EQ(got, c.codes) << c.name;
    }
}

TEST(TermKeys, CharactersCarryTheirUsScanCodes)
{
    // Shift changes the character but not the scan code: y is 1579h and Y is 1559h, both with scan
    // code 15h. In the same way 1 and ! share 02h, as they share a key on the US keyboard.
    expect_cases({
        {"y", "y", {0x1579}},
        {"Y", "Y", {0x1559}},
        {"a", "a", {0x1E61}},
        {"Z", "Z", {0x2C5A}},
        {"m", "m", {0x326D}},
        {"digits", "1290", {0x0231, 0x0332, 0x0A39, 0x0B30}},
        {"shifted digits", "!@)", {0x0221, 0x0340, 0x0B29}},
        {"space", " ", {0x3920}},
        {"punctuation",
         "-=[];'`\\,./",
         {0x0C2D, 0x0D3D, 0x1A5B, 0x1B5D, 0x273B, 0x2827, 0x2960, 0x2B5C, 0x332C, 0x342E, 0x352F}},
        {"shifted punctuation",
         "_+{}:\"~|<>?",
         {0x0C5F, 0x0D2B, 0x1A7B, 0x1B7D, 0x273A, 0x2822, 0x297E, 0x2B7C, 0x333C, 0x343E, 0x353F}},
    });
}

TEST(TermKeys, ControlBytesAreThePcKeys)
{
    // A Ctrl letter keeps the letter's scan code and has the control character below it: Ctrl-A is
    // 1E01h. Bytes that two keys share go to the key with its own name, so 09h is Tab and not
    // Ctrl-I, and both CR and LF are Enter, 1C0Dh. Only the longer reports tested further down can
    // tell such twins apart.
    expect_cases({
        {"Enter CR", "\r", {0x1C0D}},
        {"Enter LF", "\n", {0x1C0D}},
        {"Tab", "\t", {0x0F09}},
        {"Backspace DEL", "\x7f", {0x0E08}},
        {"Ctrl-Backspace BS", "\x08", {0x0E7F}},
        {"Ctrl-A", "\x01", {0x1E01}},
        {"Ctrl-C", "\x03", {0x2E03}},
        {"Ctrl-Z", "\x1a", {0x2C1A}},
        {"Ctrl-Y", "\x19", {0x1519}},
        {"Ctrl-Space", std::string(1, '\0'), {0x0300}},
        {"Ctrl-backslash", "\x1c", {0x2B1C}},
        {"Ctrl-]", "\x1d", {0x1B1D}},
    });
}

TEST(TermKeys, EraseCharacterDecidesWhichIsBackspace)
{
    // The two bytes change places with the setting. With 08h as the erase character 08h is
    // Backspace (0E08h) and 7Fh is Ctrl-Backspace (0E7Fh); with the default it is the other way
    // round.
    pc::term::DecoderSettings bs_erase;
    bs_erase.erase = 0x08;
    EXPECT_EQ(decode("\x08\x7f", bs_erase), (Codes{0x0E08, 0x0E7F}));
    EXPECT_EQ(decode("\x7f\x08"), (Codes{0x0E08, 0x0E7F}));
}

TEST(TermKeys, EscPrefixIsAlt)
{
    // Most Alt keys have character 0, so the shifted and the plain letter give one code; Alt-Space
    // stays 3920h. Esc [ and Esc O also begin longer sequences, so they become Alt keys only when
    // the timeout passes with nothing behind them. Some literals are cut in two because a hex
    // escape takes in all hex digits that follow: written in one piece, the a of Alt-A would
    // become part of the number.
    expect_cases({
        {"Alt-X", "\x1bx", {0x2D00}},
        {"Alt-X shifted", "\x1bX", {0x2D00}},
        {"Alt-Q", "\x1bq", {0x1000}},
        {"Alt-P", "\x1bp", {0x1900}},
        {"Alt-A",
         "\x1b"
         "a",
         {0x1E00}},
        {"Alt-L", "\x1bl", {0x2600}},
        {"Alt-M", "\x1bm", {0x3200}},
        {"Alt-1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt-9",
         "\x1b"
         "9",
         {0x8000}},
        {"Alt-0",
         "\x1b"
         "0",
         {0x8100}},
        {"Alt-minus", "\x1b-", {0x8200}},
        {"Alt-=", "\x1b=", {0x8300}},
        {"Alt-comma", "\x1b,", {0x3300}},
        {"Alt-Space", "\x1b ", {0x3920}},
        {"Alt-Enter", "\x1b\r", {0x1C00}},
        {"Alt-Backspace", "\x1b\x7f", {0x0E00}},
        {"Alt-O alone", "\x1bO", {0x1800}},
        {"Alt-[ alone", "\x1b[", {0x1A00}},
        {"Esc twice", "\x1b\x1b", {0x011B, 0x011B}},
        {"Esc", "\x1b", {0x011B}},
    });
}

TEST(TermKeys, FunctionKeysInEveryCommonForm)
{
    // The modifier parameter is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 1;6P has 6 -
    // 1 = 5, Ctrl and Shift, and Ctrl wins: 5E00h, the code of Ctrl-F1. Meta counts as Alt, so 3
    // and 9 both give 6800h. F11 and F12 lie outside the run of F1 to F10 and have scan codes of
    // their own, from 85h. In the Linux console's form the second [ does not end the sequence; the
    // letter after it does.
    expect_cases({
        {"F1 xterm", "\x1bOP", {0x3B00}},
        {"F4 xterm", "\x1bOS", {0x3E00}},
        {"F1 vt220", "\x1b[11~", {0x3B00}},
        {"F4 vt220", "\x1b[14~", {0x3E00}},
        {"F1 linux", "\x1b[[A", {0x3B00}},
        {"F5 linux", "\x1b[[E", {0x3F00}},
        {"F5", "\x1b[15~", {0x3F00}},
        {"F6", "\x1b[17~", {0x4000}},
        {"F9", "\x1b[20~", {0x4300}},
        {"F10", "\x1b[21~", {0x4400}},
        {"F11", "\x1b[23~", {0x8500}},
        {"F12", "\x1b[24~", {0x8600}},
        {"Shift-F1", "\x1b[1;2P", {0x5400}},
        {"Shift-F11", "\x1b[23;2~", {0x8700}},
        {"Shift-F12", "\x1b[24;2~", {0x8800}},
        {"Ctrl-F10", "\x1b[21;5~", {0x6700}},
        {"Ctrl-Shift-F1", "\x1b[1;6P", {0x5E00}},
        {"Alt-F1", "\x1b[1;3P", {0x6800}},
        {"Meta-F1", "\x1b[1;9P", {0x6800}},
        {"Alt-F10", "\x1b[21;3~", {0x7100}},
        {"Shift-F1 old xterm", "\x1bO2P", {0x5400}},
    });
}

TEST(TermKeys, GreyKeysKeepTheEnhancedMark)
{
    // The low byte E0h sets the grey keys apart from the same keys on the keypad: Up is 48E0h here
    // and 4800h there. Shift leaves the code as it is, Ctrl changes the scan code and keeps the
    // mark, and Alt-Up has 0 in its place, 9800h.
    expect_cases({
        {"Up", "\x1b[A", {0x48E0}},
        {"Down", "\x1b[B", {0x50E0}},
        {"Right", "\x1b[C", {0x4DE0}},
        {"Left", "\x1b[D", {0x4BE0}},
        {"Up application", "\x1bOA", {0x48E0}},
        {"Left application", "\x1bOD", {0x4BE0}},
        {"Home", "\x1b[H", {0x47E0}},
        {"End", "\x1b[F", {0x4FE0}},
        {"Home application", "\x1bOH", {0x47E0}},
        {"Home vt220", "\x1b[1~", {0x47E0}},
        {"End vt220", "\x1b[4~", {0x4FE0}},
        {"Home rxvt", "\x1b[7~", {0x47E0}},
        {"End rxvt", "\x1b[8~", {0x4FE0}},
        {"Ins", "\x1b[2~", {0x52E0}},
        {"Del", "\x1b[3~", {0x53E0}},
        {"PgUp", "\x1b[5~", {0x49E0}},
        {"PgDn", "\x1b[6~", {0x51E0}},
        {"Shift-Tab", "\x1b[Z", {0x0F00}},
        {"Ctrl-Left", "\x1b[1;5D", {0x73E0}},
        {"Ctrl-PgUp", "\x1b[5;5~", {0x84E0}},
        {"Alt-Up", "\x1b[1;3A", {0x9800}},
        {"Shift-Up", "\x1b[1;2A", {0x48E0}},
        {"Ctrl-Del", "\x1b[3;5~", {0x93E0}},
    });
}

TEST(TermKeys, KeypadInApplicationMode)
{
    // Only 0 and the point come as characters here; the other digits are the cursor keys printed
    // on them, with a low byte of 0. Enter and slash carry E0h in the high byte instead, E00Dh and
    // E02Fh, which tells them from the main keys 1C0Dh and 352Fh.
    expect_cases({
        {"keypad Enter", "\x1bOM", {0xE00D}},
        {"keypad 5 xterm", "\x1b[E", {0x4C00}},
        {"keypad 5 linux", "\x1b[G", {0x4C00}},
        {"keypad 5 application", "\x1bOu", {0x4C00}},
        {"keypad 0", "\x1bOp", {0x5230}},
        {"keypad point", "\x1bOn", {0x532E}},
        {"keypad Up", "\x1bOx", {0x4800}},
        {"keypad Down", "\x1bOr", {0x5000}},
        {"keypad Left", "\x1bOt", {0x4B00}},
        {"keypad Right", "\x1bOv", {0x4D00}},
        {"keypad Home", "\x1bOw", {0x4700}},
        {"keypad End", "\x1bOq", {0x4F00}},
        {"keypad PgUp", "\x1bOy", {0x4900}},
        {"keypad PgDn", "\x1bOs", {0x5100}},
        {"keypad star", "\x1bOj", {0x372A}},
        {"keypad plus", "\x1bOk", {0x4E2B}},
        {"keypad minus", "\x1bOm", {0x4A2D}},
        {"keypad slash", "\x1bOo", {0xE02F}},
    });
}

TEST(TermKeys, SequencesThatAreNoKeysAreDropped)
{
    // The key behind a dropped sequence shows that the decoder stopped at the right byte: of the
    // two c in the device attributes case the first ends the reply and the second is typed. A
    // control byte inside a sequence breaks it off and still counts as a key, so the CR is Enter.
    // The circle in the last case is character 09h in code page 437, which a program would take
    // for Tab.
    expect_cases({
        {"unknown tilde", "\x1b[99~a", {0x1E61}},
        {"device attributes reply", "\x1b[?1;2cc", {0x2E63}},
        {"focus in", "\x1b[Ix", {0x2D78}},
        {"broken off by a control byte", "\x1b[1\r", {0x1C0D}},
        {"lone continuation byte", "\x80q", {0x1071}},
        {"character without a PC glyph", "\xe2\x82\xac", {}},
        {"PC symbols are no input", "\xe2\x97\x8b", {}},
    });
}

TEST(TermKeys, UnicodeBecomesCodePage437)
{
    // These characters are on no US key, so the scan code is 0 and only the code page 437
    // character is set: C3h A9h is U+00E9, which is 82h there. The sharp s case adds a plain a to
    // show that the next byte is read from its start again.
    expect_cases({
        {"e acute", "\xc3\xa9", {0x0082}},
        {"pound", "\xc2\xa3", {0x009C}},
        {"sharp s then a",
         "\xc3\x9f"
         "a",
         {0x00E1, 0x1E61}},
        {"box corner", "\xe2\x94\x8c", {0x00DA}},
    });
}

TEST(TermKeys, SeveralKeysInOneRead)
{
    // Nothing but the bytes themselves separates the keys. The final byte ends Up and F1, the Esc
    // before x makes Alt-X, and the last Esc, with nothing behind it, waits for expire.
    EXPECT_EQ(decode("\x1b[A\x1bOPq\r\x1bx\x1b"), (Codes{0x48E0, 0x3B00, 0x1071, 0x1C0D, 0x2D00, 0x011B}));
}

TEST(TermKeys, LoneEscIsDecidedByTheTimeout)
{
    KeyDecoder d;  // 25 ms
    Codes keys;
    d.feed("\x1b", 100 * ms, keys);
    EXPECT_TRUE(keys.empty());
    // The deadline is the arrival time plus the timeout, 100 + 25 = 125 ms. It counts as reached
    // at 125 ms itself, one step after 124 ms, where nothing may happen yet.
    EXPECT_EQ(d.deadline_ns(), 125 * ms);
    d.expire(124 * ms, keys);
    EXPECT_TRUE(keys.empty());
    d.expire(125 * ms, keys);
    EXPECT_EQ(keys, (Codes{0x011B}));
    // A deadline of 0 means that nothing is held and no wait is needed.
    EXPECT_EQ(d.deadline_ns(), 0u);
}

TEST(TermKeys, KeyWithinTheWindowMakesAlt)
{
    struct Timing {
        std::uint64_t second_byte_at;
        Codes codes;
    };
    const Timing timings[] = {
        {1 * ms, {0x2D00}},           // Alt-X
        {24 * ms, {0x2D00}},          // just in time
        {25 * ms, {0x011B, 0x2D78}},  // too late: Esc, then x
        {300 * ms, {0x011B, 0x2D78}},
    };
    for (const Timing& t : timings) {
        KeyDecoder d;
        Codes keys;
        d.feed("\x1b", 0, keys);
        // No expire comes between the two reads, so feed must itself settle an Esc that is overdue
        // before it looks at the new byte. Otherwise the x at 300 ms would still turn into Alt-X.
        d.feed("x", t.second_byte_at, keys);
        EXPECT_EQ(keys, t.codes) << t.second_byte_at / ms << " ms";
    }
}

TEST(TermKeys, SequenceSplitAcrossReads)
{
    KeyDecoder d;
    Codes keys;
    // Three reads make one F5, each within 25 ms of the one before.
    d.feed("\x1b[", 0, keys);
    d.feed("1", 5 * ms, keys);
    d.feed("5~", 10 * ms, keys);
    EXPECT_EQ(keys, (Codes{0x3F00}));
    // The first half of a UTF-8 character is held as well. The vector is never cleared, so the F5
    // from above still stands in front of the 82h.
    d.feed("\xc3", 20 * ms, keys);
    d.feed("\xa9", 21 * ms, keys);
    EXPECT_EQ(keys, (Codes{0x3F00, 0x0082}));
}

TEST(TermKeys, TimeoutIsASetting)
{
    pc::term::DecoderSettings slow;
    slow.esc_timeout_ns = 100 * ms;
    KeyDecoder d(slow);
    Codes keys;
    d.feed("\x1b", 0, keys);
    // 60 ms would be too late for the default of 25 ms and give Esc, then x; with 100 ms it is
    // still Alt-X.
    d.feed("x", 60 * ms, keys);
    EXPECT_EQ(keys, (Codes{0x2D00}));
}

TEST(TermKeys, OverlongSequenceIsNotHeld)
{
    KeyDecoder d;
    Codes keys;
    d.feed("\x1b[" + std::string(40, '1'), 0, keys);
    // Forty digits are more than the decoder keeps, so it holds no bytes and sets no deadline. It
    // still remembers that it is inside a sequence: the ~ is swallowed as its end, and only q is a
    // key.
    EXPECT_EQ(d.deadline_ns(), 0u);
    d.feed("~q", 1 * ms, keys);  // its final byte ends it
    EXPECT_EQ(keys, (Codes{0x1071}));
}

TEST(TermKeys, OverlongSequenceIsDroppedWholeHoweverTheReadsCutIt)
{
    const std::string csi = "\x1b[" + std::string(40, '1') + "~q";
    const std::string ss3 = "\x1bO" + std::string(40, '2') + "Pq";
    // Cuts at 0 and at the full length are included, where one of the reads is empty. Both reads
    // come at time 0, so no timeout can settle an Esc that the cut leaves alone at the end of the
    // first one.
    for (const std::string& bytes : {csi, ss3})
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            KeyDecoder d;
            Codes keys;
            d.feed(bytes.substr(0, cut), 0, keys);
            d.feed(bytes.substr(cut), 0, keys);
            EXPECT_EQ(keys, (Codes{0x1071})) << bytes.substr(0, 3) << " cut at " << cut;
        }
}

TEST(TermKeys, APauseEndsAnOverlongSequence)
{
    KeyDecoder d;
    Codes keys;
    d.feed("\x1b[" + std::string(40, '1'), 0, keys);
    // The gap of 30 ms is longer than the timeout, so skipping stops although deadline_ns gave
    // nothing to wait for and expire was not called. In the test with the same digits and a gap of
    // 1 ms the next bytes still belong to the sequence.
    d.feed("1q", 30 * ms, keys);  // typed, not part of the broken sequence
    EXPECT_EQ(keys, (Codes{0x0231, 0x1071}));
}

// Ten to the power of 20 fits no 64-bit integer, so the number must not be added up without a
// limit. Held at 10000 it gives 10000 - 1 = 270Fh, with the Shift, Alt and Ctrl bits all set; Alt
// wins, and the key is Alt-F1. Both sequences are short enough not to be dropped as overlong.
TEST(TermKeys, OverlongModifierIsBoundedInBothForms)
{
    // Past 10000 a modifier stops growing, so Alt stays set whatever follows.
    expect_cases({
        {"CSI", "\x1b[1;1" + std::string(20, '0') + "P", {0x6800}},
        {"SS3", "\x1bO1" + std::string(28, '0') + "P", {0x6800}},
    });
}

TEST(TermKeys, BrokenSequenceAtTheTimeoutIsDropped)
{
    KeyDecoder d;
    Codes keys;
    d.feed("\x1b[1;", 0, keys);
    // With a parameter begun the bytes can no longer be a typed Alt-[, so the timeout drops them
    // all instead of making keys of them. The a that follows is then a plain key.
    d.expire(30 * ms, keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(d.deadline_ns(), 0u);
    d.feed("a", 40 * ms, keys);
    EXPECT_EQ(keys, (Codes{0x1E61}));
}

// Mouse events as "press 0 3,10" (button, row, column from 0), "wheel -1 4,4".
std::vector<std::string> shown(const std::vector<pc::MouseEvent>& events)
{
    std::vector<std::string> out;
    for (const pc::MouseEvent& e : events) {
        const std::string where = " " + std::to_string(e.row) + "," + std::to_string(e.column);
        switch (e.kind) {
        case pc::MouseEvent::Kind::press: out.push_back("press " + std::to_string(e.button) + where); break;
        case pc::MouseEvent::Kind::release: out.push_back("release " + std::to_string(e.button) + where); break;
        case pc::MouseEvent::Kind::wheel:
            out.push_back(std::string("wheel ") + (e.wheel < 0 ? "-1" : "+1") + where);
            break;
        }
    }
    return out;
}

// Keys, pasted text and mouse events of bytes that arrive at once.
struct Input {
    // Keys that arrive behind a paste, before it is taken, are in pasted too, so that their order
    // is kept.
    Codes keys, pasted;
    std::vector<std::string> mouse;
};

Input decode_input(const std::string& bytes)
{
    KeyDecoder d;
    Input in;
    d.feed(bytes, 0, in.keys);
    // Settles held bytes before anything is taken, so that what the timeout adds is seen by the
    // take calls below.
    d.expire(1000 * ms, in.keys);
    d.take_pasted(in.pasted);
    std::vector<pc::MouseEvent> events;
    d.take_mouse(events);
    in.mouse = shown(events);
    return in;
}

// As xterm and tmux send a paste with bracketed paste on: CSI 200 ~, the
// text, CSI 201 ~.
TEST(TermKeys, BracketedPasteIsTextOnly)
{
    struct PasteCase {
        const char* name;
        std::string bytes;
        Codes keys, pasted;
    };
    // A paste gives text only, so bytes that would act as commands are dropped, line breaks among
    // them. A sequence inside it loses just its Esc: a second start marker leaves [200~ as five
    // characters. CSI 2000 ~ shows that the whole number is compared and not just its beginning.
    const PasteCase cases[] = {
        {"a word", "\x1b[200~ab\x1b[201~", {}, {0x1E61, 0x3062}},
        {"keys before it stay keys", "x\x1b[200~a\x1b[201~", {0x2D78}, {0x1E61}},
        {"keys after it wait behind it", "\x1b[200~a\x1b[201~\r\x1b[A", {}, {0x1E61, 0x1C0D, 0x48E0}},
        {"line breaks, Tab, Backspace and Ctrl-C are dropped",
         "\x1b[200~a\r\nb\t\x7f\x08\x03"
         "c\x1b[201~",
         {},
         {0x1E61, 0x3062, 0x2E63}},
        {"an Esc is dropped, the text after it kept",
         "\x1b[200~a\x1b"
         "b\x1b[Ac\x1b[201~",
         {},
         {0x1E61, 0x3062, 0x1A5B, 0x1E41, 0x2E63}},
        {"Esc at the end of a paste", "\x1b[200~a\x1b\x1b[201~", {}, {0x1E61}},
        {"a start marker inside is text",
         "\x1b[200~\x1b[200~a\x1b[201~",
         {},
         {0x1A5B, 0x0332, 0x0B30, 0x0B30, 0x297E, 0x1E61}},
        {"UTF-8 becomes code page 437", "\x1b[200~\xc3\xa9\xe2\x94\x82\x1b[201~", {}, {0x0082, 0x00B3}},
        {"an end marker alone is nothing", "\x1b[201~a", {0x1E61}, {}},
        {"an unended paste keeps what came", "\x1b[200~ab", {}, {0x1E61, 0x3062}},
        {"CSI 2000 ~ is no marker", "\x1b[2000~a", {0x1E61}, {}},
    };
    for (const PasteCase& c : cases) {
        const Input got = decode_input(c.bytes);
        EXPECT_EQ(got.keys, c.keys) << c.name;
        EXPECT_EQ(got.pasted, c.pasted) << c.name;
    }
}

TEST(TermKeys, PasteEndsWhereverTheReadsCutItsMarkers)
{
    const std::string bytes = "q\x1b[200~a\r\xc3\xa9\x1b[201~\x1b[B";
    // The cuts fall inside both markers, inside the two bytes of the accented e and inside the
    // Down key at the end. The second read is 1 ms later, well within the timeout, so the result
    // must be the same for each: q as a key, then a, 82h and Down with the paste, and the CR
    // dropped.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        KeyDecoder d;
        Input got;
        d.feed(bytes.substr(0, cut), 0, got.keys);
        d.feed(bytes.substr(cut), 1 * ms, got.keys);
        d.take_pasted(got.pasted);
        EXPECT_EQ(got.keys, (Codes{0x1071})) << "cut at " << cut;
        EXPECT_EQ(got.pasted, (Codes{0x1E61, 0x0082, 0x50E0})) << "cut at " << cut;
    }
}

TEST(TermKeys, KeysAfterAPasteEndAreKeysAgain)
{
    KeyDecoder d;
    Input got;
    d.feed("\x1b[200~a\x1b", 0, got.keys);
    // The timeout drops the Esc but does not end the paste, so the b that comes later is still
    // text.
    d.expire(100 * ms, got.keys);  // a lone Esc within the paste is no key
    d.feed("b\x1b[201~", 200 * ms, got.keys);
    // Taking the paste is what makes later bytes keys again. Without this call the Esc below would
    // wait behind the pasted text.
    d.take_pasted(got.pasted);
    d.feed("\x1b", 300 * ms, got.keys);
    d.expire(400 * ms, got.keys);  // after it, the Esc key
    EXPECT_EQ(got.keys, (Codes{0x011B}));
    EXPECT_EQ(got.pasted, (Codes{0x1E61, 0x3062}));
}

// The shift flags of each key, as the BIOS data area's byte holds them
// (left Shift 2, Ctrl 4, Alt 8), from what the terminal tells with the key.
TEST(TermKeys, KeysCarryTheShiftFlagsTheTerminalTells)
{
    using Flags = std::vector<std::uint8_t>;
    struct FlagCase {
        const char* name;
        std::string bytes;
        Codes codes;
        Flags flags;
    };
    // The terminal's modifier bits are not the BIOS's and must be turned into them: 2;6~ has 6 - 1
    // = 5, Shift 1 and Ctrl 4, which become 2 + 4 = 6. Flags come only from what the bytes tell,
    // so a plain 01h has none although Ctrl was held for it. In the last case the flag of
    // Shift-Ins must not stay on for the keys after it.
    const FlagCase cases[] = {
        {"Ins", "\x1b[2~", {0x52E0}, {0x00}},
        {"xterm Shift-Ins", "\x1b[2;2~", {0x52E0}, {0x02}},
        {"Ctrl-Ins", "\x1b[2;5~", {0x92E0}, {0x04}},
        {"Alt-Ins", "\x1b[2;3~", {0xA200}, {0x08}},
        {"Ctrl-Shift-Ins", "\x1b[2;6~", {0x92E0}, {0x06}},
        {"modifier 1 is none", "\x1b[2;1~", {0x52E0}, {0x00}},
        {"Shift-Up", "\x1b[1;2A", {0x48E0}, {0x02}},
        {"SS3 Shift-F1", "\x1bO2P", {0x5400}, {0x02}},
        {"Shift-Tab", "\x1b[Z", {0x0F00}, {0x02}},
        {"Alt prefix", "\x1bx", {0x2D00}, {0x08}},
        {"kitty Ctrl-Shift-a", "\x1b[97;6u", {0x1E01}, {0x06}},
        {"kitty Super-a counts as Alt", "\x1b[97;9u", {0x1E00}, {0x08}},
        {"modifyOtherKeys Ctrl-H", "\x1b[27;5;104~", {0x2308}, {0x04}},
        {"plain bytes", "a\t\r\x01", {0x1E61, 0x0F09, 0x1C0D, 0x1E01}, {0, 0, 0, 0}},
        {"one for each", "\x1b[2;2~q\x1b[2~", {0x52E0, 0x1071, 0x52E0}, {0x02, 0x00, 0x00}},
    };
    for (const FlagCase& c : cases) {
        KeyDecoder d;
        Codes keys;
        Flags flags;
        d.feed(c.bytes, 0, keys);
        d.expire(1000 * ms, keys);
        // There is one entry for each key, in the order of keys; the two lists belong together by
        // position.
        d.take_shift_flags(flags);
        EXPECT_EQ(keys, c.codes) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

TEST(TermKeys, AnEscPrefixSettledByTheTimeoutIsAltAndALoneEscHasNoFlags)
{
    KeyDecoder d;
    Codes keys;
    std::vector<std::uint8_t> flags;
    d.feed("\x1b[", 0, keys);
    // The timeout makes Alt-[ of the held bytes, so its flag is 08h, though no modifier parameter
    // was ever sent.
    d.expire(100 * ms, keys);  // Alt-[
    d.feed("\x1b", 200 * ms, keys);
    d.expire(300 * ms, keys);
    d.take_shift_flags(flags);
    EXPECT_EQ(keys, (Codes{0x1A00, 0x011B}));
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0x08, 0x00}));
    // Taking appends to the vector and empties the decoder's own list, so a second call leaves the
    // two entries as they are.
    d.take_shift_flags(flags);
    EXPECT_EQ(flags.size(), 2u) << "taken once";
}

TEST(TermKeys, AKeyBehindAPasteComesWithItWithoutFlags)
{
    KeyDecoder d;
    Codes keys, pasted;
    std::vector<std::uint8_t> flags;
    d.feed("\x1b[200~a\x1b[201~\x1b[2;2~", 0, keys);
    d.take_pasted(pasted);
    d.take_shift_flags(flags);
    EXPECT_TRUE(keys.empty());
    // Flags go only with the keys that feed and expire give out. An entry for the Shift-Ins, which
    // is in pasted, would put the two lists out of step.
    EXPECT_TRUE(flags.empty());
    EXPECT_EQ(pasted, (Codes{0x1E61, 0x52E0}));
}

// What xterm sends with modifyOtherKeys at level 2 (CSI 27 ; modifiers ;
// code ~), and kitty, foot and tmux with extended-keys on send as
// CSI code ; modifiers u for the keys whose plain bytes are shared.
TEST(TermKeys, ReportsThatTellCtrlLettersFromTheirTwins)
{
    // The scan code tells the twins apart: Ctrl-H is 2308h where Ctrl-Backspace is 0E7Fh, and
    // Ctrl-I is 1709h where Tab is 0F09h. The lock keys are modifier bits too and are ignored: 133
    // - 1 = 132 is Num Lock 128 plus Ctrl 4, and 69 - 1 = 68 is Caps Lock 64 plus Ctrl 4. Parts
    // after a colon are skipped. With Ctrl and Alt together Alt wins, as in 120;7. A combination
    // that the PC keyboard has no code for gives nothing, not the bare character.
    expect_cases({
        {"xterm Ctrl-H", "\x1b[27;5;104~", {0x2308}},
        {"xterm Ctrl-I", "\x1b[27;5;105~", {0x1709}},
        {"xterm Ctrl-J", "\x1b[27;5;106~", {0x240A}},
        {"xterm Ctrl-M", "\x1b[27;5;109~", {0x320D}},
        {"xterm Ctrl-[", "\x1b[27;5;91~", {0x1A1B}},
        {"xterm Ctrl-Enter", "\x1b[27;5;13~", {0x1C0A}},
        {"xterm Ctrl-Tab", "\x1b[27;5;9~", {0x9400}},
        {"xterm Alt-x", "\x1b[27;3;120~", {0x2D00}},
        {"xterm Meta-1", "\x1b[27;9;49~", {0x7800}},
        {"xterm Ctrl-Shift-A", "\x1b[27;6;65~", {0x1E01}},
        {"xterm Shift-Enter", "\x1b[27;2;13~", {0x1C0D}},
        {"xterm Ctrl-Backspace", "\x1b[27;5;127~", {0x0E7F}},
        {"xterm Alt-Backspace", "\x1b[27;3;8~", {0x0E00}},
        {"kitty Ctrl-h", "\x1b[104;5u", {0x2308}},
        {"kitty Ctrl-i", "\x1b[105;5u", {0x1709}},
        {"kitty Ctrl-j", "\x1b[106;5u", {0x240A}},
        {"kitty Ctrl-m", "\x1b[109;5u", {0x320D}},
        {"kitty Ctrl-[", "\x1b[91;5u", {0x1A1B}},
        {"kitty Ctrl-]", "\x1b[93;5u", {0x1B1D}},
        {"kitty Ctrl-backslash", "\x1b[92;5u", {0x2B1C}},
        {"kitty Ctrl-Space", "\x1b[32;5u", {0x0300}},
        {"kitty Ctrl-6", "\x1b[54;5u", {0x071E}},
        {"kitty Ctrl-1: no PC key", "\x1b[49;5u", {}},
        {"kitty Esc", "\x1b[27u", {0x011B}},
        {"kitty Alt-Esc", "\x1b[27;3u", {0x0100}},
        {"kitty Alt-x", "\x1b[120;3u", {0x2D00}},
        {"kitty Ctrl-Alt-x", "\x1b[120;7u", {0x2D00}},
        {"kitty Alt-Enter", "\x1b[13;3u", {0x1C00}},
        {"kitty Shift-Tab", "\x1b[9;2u", {0x0F00}},
        {"kitty Alt-Tab", "\x1b[9;3u", {0xA500}},
        {"kitty Shift-a", "\x1b[97;2u", {0x1E41}},
        {"kitty Ctrl-h, Num Lock on", "\x1b[104;133u", {0x2308}},
        {"kitty Ctrl-h, Caps Lock on", "\x1b[104;69u", {0x2308}},
        {"kitty Ctrl-h, press event", "\x1b[104;5:1u", {0x2308}},
        {"kitty Ctrl-h with its shifted key", "\x1b[104:72;5u", {0x2308}},
        {"kitty keypad Enter", "\x1b[57414u", {0xE00D}},
        {"kitty keypad 0", "\x1b[57399u", {0x5230}},
        {"kitty keypad 9", "\x1b[57408u", {0x4900}},
        {"kitty keypad point", "\x1b[57409u", {0x532E}},
        {"kitty keypad slash", "\x1b[57410u", {0xE02F}},
        {"kitty keypad Up", "\x1b[57419u", {0x4800}},
        {"kitty keypad End", "\x1b[57424u", {0x4F00}},
        {"kitty keypad Ins", "\x1b[57425u", {0x5200}},
        {"kitty keypad Del", "\x1b[57426u", {0x5300}},
        {"kitty keypad 5, Num Lock off", "\x1b[57427u", {0x4C00}},
        {"kitty keypad equals: no PC key", "\x1b[57415u", {}},
        {"kitty beyond the keypad", "\x1b[57428u", {}},
        {"kitty e acute", "\x1b[233u", {0x0082}},
        {"kitty e acute, Num Lock on", "\x1b[233;129u", {0x0082}},
        {"kitty Ctrl-e acute: no PC key", "\x1b[233;5u", {}},
        {"kitty a key beyond Unicode", "\x1b[99999u", {}},
        {"tmux Ctrl-Enter", "\x1b[13;5u", {0x1C0A}},
        {"tmux Ctrl-Shift-A", "\x1b[65;6u", {0x1E01}},
        {"tmux Ctrl-Tab", "\x1b[9;5u", {0x9400}},
        {"modifiers as known: Ctrl-Up", "\x1b[1;5A", {0x8DE0}},
        {"CSI u alone is no key", "\x1b[u", {}},
        {"kitty's answer to CSI ? u is no key", "\x1b[?1u", {}},
    });
}

// xterm's SGR mouse reports (CSI < button ; column ; row M, m for a
// release). The tmux cases are what tmux 3.3a with its mouse on sent to a
// program that asked for modes 1000 and 1006: it keeps a right press and
// a Shift press for itself and passes their releases on.
TEST(TermKeys, MouseReportsBecomeMouseEventsAndNoKeys)
{
    struct MouseCase {
        const char* name;
        std::string bytes;
        std::vector<std::string> events;
        Codes keys;
    };
    // A report has the column first and counts from 1, so 0;11;4 is row 3, column 10. Buttons 1
    // and 2 change places, as the PC counts the right button before the middle one. In the button
    // number 4, 8 and 16 are Shift, Alt and Ctrl, 32 is motion and 64 the wheel: 81 = 64 + 16 + 1
    // is the wheel down with Ctrl. A press outside the screen is dropped, but a release is clamped
    // to the edge, so a button pressed on the screen still comes up. An X10 report is M and three
    // more bytes, swallowed without an event.
    const MouseCase cases[] = {
        {"tmux left click", "\x1b[<0;11;4M\x1b[<0;11;4m", {"press 0 3,10", "release 0 3,10"}, {}},
        {"tmux wheel down in the last cell", "\x1b[<65;80;25M", {"wheel +1 24,79"}, {}},
        {"tmux wheel up", "\x1b[<64;5;5M", {"wheel -1 4,4"}, {}},
        {"tmux right release alone", "\x1b[<2;3;3m", {"release 1 2,2"}, {}},
        {"tmux middle click", "\x1b[<1;7;2M\x1b[<1;7;2m", {"press 2 1,6", "release 2 1,6"}, {}},
        {"tmux Shift release", "\x1b[<4;9;9m", {"release 0 8,8"}, {}},
        {"tmux Ctrl click", "\x1b[<16;9;9M\x1b[<16;9;9m", {"press 0 8,8", "release 0 8,8"}, {}},
        {"Alt press in the first cell", "\x1b[<8;1;1M", {"press 0 0,0"}, {}},
        {"Ctrl wheel", "\x1b[<81;2;2M", {"wheel +1 1,1"}, {}},
        {"a key after a report", "\x1b[<0;2;2My", {"press 0 1,1"}, {0x1579}},
        {"a press right of the screen", "\x1b[<0;81;1M", {}, {}},
        {"a press below the screen", "\x1b[<0;1;26M", {}, {}},
        {"a wheel beyond the screen", "\x1b[<64;120;40M", {}, {}},
        {"a release beyond the screen is clamped", "\x1b[<0;100;30m", {"release 0 24,79"}, {}},
        {"a release far beyond", "\x1b[<2;99999;99999m", {"release 1 24,79"}, {}},
        {"cell 0 is none", "\x1b[<0;0;5M\x1b[<0;5;0m", {}, {}},
        {"no cell at all", "\x1b[<0M", {}, {}},
        {"motion", "\x1b[<32;5;5M\x1b[<35;5;5M", {}, {}},
        {"the wheel tilted sideways", "\x1b[<66;5;5M\x1b[<67;5;5M", {}, {}},
        {"a wheel has no release", "\x1b[<64;5;5m", {}, {}},
        {"the back and forward buttons", "\x1b[<128;5;5M\x1b[<129;5;5m", {}, {}},
        {"X10 button 3 is no SGR release", "\x1b[<3;5;5M", {}, {}},
        {"an X10 report is no keys", "\x1b[M +%b", {}, {0x3062}},
        {"an X10 report beyond 95 cells", "\x1b[M \xa0\xa0y", {}, {0x1579}},
        {"another private final byte", "\x1b[<0;5;5Xz", {}, {0x2C7A}},
    };
    for (const MouseCase& c : cases) {
        const Input got = decode_input(c.bytes);
        EXPECT_EQ(got.mouse, c.events) << c.name;
        EXPECT_EQ(got.keys, c.keys) << c.name;
    }
}

TEST(TermKeys, MouseReportsSplitWhereverTheReadsCutThem)
{
    // The X10 report at the end adds no event, but its three bytes must not turn into keys
    // wherever the cut falls; only q and y may come out.
    const std::string bytes = "q\x1b[<0;11;4M\x1b[<0;11;4m\x1b[<65;80;25M\x1b[M +%y";
    const std::vector<std::string> events = {"press 0 3,10", "release 0 3,10", "wheel +1 24,79"};
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        KeyDecoder d;
        Codes keys;
        d.feed(bytes.substr(0, cut), 0, keys);
        d.feed(bytes.substr(cut), 1 * ms, keys);
        std::vector<pc::MouseEvent> got;
        d.take_mouse(got);
        EXPECT_EQ(shown(got), events) << "cut at " << cut;
        EXPECT_EQ(keys, (Codes{0x1071, 0x1579})) << "cut at " << cut;
    }
}

TEST(TermKeys, MouseEventsCarryTheTimeTheyArrivedAndAreTakenOnce)
{
    KeyDecoder d;
    Codes keys;
    // One report is whole at 7 ms and the next only begun. It is finished by the read at 9 ms and
    // takes that time.
    d.feed("\x1b[<0;1;1M\x1b[<0;1", 7 * ms, keys);
    d.feed(";1m", 9 * ms, keys);
    std::vector<pc::MouseEvent> got;
    d.take_mouse(got);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].time_ms, 7u);
    EXPECT_EQ(got[1].time_ms, 9u) << "when its last byte came";
    d.take_mouse(got);
    EXPECT_EQ(got.size(), 2u);
}

TEST(TermKeys, AMouseReportInAPasteIsText)
{
    const Input got = decode_input("\x1b[200~\x1b[<0;1;2M\x1b[201~");
    EXPECT_TRUE(got.mouse.empty());
    EXPECT_TRUE(got.keys.empty());
    // Only the Esc is lost; the other eight bytes, from [ to M, come out as the characters they
    // are.
    EXPECT_EQ(got.pasted, (Codes{0x1A5B, 0x333C, 0x0B30, 0x273B, 0x0231, 0x273B, 0x0332, 0x324D}));
}

TEST(TermKeys, AMouseReportCutOffByAPauseIsDropped)
{
    KeyDecoder d;
    Codes keys;
    d.feed("\x1b[<0;1", 0, keys);
    d.expire(100 * ms, keys);
    // The start of the report was dropped at the timeout, so nothing ties these bytes to it any
    // more.
    d.feed(";1Mx", 200 * ms, keys);
    std::vector<pc::MouseEvent> events;
    d.take_mouse(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(keys, (Codes{0x273B, 0x0231, 0x324D, 0x2D78})) << "the rest are the keys they are";
}

TEST(TermKeys, TheKittyProtocolsAnswerIsTakenOnce)
{
    KeyDecoder d;
    Codes keys;
    EXPECT_FALSE(d.take_protocol_answer());
    d.feed("\x1b[?0", 0, keys);
    EXPECT_FALSE(d.take_protocol_answer()) << "not whole yet";
    // The u completes the answer, and a device attributes reply follows in the same read. That
    // reply must neither hide the answer nor count as a second one.
    d.feed("u\x1b[?1;2c", 1 * ms, keys);
    EXPECT_TRUE(d.take_protocol_answer());
    EXPECT_FALSE(d.take_protocol_answer());
    // These replies also begin with CSI ? but end in other letters, so the final u decides, not
    // the prefix.
    d.feed("\x1b[?1;2c\x1b[?2004$y", 2 * ms, keys);  // other replies
    EXPECT_FALSE(d.take_protocol_answer());
    EXPECT_TRUE(keys.empty());
}

}  // namespace
