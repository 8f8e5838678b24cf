// A small program for the end-to-end tests of the terminal backend: it
// shows each key it reads as its enhanced BIOS code, and the last mouse
// event with the number of events so far. Q ends it the way
// chanprog ends, R returns from main with the screen still up, H halts
// with status 3, S dies of SIGSEGV, T prints a line of plain text and
// goes on.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/term/boot.h"
#include "platform/pc/machine.h"
#include "platform/dos/runtime.h"

namespace {

void put(int row, int column, const std::string& text, std::uint8_t attr)
{
    std::uint8_t* cells = pc::video_text_buffer();
    for (std::size_t i = 0; i < text.size() && column + int(i) < 80; ++i) {
        cells[2 * (row * 80 + column + int(i))] = std::uint8_t(text[i]);
        cells[2 * (row * 80 + column + int(i)) + 1] = attr;
    }
}

void draw_frame()
{
    put(0, 0, std::string(80, ' '), 0x70);
    put(0, 2, "KEY ECHO", 0x70);
    put(2, 0, "\xDA" + std::string(30, '\xC4') + "\xBF", 0x1F);
    put(3, 0, "\xB3" + std::string(30, ' ') + "\xB3", 0x1F);
    put(4, 0, "\xC0" + std::string(30, '\xC4') + "\xD9", 0x1F);
    put(24, 0, "Q quit  R return  H halt  S crash  T text", 0x07);
    pc::video_set_cursor_shape(0x0607);
}

// As "mouse 2: release 0 at 3,10" (button, row, column from 0), "wheel +1 at 24,79".
void show_mouse(int count, const pc::MouseEvent& e)
{
    const char* kind = e.kind == pc::MouseEvent::Kind::press     ? "press"
                       : e.kind == pc::MouseEvent::Kind::release ? "release"
                                                                 : "wheel";
    const std::string what =
        e.kind == pc::MouseEvent::Kind::wheel ? (e.wheel < 0 ? "-1" : "+1") : std::to_string(e.button);
    char line[48];
    std::snprintf(line, sizeof line, "mouse %d: %s %s at %d,%d", count, kind, what.c_str(), e.row, e.column);
    put(6, 2, std::string(line) + "   ", 0x07);
}

}  // namespace

int main()
{
    pc::boot_host();
    draw_frame();
    int clicks = 0;
    for (int count = 1;; ++count) {
        pc::video_set_cursor_position(3, 25);
        pc::wait_for_key_or_mouse();
        for (pc::MouseEvent e; pc::mouse_take_event(e);)
            show_mouse(++clicks, e);
        if (!pc::keyboard_peek()) {
            --count;
            continue;
        }
        const std::uint16_t key = pc::keyboard_read_enhanced();
        if (key == 0x1051) {
            pc::clrscr();
            pc::console_write("key echo ends\n");
            return 0;
        }
        if (key == 0x1352)
            return 0;
        if (key == 0x2348)
            pc::halt(3);
        if (key == 0x1F53)
            std::raise(SIGSEGV);
        if (key == 0x1454)
            pc::console_write("plain text\n");
        char line[32];
        std::snprintf(line, sizeof line, "key %d: %04X", count, key);
        put(3, 2, std::string(line) + "   ", 0x1F);
    }
}
