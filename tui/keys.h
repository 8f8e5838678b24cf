// Module MISC: key codes, key input, key classes and the critical key list.
// A key is a BIOS code: scan code in the high byte, character in the low byte.
#pragma once

// The scan code of a letter's key, 0 for anything else.
constexpr unsigned letter_scan_code(char letter)
{
    constexpr unsigned char scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                        0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (letter >= 'a' && letter <= 'z')
        letter = char(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? scan[letter - 'A'] : 0;
}
constexpr unsigned alt_letter_key(char letter)
{
    return letter_scan_code(letter) << 8;
}
constexpr unsigned ctrl_letter_key(char letter)
{
    const unsigned scan = letter_scan_code(letter);
    return scan ? scan << 8 | unsigned((letter | 0x20) - 'a' + 1) : 0;
}
// Alt-1 .. Alt-9 are 7800h .. 8000h, Alt-0 is 8100h.
constexpr unsigned alt_digit_key(int digit)
{
    return unsigned(digit == 0 ? 0x81 : 0x77 + digit) << 8;
}
// F1 .. F10.
constexpr unsigned function_key(int n)
{
    return unsigned(0x3A + n) << 8;
}

constexpr unsigned key_esc = 0x011B;
constexpr unsigned key_backspace = 0x0E08;
constexpr unsigned key_ctrl_backspace = 0x0E7F;
constexpr unsigned key_tab = 0x0F09;
constexpr unsigned key_shift_tab = 0x0F00;
constexpr unsigned key_enter = 0x1C0D;
constexpr unsigned key_keypad_enter = 0xE00D;  // enhanced read only
constexpr unsigned key_space = 0x3920;
constexpr unsigned key_f1 = function_key(1);
constexpr unsigned key_f2 = function_key(2);
constexpr unsigned key_f3 = function_key(3);
constexpr unsigned key_f4 = function_key(4);
constexpr unsigned key_f5 = function_key(5);
constexpr unsigned key_f6 = function_key(6);
constexpr unsigned key_f7 = function_key(7);
constexpr unsigned key_f8 = function_key(8);
constexpr unsigned key_f9 = function_key(9);
constexpr unsigned key_f10 = function_key(10);
// Cursor keys; the grey_ forms are the enhanced keyboard's own keys as
// GETKEY reads them.
constexpr unsigned key_home = 0x4700;
constexpr unsigned key_grey_home = 0x47E0;
constexpr unsigned key_up = 0x4800;
constexpr unsigned key_grey_up = 0x48E0;
constexpr unsigned key_pgup = 0x4900;
constexpr unsigned key_grey_pgup = 0x49E0;
constexpr unsigned key_left = 0x4B00;
constexpr unsigned key_grey_left = 0x4BE0;
constexpr unsigned key_keypad_5 = 0x4C00;  // without NumLock
constexpr unsigned key_right = 0x4D00;
constexpr unsigned key_grey_right = 0x4DE0;
constexpr unsigned key_end = 0x4F00;
constexpr unsigned key_grey_end = 0x4FE0;
constexpr unsigned key_down = 0x5000;
constexpr unsigned key_grey_down = 0x50E0;
constexpr unsigned key_pgdn = 0x5100;
constexpr unsigned key_grey_pgdn = 0x51E0;
constexpr unsigned key_ins = 0x5200;
constexpr unsigned key_grey_ins = 0x52E0;
constexpr unsigned key_keypad_0 = 0x5230;  // Ins with NumLock on
constexpr unsigned key_del = 0x5300;
constexpr unsigned key_grey_del = 0x53E0;
constexpr unsigned key_keypad_point = 0x532E;  // Del with NumLock on
constexpr unsigned key_ctrl_up = 0x8D00;
constexpr unsigned key_ctrl_down = 0x9100;
constexpr unsigned key_ctrl_ins = 0x9200;
constexpr unsigned key_ctrl_del = 0x9300;

constexpr unsigned key_alt_a = alt_letter_key('A');
constexpr unsigned key_alt_b = alt_letter_key('B');
constexpr unsigned key_alt_c = alt_letter_key('C');
constexpr unsigned key_alt_d = alt_letter_key('D');
constexpr unsigned key_alt_e = alt_letter_key('E');
constexpr unsigned key_alt_f = alt_letter_key('F');
constexpr unsigned key_alt_g = alt_letter_key('G');
constexpr unsigned key_alt_h = alt_letter_key('H');
constexpr unsigned key_alt_i = alt_letter_key('I');
constexpr unsigned key_alt_j = alt_letter_key('J');
constexpr unsigned key_alt_k = alt_letter_key('K');
constexpr unsigned key_alt_l = alt_letter_key('L');
constexpr unsigned key_alt_m = alt_letter_key('M');
constexpr unsigned key_alt_n = alt_letter_key('N');
constexpr unsigned key_alt_o = alt_letter_key('O');
constexpr unsigned key_alt_p = alt_letter_key('P');
constexpr unsigned key_alt_q = alt_letter_key('Q');
constexpr unsigned key_alt_r = alt_letter_key('R');
constexpr unsigned key_alt_s = alt_letter_key('S');
constexpr unsigned key_alt_t = alt_letter_key('T');
constexpr unsigned key_alt_u = alt_letter_key('U');
constexpr unsigned key_alt_v = alt_letter_key('V');
constexpr unsigned key_alt_w = alt_letter_key('W');
constexpr unsigned key_alt_x = alt_letter_key('X');
constexpr unsigned key_alt_y = alt_letter_key('Y');
constexpr unsigned key_alt_z = alt_letter_key('Z');
constexpr unsigned key_alt_1 = alt_digit_key(1);
constexpr unsigned key_alt_0 = alt_digit_key(0);

// Reading keys.
unsigned my_getch();                 // standard read: grey keys as 00h forms
unsigned my_getch_at(int y, int x);  // with the cursor at (y, x)
unsigned my_poll_keyboard();         // the waiting key, left queued; 0 when none
unsigned GETKEY();                   // enhanced read: grey keys keep E0h
unsigned GET_CURSOR();               // cursor shape from the video service
// The BIOS shift flags the key last read was typed with.
unsigned my_shift_flags();
constexpr unsigned shift_flag_right = 0x01;
constexpr unsigned shift_flag_left = 0x02;
constexpr unsigned shift_flag_ctrl = 0x04;
constexpr unsigned shift_flag_alt = 0x08;

// Classifying keys.
signed char toasc(unsigned key);
unsigned toalt(unsigned key);
int my_isprint(unsigned key);
int my_isalpha(unsigned key);
unsigned char is_alt_key(unsigned key);

// The keys that end field input in the innermost dialog; null and 0 when none.
extern unsigned* critical_key_list;
extern int critical_key_count;

// Installs a heap copy; the previous list is left to whoever saved it.
void set_critical_key_list(const unsigned* key_list, int key_count);
void clear_critical_key_list();

// 1-based position of the first match, 0 when none.
int is_member(unsigned key, const unsigned* list, int count);
// 1-based position of the first entry that begins with text, ignoring case.
int find_prefix(const char* text, const char* const* list, int count);
