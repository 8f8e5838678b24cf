/*
 * Shows help chapters over the whole screen, with one nested call for each link followed.
 * help_system prepares the screen and fresh lists of globals and links, runs level 0 and puts
 * everything back. A level resolves its link, finds the chapter and then alternates between the
 * key dialog and a deeper level, whose result decides whether this level closes too or draws
 * itself again. Its file and chapter are the defaults for the links on it.
 */
#include "help/viewer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "help/chapter.h"
#include "help/globals.h"
#include "help/help_file.h"
#include "help/link_node.h"
#include "help/link_target.h"
#include "platform/bios/video.h"
#include "platform/dos/letter_case.h"
#include "platform/dos/path.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/key_hints.h"
#include "tui/keys.h"
#include "tui/stdpanel/error.h"
#include "tui/window.h"

int help_levels = 0;

namespace {

constexpr int page_lines = 21;

Window open_frame(const char* title, int mode, int is_destructive)
{
    return create_window(0, 0, 24, 80, color_data.help_border_color, color_data.help_border_color,
                         color_data.help_text_color, title, 1, 3, mode, is_destructive, 0);
}

void draw_level(const char* file, const char* title, int lines, int top)
{
    // The frame is opened and removed at once, so a level keeps no window open while deeper ones
    // run; the rest is drawn over its picture.
    remove_window(open_frame(file, 1, 1));
    if (lines > page_lines)
        put_scroll_bar(1, 79, 22, color_data.help_border_color, top, lines - page_lines);
    center_text(1, 0, 80, title, color_data.help_chapter_color, color_data.help_chapter_color);
    put_text(23, 24, "Done|<ESC>|", color_data.button_color, color_data.button_key_color);
    put_text(23, 36, "Back-track|<BackSpace>|", color_data.button_color, color_data.button_key_color);
}

// The message of a chapter that cannot be shown, or an empty text.
void chapter_fault(char* message, int size, int found, const char* file, const char* chapter, const char* search,
                   int lines, int search_line)
{
    message[0] = '\0';
    // The first fault that applies wins, so a missing file is not reported as a failed search.
    if (found < 0)
        std::snprintf(message, std::size_t(size), "cannot open help file \"%s\"", file);
    else if (found == 0)
        std::snprintf(message, std::size_t(size), "chapter \"%s\" not found in file \"%s\"", chapter, file);
    else if (lines > max_chapter_lines)
        std::snprintf(message, std::size_t(size), "chapter \"%s\" is too long in file \"%s\"", chapter, file);
    else if (search[0] && search_line < 0)
        std::snprintf(message, std::size_t(size), "search string \"%s\" not found", search);
}

// The first line shown: the match on the page's eleventh row, or the
// chapter's last page.
int first_line_for(int search_line, int lines)
{
    // Without a search, search_line is -1 and the chapter opens at its top.
    if (search_line <= 10)
        return 0;
    if (search_line + 11 <= lines)
        return search_line - 10;
    return lines - page_lines > 0 ? lines - page_lines : 0;
}

int run_level(int depth, const char* link, const char* default_file, const char* default_chapter)
{
    char file[help_path_size], chapter[help_line_size], search[help_line_size];
    split_hypertext_link(link, file, chapter, search, default_file, default_chapter);
    dos::strupr(file);

    char title[help_title_size] = "";
    long offset = 0;
    int lines = 0, search_line = -1;
    const int found = get_help_info(file, chapter, search, title, &offset, &lines, &search_line);
    char message[help_path_size + 2 * help_line_size];
    chapter_fault(message, int(sizeof message), found, file, chapter, search, lines, search_line);
    if (message[0]) {
        error_panel(message);
        return -1;
    }

    int top = first_line_for(search_line, lines);
    int link_y = 0, link_x = 0;
    for (;;) {
        // Coming back from a deeper level draws this one again; top, link_y and link_x still hold
        // the page and link that were left.
        draw_level(file, title, lines, top);
        unsigned key;
        char* next;
        do
            next = dialog_help(file, offset, lines, &top, &link_y, &link_x, search_line, search, &key);
        while (depth == 0 && key == key_backspace);  // nothing to go back to
        if (!next)
            return int(key);
        const int deeper = help(depth + 1, next, file, chapter);
        std::free(next);
        // Esc closes the levels one after another on the way out; Backspace, or -1 from a chapter
        // that could not be shown, only returns to this one.
        if (deeper == int(key_esc))
            return deeper;
    }
}

}  // namespace

int help(int depth, const char* link, const char* default_file, const char* default_chapter)
{
    ++help_levels;
    const int key = run_level(depth, link, default_file, default_chapter);
    --help_levels;
    return key;
}

void help_system(const char* link)
{
    // A viewer can be opened while another is up. The outer lists are put aside and the pointers
    // cleared, or the first page drawn here would release the outer viewer's links.
    global_node* const outer_globals = global_list;
    link_node* const outer_start = start_link;
    link_node* const outer_end = end_link;
    global_list = nullptr;
    start_link = end_link = nullptr;
    if (!load_help_global_file()) {  // the help opens all the same, as without the file
        std::string name = dos::truename(help_global_file);
        char message[help_path_size + 2 * help_line_size];
        chapter_fault(message, int(sizeof message), -1, dos::strupr(name.data()), "", "", 0, -1);
        error_panel(message);
    }

    const int cursor_y = my_wherey();
    const int cursor_x = my_wherex();
    const unsigned cursor_type = my_getcursor();
    my_setcursor(pc::cursor_hidden);

    Window frame = open_frame("", exploding_boxes ? 2 : 1, 0);
    screen_element* hints = save_key_hints();
    put_fkeys(color_data.fkey_numbers_color, color_data.help_f_keys_color, "Help", "Contns", "Index", "", "", "Search",
              "LdFile", "", "", "");

    help(0, link, help_file, "*");

    remove_window(frame);
    restore_key_hints(hints);
    my_gotoyx(cursor_y, cursor_x);
    // With a dialog open, a cursor that was visible comes back in the shape edit_cursor() gives
    // now; a hidden one stays hidden.
    my_setcursor(dialog_level > 0 && cursor_type != pc::cursor_hidden ? edit_cursor() : cursor_type);

    // This viewer's own lists are released here, so this must come before the outer pointers
    // return.
    unload_help_global_file();
    destroy_link_chain(start_link);
    global_list = outer_globals;
    start_link = outer_start;
    end_link = outer_end;
}
