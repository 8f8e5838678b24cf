// Module PUTHELP: draws a page of a help chapter into the viewer's frame,
// text rows 2 to 22 and columns 1 to 78, straight into the screen cells,
// and records its links.
#pragma once
#include "platform/dos/file.h"

// Draws lines from top on of the chapter whose lines text lines start at
// offset in file, and rebuilds the link list. Rows it does not reach are
// left as they are. A file that cannot be opened, sought, or holds fewer
// lines than top raises the library assertion.
void put_help(const char* file, long offset, int lines, int top);

// Marks the first occurrence of text on screen row row, ignoring case: the
// cells in reverse help_text_color, blinking.
void highlight_search_text(int row, const char* text);

// The drawing state, valid while a page is drawn. (The library's help_row
// is row 24, the help line.)
struct puthelp_state {
    dos::File* help_stream;
    int help_char;    // the character last read, or EOF
    int help_row;     // screen row being written, from 2
    int help_column;  // of the next character, from 1; 79 when the row is full
    unsigned char help_attr;
};
extern puthelp_state puthelp;

// Reading the text from help_stream. Lines are read as get_help_info counts them: after 254
// characters a line ends even without its newline.
void start_help_text(dos::File* stream);
int get_help_char();
void unget_help_char(int c);  // one character; EOF is not pushed back
// Reads into buffer (size bytes) up to term, a newline or the end of the
// file; the stopping character is pushed back unless it was term. 1 when
// term was found.
int get_help_char_until(int term, char* buffer, int size);

// Drawing.
void put_help_char(int c, unsigned char attr);
void put_help_newline();
void put_help_tab();
// text, then width - length fill characters in fill_attr after it
// (pad_after) or before it.
void put_help_justified(const char* text, unsigned char attr, int width, int pad_after, char fill,
                        unsigned char fill_attr);

// The codes, after their "^", "^G" or "@" has been read. A newline never
// belongs to a code: it ends the row even where a code is cut short.
void put_help_attribute();
void put_help_global();  // in puthelp.help_attr
void put_help_link();
int hexval(int c);
// "^R": foreground and background exchanged, bright and blink off.
unsigned char reverse_attribute(unsigned char attr);
