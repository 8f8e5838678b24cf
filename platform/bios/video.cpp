/*
 * Keeps the video state in the BIOS data area rather than in variables, so code that reads that
 * memory directly sees the same mode, cursor and size. video_set_mode() writes the defaults and
 * blanks the cells; the other functions read or write single fields.
 */
#include "platform/bios/video.h"

#include "platform/bios/data.h"
#include "platform/pc/memory.h"

namespace pc {

namespace {

constexpr int rows = 25;
constexpr int columns = 80;

std::uint16_t buffer_segment(std::uint8_t mode)
{
    return mode == mode_mono_text ? 0xB000 : 0xB800;
}

}  // namespace

void video_set_mode(std::uint8_t mode)
{
    pokeb(bda::segment, bda::video_mode, mode);
    pokew(bda::segment, bda::video_columns, columns);
    pokeb(bda::segment, bda::video_rows, rows - 1);
    // The mode byte has to be stored by now: video_text_buffer() reads it to choose between B000h
    // and B800h.
    std::uint8_t* cells = video_text_buffer();
    for (int i = 0; i < rows * columns; ++i) {
        cells[2 * i] = ' ';
        cells[2 * i + 1] = 0x07;
    }
    video_set_cursor_position(0, 0);
    video_set_cursor_shape(mode == mode_mono_text ? 0x0B0C : 0x0607);
}

VideoMode video_get_mode()
{
    return {peekb(bda::segment, bda::video_mode), std::uint8_t(peekw(bda::segment, bda::video_columns)), 0};
}

void video_set_cursor_shape(std::uint16_t shape)
{
    pokew(bda::segment, bda::cursor_shape, shape);
}

std::uint16_t video_get_cursor_shape()
{
    return peekw(bda::segment, bda::cursor_shape);
}

void video_set_cursor_position(int row, int column)
{
    // Row 2, column 5 is stored as the bytes 05h, 02h.
    pokeb(bda::segment, bda::cursor_position, std::uint8_t(column));
    pokeb(bda::segment, bda::cursor_position + 1, std::uint8_t(row));
}

int video_cursor_row()
{
    return peekb(bda::segment, bda::cursor_position + 1);
}

int video_cursor_column()
{
    return peekb(bda::segment, bda::cursor_position);
}

std::uint8_t* video_text_buffer()
{
    return far_ptr(buffer_segment(peekb(bda::segment, bda::video_mode)), 0);
}

}  // namespace pc
