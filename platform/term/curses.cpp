/*
 * Draws runs of styled glyphs into the curses standard screen and controls the cursor. Cells and
 * the cursor's place reach the terminal only when the caller refreshes, but the cursor's shape is
 * written directly. The sink needs a current curses screen from its constructor through leave,
 * which comes before endwin.
 */
#include "platform/term/curses.h"

#include <vector>

#include <curses.h>
#include <term.h>

#include "platform/host/io.h"
#include "platform/term/caps.h"
#include "platform/term/modes.h"

namespace pc::term {

namespace {

// DECSCUSR shapes.
constexpr int steady_block = 2;
constexpr int steady_underline = 4;

}  // namespace

CursesSink::CursesSink(int out_fd) : out_(out_fd), shape_(terminfo_string("Ss"))
{
    if (!has_colors())
        return;
    start_color();
    // Pair 0 is the PC's grey on black, not the terminal's own colours.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    colours_ = true;
    // Eight backgrounds times sixteen foregrounds need 128 pairs, numbered 0 to 127.
    sixteen_ = COLORS >= 16 && COLOR_PAIRS >= 128;
}

// Makes each pair on first use. Foreground 14 on background 1 is pair 16 + (14 ^ 7) = 25 with
// sixteen colours; with eight, put_run has already made it bold 6, giving 8 + (6 ^ 7) = 9.
int CursesSink::colour_pair(int fg, int bg)
{
    // Numbered so that grey on black is pair 0.
    const int pair = sixteen_ ? bg * 16 + (fg ^ 7) : bg * 8 + (fg ^ 7);
    if (pair != 0 && !pair_made_[pair]) {
        init_pair(short(pair), short(fg), short(bg));
        pair_made_[pair] = true;
    }
    return pair;
}

void CursesSink::put_run(int row, int column, std::span<const Glyph> run)
{
    std::vector<cchar_t> cells(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        const Style& s = run[i].style;
        attr_t attrs = A_NORMAL;
        int pair = 0;
        if (colours_) {
            int fg = s.fg;
            if (!sixteen_ && fg >= 8) {
                attrs |= A_BOLD;
                fg -= 8;
            }
            pair = colour_pair(fg, s.bg);
        }
        if (s.bold)
            attrs |= A_BOLD;
        if (s.underline)
            attrs |= A_UNDERLINE;
        if (s.reverse)
            attrs |= A_REVERSE;
        const wchar_t text[2] = {wchar_t(run[i].ch), L'\0'};
        setcchar(&cells[i], text, attrs, short(pair), nullptr);
    }
    mvadd_wchnstr(row, column, cells.data(), int(cells.size()));
}

void CursesSink::place_cursor(const Cursor& cursor)
{
    if (cursor.look == CursorLook::hidden) {
        // look_ keeps the last visible shape, so showing the cursor again in that shape sends
        // nothing.
        curs_set(0);
        return;
    }
    if (!shape_.empty() && (!shape_sent_ || cursor.look != look_)) {
        // Straight to the terminal, ahead of the update curses holds back.
        write_all(out_, tiparm(shape_.c_str(), cursor.look == CursorLook::block ? steady_block : steady_underline));
        shape_sent_ = true;
    }
    look_ = cursor.look;
    curs_set(1);
    // put_run moves this same position, so the cursor must be placed after an update's runs.
    move(cursor.row, cursor.column);
}

void CursesSink::leave()
{
    if (shape_sent_) {
        write_all(out_, terminfo_string("Se"));
        // Makes the next visible cursor send its shape again after a restart.
        shape_sent_ = false;
    }
}

// Looks the capabilities up at once, so a terminal must be current; those it lacks add nothing.
std::string leave_sequence(bool mouse)
{
    return std::string(mouse ? mouse_off : "") + std::string(input_modes_off) + terminfo_string("rmkx") +
           terminfo_string("sgr0") + terminfo_string("cnorm") + terminfo_string("Se") + terminfo_string("rmcup");
}

}  // namespace pc::term
