// BIOS video services (interrupt 10h) for the 80 x 25 text modes.
#pragma once
#include <cstdint>

namespace pc {

constexpr std::uint8_t mode_colour_text = 3;
constexpr std::uint8_t mode_mono_text = 7;
constexpr std::uint16_t cursor_hidden = 0x2000;

struct VideoMode {
    std::uint8_t mode;
    std::uint8_t columns;
    std::uint8_t page;
};

// Function 00h: sets the mode, clears the screen, homes the cursor.
void video_set_mode(std::uint8_t mode);
// Function 0Fh.
VideoMode video_get_mode();
// Function 01h; 2000h hides the cursor.
void video_set_cursor_shape(std::uint16_t shape);
// Function 03h, shape part.
std::uint16_t video_get_cursor_shape();
// Functions 02h and 03h for display page 0.
void video_set_cursor_position(int row, int column);
int video_cursor_row();
int video_cursor_column();

// The 4000-byte text buffer of the current mode (B800h or B000h).
std::uint8_t* video_text_buffer();

}  // namespace pc
