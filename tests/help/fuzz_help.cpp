// Random bytes as a help file and, after a "\0GLB\0" marker, as HELP.GLB.
// Finding chapters, drawing their pages and running the viewer over them
// must never crash, never draw outside the page, and the viewer must give
// the screen back as it found it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "help/chapter.h"
#include "help/globals.h"
#include "help/help_file.h"
#include "help/link_node.h"
#include "help/puthelp.h"
#include "help/viewer.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/testing.h"
#include "tests/support/fuzz_checks.h"
#include "tests/support/fuzz_machine.h"
#include "tui/init.h"
#include "tui/keys.h"
#include "tui/window.h"

namespace {

// Every cell different from its neighbours, so a stray write shows.
const std::vector<screen_element>& pattern()
{
    static const std::vector<screen_element> cells = [] {
        std::vector<screen_element> c(2000);
        for (int i = 0; i < 2000; ++i)
            c[std::size_t(i)] = {std::uint8_t('!' + i % 90), std::uint8_t(i % 251)};
        return c;
    }();
    return cells;
}

void fill_pattern()
{
    std::memcpy(screen, pattern().data(), 4000);
}

// Whether cells x to x + n - 1 of row y still hold the pattern.
bool untouched(int y, int x, int n)
{
    return std::memcmp(screen + y * 80 + x, pattern().data() + y * 80 + x, std::size_t(n) * 2) == 0;
}

// Up to four chapter names from the header lines, and the front chapter.
std::vector<std::string> chapter_names(const std::string& help)
{
    std::vector<std::string> names = {"*"};
    for (std::size_t at = help.find('\f'); at != std::string::npos && names.size() < 5; at = help.find('\f', at + 1)) {
        const std::size_t end = help.find_first_of(" \r\n", at + 1);
        names.push_back(help.substr(at + 1, std::min(end, help.size()) - at - 1).substr(0, 40));
    }
    return names;
}

void draw_and_check(const char* file, const std::string& name, const char* search)
{
    char title[help_title_size] = "";
    long offset = -1;
    int lines = -1, search_line = -2;
    const int found = get_help_info(file, name.c_str(), search, title, &offset, &lines, &search_line);
    fuzz::require(found >= -1 && found <= 1, "get_help_info's result");
    if (found != 1)
        return;
    fuzz::require(std::strlen(title) < help_title_size, "the title");
    fuzz::require(lines >= 0 && lines <= max_chapter_lines + 1 && offset >= 0, "the chapter's place");
    fuzz::require(search_line >= -1 && search_line < lines, "the search line");
    if (lines > max_chapter_lines)
        return;
    for (int top : {0, lines > 21 ? lines - 21 : 0}) {
        fill_pattern();
        put_help(file, offset, lines, top);
        fuzz::require(untouched(0, 0, 160) && untouched(23, 0, 160), "a row outside the page was drawn");
        for (int y = 2; y <= 22; ++y)
            fuzz::require(untouched(y, 0, 1) && untouched(y, 79, 1), "a frame cell was drawn");
        for (const link_node* l = start_link; l; l = l->next) {
            fuzz::require(l->y >= 2 && l->y <= 22 && l->x >= 1 && l->x <= 79, "a link outside the page");
            fuzz::require(l->width >= 1 && l->x + l->width <= 80, "a link's width");
            fuzz::require(l->quick_key == 0 || (l->quick_key >= 0x20 && l->quick_key <= 0x7E), "a quick key");
            fuzz::require(!l->next || l->next->prev == l, "the link list");
        }
        highlight_search_text(2, search);
    }
}

// Keys for the viewer: moving, following links, searching, going back;
// the many Esc close what is left, error panels included.
constexpr std::uint16_t viewer_keys[] = {
    key_tab,   key_enter, key_pgdn,       key_down,  key_end,        key_f3,    key_up,        key_shift_tab,
    key_enter, key_f6,    0x1E61 /* a */, key_enter, 0x1474 /* t */, key_enter, key_backspace, key_home,
    key_esc,   key_esc,   key_esc,        key_esc,   key_esc,        key_esc};

// The help file and HELP.GLB live in memory, in the current folder, where
// the viewer looks for HELP.GLB; no other file can be opened.
struct Files {
    std::string here = std::filesystem::current_path().string();
    std::string help = here + "/FUZZ.HLP";
    std::string help_name = dos::dos_name(help);
    std::string globals = here + "/" + help_global_file;
    dos::FakeFolders folders = {{here, {".", "..", "FUZZ.HLP", help_global_file}}};
    dos::FakeFiles files;
};

Files& files()
{
    static Files f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    dos::fake_folders(&files().folders);
    dos::fake_files(&files().files);
    fuzz::machine();
    init_tcua(0, 0);
    exploding_boxes = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string_view marker("\0GLB\0", 5);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(marker);
    Files& f = files();
    std::string& help = f.files[f.help];
    help.assign(input.substr(0, split));
    if (split != std::string_view::npos)
        f.files[f.globals].assign(input.substr(split + marker.size()));
    else
        f.files.erase(f.globals);
    std::snprintf(help_file, sizeof help_file, "%s", f.help_name.c_str());
    fuzz::machine(viewer_keys, 0);

    load_help_global_file();
    for (const std::string& name : chapter_names(help))
        for (const char* search : {"", "tone"})
            draw_and_check(f.help_name.c_str(), name, search);
    unload_help_global_file();
    destroy_link_chain(start_link);
    start_link = end_link = nullptr;

    fill_pattern();
    help_system("");
    fuzz::require(untouched(0, 0, 2000), "the viewer did not give the screen back");
    fuzz::require(global_list == nullptr && start_link == nullptr && help_levels == 0, "the viewer left its lists");
    return 0;
}
