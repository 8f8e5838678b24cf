#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/bios/video.h"
#include "platform/dos/drive.h"
#include "platform/dos/letter_case.h"
#include "tui/button.h"
#include "tui/dialog.h"
#include "tui/draw.h"
#include "tui/flist.h"
#include "tui/help_hook.h"
#include "tui/keys.h"
#include "tui/mouse.h"
#include "tui/string.h"
#include "tui/xlist.h"
#include "tui/stdpanel/filehelp.h"

int immediate_dirs = 1;

namespace {

// Layout, in the dialog.
constexpr int panel_y = 2, panel_x = 7, panel_height = 19, panel_width = 64;
constexpr int name_y = 1, name_x = 7, name_view = 51;
constexpr int files_y = 3, files_x = 1, files_height = 14;
constexpr int detail_y = 17, detail_x = 2;
constexpr int dirs_y = 3, dirs_x = 34, dirs_height = 14, dirs_width = 15;
constexpr int buttons_x = 51;
constexpr int title_room = 29;  // the file list's top frame

// Tab follows this order. From ok_field on, the value less ok_field indexes the buttons and
// run_field's key table, so all three must agree: help_field is 6 and gives index 2.
enum field { name_field = 1, file_field, dir_field, ok_field, cancel_field, help_field, extra_field };

struct button_place {
    int y;
    const char* label;
};
constexpr button_place fixed_buttons[] = {{4, "OK|<ENTER>|"}, {6, "Cancel|<ESC>|"}, {10, "Help|<F1>|"}};
constexpr int extra_y = 12;

// Ctrl-C as some keyboards send it.
constexpr unsigned key_ctrl_c_too = 0x2EFF;

// Row 0, columns 69 to 77, while the panel lists a directory.
struct working_notice {
    screen_element* saved = nullptr;
};

// The saved cells are released by put_back_working, so the two calls must alternate; a second show
// would lose the first buffer. Row 0 lies above the dialog, so the notice can go up before the
// dialog opens and come down after it closes.
void show_working(working_notice& w)
{
    w.saved = get_screen(0, 69, 1, 9);
    put_text(0, 69, " WORKING ", color_data.working_color, color_data.working_color);
}

void put_back_working(working_notice& w)
{
    put_screen(w.saved, 0, 69, 1, 9);
    std::free(w.saved);
    w.saved = nullptr;
}

// The 37 keys that end the fields' input; the tenth is the caller's extra
// key, or Ctrl-Backspace again.
std::vector<unsigned> panel_keys(unsigned extra_key)
{
    std::vector<unsigned> keys = {key_enter,
                                  key_keypad_enter,
                                  key_esc,
                                  key_f1,
                                  key_tab,
                                  key_shift_tab,
                                  key_alt_f,
                                  key_alt_d,
                                  key_ctrl_backspace,
                                  extra_key ? extra_key : key_ctrl_backspace};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.push_back(ctrl_letter_key(c));
    keys.push_back(key_ctrl_c_too);
    return keys;
}

// The text after a name's last "\", or all of it.
const char* file_part(const char* name)
{
    const char* part = name;
    // "/" and ":" end the folder part too: C:\DATA\A.TXT and C:A.TXT both give A.TXT, and a name
    // ending in a separator gives an empty text.
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            part = p + 1;
    return part;
}

// What one build of the view shows; freed before the next.
struct listing {
    char** files = nullptr;
    char** file_names = nullptr;
    // -1 means the directory was not read, as opposed to 0 for no matching files.
    int file_count = 0;
    int file_start = 1;
    int file_selected = 1;
    char** dirs = nullptr;
    int dir_count = 0;
    int dir_start = 1;
    int dir_selected = 1;
    std::uint64_t free_bytes = 0;
    char summary[64] = "";
    std::string title;

    void free_all()
    {
        free_list(files, file_count);
        free_list(file_names, file_count);
        free_list(dirs, dir_count);
    }
};

struct panel {
    char* name;  // the working name: the name field's text
    std::string path;
    std::string spec;
    // What a relative name in the name field is taken against: the current
    // directory for the caller's name, the folder shown for a typed one.
    std::string name_folder;
    bool drives[26] = {};
    // True after the first view, or from the start when the focus does not begin in the name
    // field. It makes list_directory read the directory even with immediate_dirs at 0, and rewrite
    // the name.
    bool listed_before = false;
    bool first_build = true;
    int field = name_field;
};

// Lists path and the files that match spec.
void list_directory(panel& p, listing& l)
{
    if (immediate_dirs || p.listed_before) {
        // When the directory is missing, dirs still holds the drives, so the user can go
        // elsewhere; the files stay empty and the free space 0.
        if (load_dir_list(p.path.c_str(), &l.dirs, &l.dir_count, p.drives)) {
            load_file_list((p.path + p.spec).c_str(), &l.files, &l.file_names, &l.file_count);
            l.free_bytes = disk_free(p.path.c_str());
        }
        // Only the first view looks for the file the name gives; later ones start at entry 1.
        if (p.first_build && l.file_count > 0) {
            const int found = find_prefix(file_part(p.name), l.file_names, l.file_count);
            l.file_selected = found ? found : 1;
            // Starts the list at an odd entry so that the selection falls in the last pair of 24:
            // entry 30 gives 30 + 0 - 23 = 7, and entry 31 gives 31 + 1 - 23 = 9.
            if (l.file_selected > 24)
                l.file_start = l.file_selected + l.file_selected % 2 - 23;
        }
        std::snprintf(l.summary, sizeof l.summary, "%c:%" PRIu64 "K\xCD%d %s", p.path[0], l.free_bytes / 1024,
                      l.file_count, l.file_count == 1 ? "file" : "files");
        // A first view that opens in the name field keeps the caller's name. Otherwise the name
        // becomes the path with the selected file, or the bare path when there is none.
        if (p.listed_before)
            std::snprintf(p.name, file_name_size, "%s%s", p.path.c_str(),
                          l.file_count > 0 ? l.file_names[l.file_selected - 1] : "");
    } else {
        // file_panel takes -1 as a name still to be applied, so moving to the file list is what
        // gets the directory read.
        l.file_count = l.dir_count = -1;
    }
    p.first_build = false;
    const std::string full = p.path + p.spec;
    // If path and pattern together exceed 29 characters, the pattern alone is shown, cut to that
    // length.
    l.title = full.size() <= std::size_t(title_room) ? full : p.spec.substr(0, title_room);
}

bool is_ctrl_letter(unsigned key)
{
    const int n = int(key & 0xFF);
    // The low byte alone is not enough, since in ASCII Tab and Ctrl-I are both 9; the whole key
    // code has to match.
    return n >= 1 && n <= 26 && key == ctrl_letter_key(char('A' + n - 1));
}

// The fields of one build of the view.
struct fields {
    String name;
    Flist files;
    Xlist dirs;
    std::vector<Button> buttons;  // OK, Cancel, Help and the extra one
};

fields create_fields(Dialog d, const panel& p, listing& l, History* history, unsigned extra_key, const char* extra_text)
{
    fields f;
    put_dialog(d, name_y, 1, "|F|ile:");
    f.name = create_string(d, name_y, name_x, name_view, p.name, file_name_size - 1, history, history_panel);
    f.files = create_flist(d, files_y, files_x, files_height, l.title.c_str(), l.summary, l.files, l.file_names,
                           l.file_count, &l.file_start, &l.file_selected, detail_y, detail_x, p.path.c_str(), f.name);
    f.dirs = create_xlist(d, dirs_y, dirs_x, dirs_height, dirs_width, "|D|irectories", l.dirs, l.dir_count,
                          &l.dir_start, &l.dir_selected, nullptr);
    for (const button_place& b : fixed_buttons)
        f.buttons.push_back(create_button(d, b.y, buttons_x, b.label));
    if (extra_key)
        f.buttons.push_back(create_button(d, extra_y, buttons_x, extra_text));
    return f;
}

void remove_fields(fields& f)
{
    for (Button b : f.buttons)
        remove_button(b);
    remove_xlist(f.dirs);
    remove_flist(f.files);
    remove_string(f.name);
}

// Runs the field in focus; a button pressed gives the key it stands for.
// The file list gives 0 while a typed name is still to be applied.
unsigned run_field(panel& p, fields& f, bool& name_changed, unsigned extra_key)
{
    switch (p.field) {
    case name_field: {
        const std::string before = p.name;
        const unsigned key = dialog_string(f.name);
        if (before != p.name) {
            name_changed = true;
            p.name_folder = p.path;
        }
        return key;
    }
    case file_field: return name_changed ? 0 : dialog_flist(f.files);
    case dir_field: return dialog_xlist(f.dirs);
    default: {
        const unsigned pressed[] = {key_enter, key_esc, key_f1, extra_key};
        return dialog_button(f.buttons[std::size_t(p.field - ok_field)], pressed[p.field - ok_field]);
    }
    }
}

field_click& click_of(const fields& f, int field)
{
    switch (field) {
    case name_field: return f.name->click;
    case file_field: return f.files->click;
    case dir_field: return f.dirs->click;
    default: return f.buttons[std::size_t(field - ok_field)]->click;
    }
}

bool field_hit(const fields& f, int field, const pc::MouseEvent& e)
{
    switch (field) {
    case name_field: return string_hit(f.name, e);
    case file_field: return flist_hit(f.files, e);
    case dir_field: return list_hit(f.dirs, e);
    default: return button_hit(f.buttons[std::size_t(field - ok_field)], e);
    }
}

// The field a press is on gets the focus with it; elsewhere nothing.
void focus_clicked_field(panel& p, const fields& f)
{
    const int count = ok_field + int(f.buttons.size()) - name_field;
    p.field = name_field + focus_clicked_place(
                               p.field - name_field, count,
                               [&](int i) -> field_click& { return click_of(f, name_field + i); },
                               [&](int i, const pc::MouseEvent& e) { return field_hit(f, name_field + i, e); });
}

struct outcome {
    bool leave = false;  // the fields go, and the view is built again
    bool done = false;   // the panel closes
    char drive = 0;      // a drive's letter to change to
};

// What a key does: it moves the focus, or it leaves the fields.
outcome act_on_key(panel& p, unsigned key, int last, const fields& f, unsigned extra_key)
{
    outcome o;
    if (key == key_esc) {
        push_button(f.buttons[cancel_field - ok_field]);
        o.leave = o.done = true;
    } else if (key == key_enter || key == key_keypad_enter) {
        push_button(f.buttons[0]);
        o.leave = true;
        // In the directory list Enter opens the entry, so the view is rebuilt; elsewhere it closes
        // the panel.
        o.done = p.field != dir_field;  // there Enter enters
    } else if (key == key_tab) {
        p.field = p.field == last ? name_field : p.field + 1;
    } else if (key == key_shift_tab) {
        p.field = p.field == name_field ? last : p.field - 1;
    } else if (key == key_alt_f) {
        p.field = name_field;
    } else if (key == key_alt_d) {
        p.field = dir_field;
    } else if (key == key_right || key == key_grey_right || key == key_down || key == key_grey_down) {
        // Unlike Tab, the arrows wrap within the buttons: with last at 6, down from 6 goes to 4,
        // and up from 4 goes to 6.
        p.field = p.field >= last ? ok_field : p.field + 1;
    } else if (key == key_up || key == key_grey_up || key == key_left || key == key_grey_left) {
        p.field = p.field <= ok_field ? last : p.field - 1;
    } else if (key == key_f1) {
        open_help_pushed(f.buttons[help_field - ok_field], "FILE_PROMPT");
    } else if (key == key_ctrl_backspace || key == 0) {
        o.leave = true;
    } else if (key == key_ctrl_c_too || is_ctrl_letter(key)) {
        // Ctrl-A has low byte 1 and gives drive 0, which is A. A letter whose drive flag is not
        // set is ignored.
        const int drive = key == key_ctrl_c_too ? dos::drive_c : int(key & 0xFF) - 1;
        if (p.drives[drive]) {
            o.drive = char('A' + drive);
            o.leave = true;
        }
    } else if (extra_key && key == extra_key) {
        // Tested last, so an extra_key equal to one of the keys above keeps that key's meaning.
        o.leave = o.done = true;
    }
    return o;
}

// The change the key asks for; a failed one leaves path and spec alone.
void apply_change(panel& p, const listing& l, unsigned key, char drive)
{
    // The keys that close the panel match no case here, so a typed name goes back to the caller as
    // it was typed.
    if (p.field == dir_field && (key == key_enter || key == key_keypad_enter)) {
        if (l.dir_count > 0)
            modify_path(p.path, p.spec, l.dirs[l.dir_selected - 1]);
    } else if (drive) {
        const char name[] = {drive, ':', '\0'};
        modify_path(p.path, p.spec, name);
    } else if (key == key_ctrl_backspace) {
        modify_path(p.path, p.spec, "..");
    } else if (p.field == file_field && key == 0 && !modify_path(p.path, p.spec, p.name)) {
        // After a name that cannot be applied the focus returns to the name field; after a good
        // one it stays in the file list, which then shows the new directory.
        p.field = name_field;
    }
}

// The name the panel gives back, made full, so that it names the file the
// user sees wherever the program's current directory is; a pattern is
// listed as the file list lists it. false: the panel stays open.
bool take_name(panel& p)
{
    if (has_wildcards(p.name)) {
        p.field = modify_path(p.path, p.spec, p.name) ? file_field : name_field;
        return false;
    }
    std::string full;
    if (!full_name(p.name_folder, p.name, full)) {
        p.field = name_field;
        return false;
    }
    std::snprintf(p.name, file_name_size, "%s", full.c_str());
    return true;
}

}  // namespace

unsigned file_panel(const char* title, int field, char* name, char* spec, History* history, unsigned extra_key,
                    const char* extra_text)
{
    working_notice working;
    show_working(working);
    char working_name[file_name_size];
    std::snprintf(working_name, sizeof working_name, "%s", name);
    panel p{working_name, "", "*.*", ""};
    std::string current;
    dos::getcurdir(0, current);
    p.path = std::string(1, char('A' + dos::getdisk())) + ":\\" + current;
    if (p.path.back() != '\\')
        p.path += '\\';
    dos::strupr(p.path.data());
    p.name_folder = p.path;
    // A name whose folder is gone (a stick taken out) has been reported: the
    // prompt opens on the current directory, so that another file can be had.
    modify_path(p.path, p.spec, working_name);
    if (field == name_field)
        p.spec = spec;
    else
        p.listed_before = true;
    p.field = field;

    const std::vector<unsigned> keys = panel_keys(extra_key);
    Dialog d = create_dialog(panel_y, panel_x, panel_height, panel_width, title, keys.data(), int(keys.size()));
    my_setcursor(pc::cursor_hidden);
    const int last = extra_key ? extra_field : help_field;

    unsigned key = key_esc;
    for (bool done = false; !done;) {
        listing l;
        list_directory(p, l);
        bool name_changed = l.file_count == -1;
        fields f = create_fields(d, p, l, history, extra_key, extra_text);
        put_back_working(working);
        p.listed_before = true;
        my_setcursor(edit_cursor());

        outcome o;
        while (!o.leave) {
            key = run_field(p, f, name_changed, extra_key);
            if (key == key_mouse)
                focus_clicked_field(p, f);
            else
                o = act_on_key(p, key, last, f, extra_key);
        }
        done = o.done;
        show_working(working);
        if (done && key != key_esc && p.field != file_field)
            done = take_name(p);
        apply_change(p, l, key, o.drive);
        l.free_all();
        remove_fields(f);
    }

    remove_dialog(d);
    if (key != key_esc) {
        std::snprintf(name, file_name_size, "%s", working_name);
        std::snprintf(spec, file_spec_size, "%s", p.spec.c_str());
        add_history(history, name);
    }
    put_back_working(working);
    return key;
}
