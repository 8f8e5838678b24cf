// Module INIT: drawing straight into the text buffer. Positions are
// (row, column), zero-based; what falls off the screen is dropped, and
// nothing is drawn before init_tcua. In texts, each '|' switches between the
// normal and the marked attribute and takes no cell.
#pragma once

// Cuts the rectangle at row 24 and column 79; false when nothing of it is
// on the screen (corner off, size below 1, no screen yet).
bool clip_area(int y, int x, int& height, int& width);

void put_char(int y, int x, unsigned char ch, unsigned char attr);
// mode bit 0 writes ch, bit 1 writes attr.
void put_area(int y, int x, int height, int width, int mode, unsigned char ch, unsigned char attr);
void put_box(int y, int x, int height, int width, int style, unsigned char attr);
void put_sides(int y, int x, int height, int width, int style, unsigned char attr);

void put_text(int y, int x, const char* text, unsigned char attr, unsigned char marked_attr);
int text_length(const char* text);
void center_text(int y, int x, int width, const char* text, unsigned char attr, unsigned char marked_attr);
// left non-zero: text, then fill; zero: fill, then text.
void put_text_justified(int y, int x, const char* text, unsigned char attr, unsigned char marked_attr, int width,
                        int left, unsigned char fill_ch, unsigned char fill_attr);
// Exactly count cells: text, then fill_ch; '|' is an ordinary character here.
void put_part_text(int y, int x, const char* text, int count, unsigned char attr, unsigned char fill_ch);
void clear_screen(unsigned char ch, unsigned char attr);

// The function-key line on row 24.
void put_fkeys(unsigned char number_attr, unsigned char label_attr, const char* label1, const char* label2,
               const char* label3, const char* label4, const char* label5, const char* label6, const char* label7,
               const char* label8, const char* label9, const char* label10);

// pos counts from 1 up to total.
void put_scroll_bar(int y, int x, int height, unsigned char attr, int pos, int total);
void update_scroll_bar(int y, int x, int height, int pos, int total);
