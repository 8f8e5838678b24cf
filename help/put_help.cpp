/*
 * Draws one page of a chapter by interpreting its text character by character: ordinary ones
 * become screen cells, while "^" and "@" hand over to routines that read the rest of a code. They
 * share the row, column and attribute in puthelp and one pushed-back character. A routine that
 * meets a newline too early therefore returns it and leaves the end of the row to put_help. Links
 * met on the way join a list that put_help empties first.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "help/globals.h"
#include "help/help_file.h"
#include "help/link_node.h"
#include "help/puthelp.h"
#include "platform/dos/letter_case.h"
#include "tui/assert.h"
#include "tui/draw.h"
#include "tui/init.h"

namespace {

constexpr int first_row = 2;
constexpr int last_row = 22;
constexpr int first_column = 1;
constexpr int full_column = 79;                       // the row is full
constexpr int max_fill = full_column - first_column;  // more fill shows nothing
constexpr char form_feed = '\x0C';

bool is_hex(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The byte two hex digits spell, or -1. Both characters are taken, unless
// one ends the line or the file.
int read_hex_byte()
{
    int digits[2];
    for (int& d : digits) {
        d = get_help_char();
        if (d == '\n' || d == EOF) {
            // The newline goes back so that the main loop still ends the row; a digit already read
            // is lost.
            unget_help_char(d);
            return -1;
        }
    }
    if (!is_hex(digits[0]) || !is_hex(digits[1]))
        return -1;
    return hexval(digits[0]) * 16 + hexval(digits[1]);
}

// A link's text, up to "]", in help_link_color; the closing "]" is taken.
void put_link_text()
{
    const unsigned char link_attr = color_data.help_link_color;
    for (;;) {
        const int c = get_help_char();
        if (c == ']' || c == EOF)
            return;
        if (c == '\n') {
            unget_help_char(c);
            return;
        }
        if (c != '^' && c != '@') {
            put_help_char(c, link_attr);
            continue;
        }
        // Pairs not handled below are dropped, so attribute codes cannot change the color of a
        // link, and "^]" does not end it.
        const int code = get_help_char();
        if (code == '\n') {
            unget_help_char(code);
            return;
        }
        if (code == c) {
            put_help_char(c, link_attr);  // "^^" or "@@"
        } else if (c == '^' && code == 'G') {
            // put_help_global draws in puthelp.help_attr, so the link color is lent to it and the
            // text's own attribute put back afterwards.
            const unsigned char saved = puthelp.help_attr;
            puthelp.help_attr = link_attr;
            put_help_global();
            puthelp.help_attr = saved;
        } else if (c == '^' && code == 'C') {
            if (const int ch = read_hex_byte(); ch >= 0)
                put_help_char(ch, link_attr);
        }
    }
}

}  // namespace

unsigned char reverse_attribute(unsigned char attr)
{
    // 0x1F becomes 0x71: the low 7 moves up, the 1 moves down, and the bits of 0x88 are dropped.
    return static_cast<unsigned char>((attr & 0x07) << 4 | (attr & 0x70) >> 4);
}

int hexval(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // The argument must be a hex digit, as is_hex tests. "f" first becomes "F", 70, and 70 - 55 =
    // 15.
    return (c >= 'a' ? c - 'a' + 'A' : c) - 55;
}

void put_help_char(int c, unsigned char attr)
{
    // Text beyond column 78 is read but not drawn, and the column stops at 79, so callers need no
    // width checks of their own.
    if (puthelp.help_column >= full_column)
        return;
    put_char(puthelp.help_row, puthelp.help_column++, static_cast<unsigned char>(c), attr);
}

void put_help_newline()
{
    // Blanks what an earlier page left in the rest of the row, in the plain text color whatever
    // attribute is current.
    if (puthelp.help_column < full_column)
        put_area(puthelp.help_row, puthelp.help_column, 1, full_column - puthelp.help_column, 3, ' ',
                 color_data.help_text_color);
    ++puthelp.help_row;
    puthelp.help_column = first_column;
}

void put_help_tab()
{
    // Tab stops are columns 1, 9, 17 and so on: from column 4, 8 - 3 = 5 blanks lead to column 9.
    for (int n = 8 - (puthelp.help_column - 1) % 8; n > 0; --n)
        put_help_char(' ', puthelp.help_attr);
}

void put_help_justified(const char* text, unsigned char attr, int width, int pad_after, char fill,
                        unsigned char fill_attr)
{
    const int fill_count = std::max(0, width - int(std::strlen(text)));
    if (!pad_after)
        for (int n = 0; n < fill_count; ++n)
            put_help_char(fill, fill_attr);
    for (const char* p = text; *p; ++p)
        put_help_char(static_cast<unsigned char>(*p), attr);
    if (pad_after)
        for (int n = 0; n < fill_count; ++n)
            put_help_char(fill, fill_attr);
}

void put_help_attribute()
{
    const int c = get_help_char();
    switch (c) {
    case '0': puthelp.help_attr = color_data.help_text_color; break;
    case '1': puthelp.help_attr = color_data.help_attr_1_color; break;
    case '2': puthelp.help_attr = color_data.help_attr_2_color; break;
    case '3': puthelp.help_attr = color_data.help_attr_3_color; break;
    case 'A':
        if (const int attr = read_hex_byte(); attr >= 0)
            puthelp.help_attr = static_cast<unsigned char>(attr);
        break;
    case 'B': puthelp.help_attr |= 0x08; break;
    case 'b': puthelp.help_attr &= 0xF7; break;
    case 'K': puthelp.help_attr |= 0x80; break;
    case 'k': puthelp.help_attr &= 0x7F; break;
    case 'R':
    case 'r': puthelp.help_attr = reverse_attribute(puthelp.help_attr); break;
    case 'C':
        // The byte goes straight to a cell, so ^C0A draws character 10 and does not end the row.
        if (const int ch = read_hex_byte(); ch >= 0)
            put_help_char(ch, puthelp.help_attr);
        break;
    case 'G': put_help_global(); break;
    case '^': put_help_char('^', puthelp.help_attr); break;
    case '\n': unget_help_char(c); break;
    default: break;  // EOF, or a code of no meaning: both characters go
    }
}

void put_help_global()
{
    int c = get_help_char();
    const int pad_after = c != '-';
    if (pad_after)
        unget_help_char(c);
    int width = 0;
    // The cap applies after each digit, so a long run of them cannot overflow: 999 gives 9, then
    // 78, then 78.
    while ((c = get_help_char()) >= '0' && c <= '9')
        width = std::min(width * 10 + (c - '0'), max_fill);
    if (c != '"') {
        unget_help_char(c);
        return;
    }
    char name[help_line_size];
    // Without the closing quote the rest of the line has been used up as the name, and nothing is
    // drawn.
    if (!get_help_char_until('"', name, sizeof name))
        return;
    // An undefined name shows nothing but keeps its width, so columns stay.
    char* value = get_global(name);
    put_help_justified(value ? value : "", puthelp.help_attr, width, pad_after, ' ', puthelp.help_attr);
    std::free(value);
}

void put_help_link()
{
    int c = get_help_char();
    if (c == '@') {
        put_help_char('@', puthelp.help_attr);
        return;
    }
    if (c == EOF)
        return;
    unget_help_char(c);
    char target[help_line_size];
    if (!get_help_char_until('[', target, sizeof target))
        return;
    int quick_key = 0;
    c = get_help_char();
    if (c == '!') {
        // The character after "!" is only looked at: it goes back and is read again as the start
        // of the link's text.
        const int key = get_help_char();
        unget_help_char(key);
        if (key >= 0x20 && key <= 0x7E)
            quick_key = dos::toupper(char(key));
    } else {
        unget_help_char(c);
    }
    // Made before the text is drawn, while row and column still mark the first cell. Text that
    // moves the column from 5 to 10 then sets the width to 5; a link that draws nothing keeps 1.
    link_node* node = create_link_node(target, puthelp.help_row, puthelp.help_column, 1, quick_key);
    put_link_text();
    if (puthelp.help_column > node->x)
        node->width = puthelp.help_column - node->x;
}

void put_help(const char* file, long offset, int lines, int top)
{
    dos::File* in = dos::fopen(file, "rt");
    if (!in)
        tcua_assertfail(help_banner, "PUTHELP", __LINE__);
    if (dos::fseek(in, offset) != 0)
        tcua_assertfail(help_banner, "PUTHELP", __LINE__);
    start_help_text(in);
    // Skipped lines are read but not interpreted, so an attribute set above top does not carry
    // over to this page.
    for (int skipped = 0; skipped < top; ++skipped) {
        int c;
        while ((c = get_help_char()) != '\n')
            if (c == EOF)
                tcua_assertfail(help_banner, "PUTHELP", __LINE__);
    }

    destroy_link_chain(start_link);
    start_link = end_link = nullptr;
    puthelp.help_attr = color_data.help_text_color;
    puthelp.help_row = first_row;
    puthelp.help_column = first_column;

    bool line_start = true;
    bool done = lines <= top;  // an empty chapter draws nothing, not the header after it
    while (!done) {
        const int c = get_help_char();
        // A header where text was counted: the file changed since the chapter was found.
        if (c == EOF || (line_start && c == form_feed))
            break;
        line_start = c == '\n';
        switch (c) {
        case '\n':
            put_help_newline();
            // Stops at the end of the frame or of the chapter: with top 21 and 30 lines, the ninth
            // newline moves to row 11, and 21 + 11 - 2 = 30.
            done = puthelp.help_row > last_row || top + puthelp.help_row - first_row >= lines;
            break;
        case '\t': put_help_tab(); break;
        case '^': put_help_attribute(); break;
        case '@': put_help_link(); break;
        default: put_help_char(c, puthelp.help_attr); break;
        }
    }
    dos::fclose(in);
}
