// The help files the program ships: every link leads to a chapter that is
// there, and each file's index reaches all its chapters.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/chapter.h"
#include "help/globals.h"
#include "help/help_file.h"
#include "help/link_node.h"
#include "help/link_target.h"
#include "help/puthelp.h"
#include "platform/dos/letter_case.h"
#include "platform/dos/path.h"
#include "tests/help/help_fixture.h"

namespace {

// The macro has to be defined by the build. It names a folder in the host's notation; dos_path
// converts it for the help functions, while the streams here use it as it is.
const std::string help_dir = CHANPROG_HELP_DIR;
const char* const shipped[] = {"ZEDIVIRE.HLP", "VELA.HLP"};

std::string dos_path(const char* file)
{
    return dos::dos_name(help_dir + "/" + file);
}

// The chapter names of a file, from its header lines.
std::vector<std::string> chapters_of(const char* file)
{
    // Binary mode keeps the carriage returns. They end a chapter name that has no title behind it.
    std::ifstream in(help_dir + "/" + file, std::ios::binary);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '\f')
            names.push_back(line.substr(1, line.find_first_of(" \r") - 1));
    return names;
}

// Both texts are copies, so a Link stays valid after the node chain it was read from is destroyed.
struct Link {
    std::string target;
    std::string chapter;  // where it is
};

// Every link of a chapter, as the renderer finds them, page by page.
std::vector<Link> links_of(const std::string& file, const std::string& chapter)
{
    char title[help_title_size] = "";
    long offset = 0;
    int lines = 0, search_line = -1;
    EXPECT_EQ(get_help_info(file.c_str(), chapter.c_str(), "", title, &offset, &lines, &search_line), 1) << chapter;
    std::vector<Link> links;
    // A page shows 21 lines, so stepping by 21 draws each line once and meets links that are below
    // the first page.
    for (int top = 0; top < lines; top += 21) {
        put_help(file.c_str(), offset, lines, top);
        for (const link_node* l = start_link; l; l = l->next)
            links.push_back({l->target, chapter});
    }
    destroy_link_chain(start_link);
    start_link = end_link = nullptr;
    return links;
}

// Whether the link opens a chapter, and finds its search text.
bool leads_somewhere(const char* link, const std::string& file, const std::string& chapter)
{
    char to_file[help_path_size], to_chapter[help_line_size], search[help_line_size];
    // The file and chapter holding the link serve as defaults: a bare chapter name stays in the
    // same file, and a link with just a search text stays in the same chapter.
    split_hypertext_link(link, to_file, to_chapter, search, file.c_str(), chapter.c_str());
    dos::strupr(to_file);
    char title[help_title_size];
    long offset;
    // Both are left unset here, so search_line is read only after get_help_info has returned 1 and
    // when there is a search text.
    int lines, search_line;
    return get_help_info(to_file, to_chapter, search, title, &offset, &lines, &search_line) == 1 &&
           (!search[0] || search_line >= 0);
}

TEST(ShippedHelpFiles, EveryLinkLeadsToAChapter)
{
    help_test::HelpTest t;
    // Links that name another file without a folder take the folder from help_file, so it must be
    // set before the first link is split.
    std::snprintf(help_file, sizeof help_file, "%s", dos_path("ZEDIVIRE.HLP").c_str());
    for (const char* name : shipped) {
        const std::string file = dos_path(name);
        const std::vector<std::string> chapters = chapters_of(name);
        int links = 0;
        for (const std::string& c : chapters)
            for (const Link& l : links_of(file, c)) {
                EXPECT_TRUE(leads_somewhere(l.target.c_str(), file, c)) << name << " " << c << ": " << l.target;
                ++links;
            }
        // Without this the test would also pass if no links were found at all, since the loop
        // above would then check nothing.
        EXPECT_GT(links, int(chapters.size())) << name;
        // The viewer's F2 and F3 lead to the front chapter and the index.
        for (const char* key_link : {"*", "INDEX"})
            EXPECT_TRUE(leads_somewhere(key_link, file, "*")) << name << " " << key_link;
    }
}

TEST(ShippedHelpFiles, TheTroubleshootingChapterShowsTheSampleDefinitionsWhole)
{
    help_test::HelpTest t;
    std::ifstream sample(help_dir + "/HELP.GLB", std::ios::binary);
    std::stringstream definitions;
    definitions << sample.rdbuf();
    // The sample is copied into the test's own folder, from which the definitions are loaded.
    t.dir.write("HELP.GLB", definitions.str());
    ASSERT_TRUE(load_help_global_file());
    const std::string file = dos_path("ZEDIVIRE.HLP");
    char title[help_title_size] = "";
    long offset = 0;
    int lines = 0, search_line = -1;
    ASSERT_EQ(get_help_info(file.c_str(), "TROUBLE", "", title, &offset, &lines, &search_line), 1);
    std::string shown;
    for (int top = 0; top < lines; top += 21) {
        put_help(file.c_str(), offset, lines, top);
        // Rows below the end of the last page still hold text of the page before. That does no
        // harm, as the check only asks whether a value appears somewhere.
        for (int row = 2; row <= 22; ++row)
            shown += fake::row(row).substr(1, 78) + "\n";
    }
    int values = 0;
    // Rows are joined with line breaks, so a value cut off at the right edge or split over two
    // rows is not found.
    for (const global_node* g = global_list; g; g = g->next, ++values)
        EXPECT_NE(shown.find(g->value), std::string::npos) << g->name << ":\n" << shown;
    // The count guards against a list that loaded only in part, which the loop alone would accept.
    EXPECT_EQ(values, 2);
    destroy_link_chain(start_link);
    start_link = end_link = nullptr;
    unload_help_global_file();
}

TEST(ShippedHelpFiles, TheIndexReachesEveryChapter)
{
    help_test::HelpTest t;
    std::snprintf(help_file, sizeof help_file, "%s", dos_path("ZEDIVIRE.HLP").c_str());
    for (const char* name : shipped) {
        // Targets with a ^ are left out, as they name a file and would not count as chapters of
        // this one.
        std::set<std::string> linked;
        for (const Link& l : links_of(dos_path(name), "INDEX"))
            if (l.target.find('^') == std::string::npos)
                linked.insert(l.target);
        for (const std::string& c : chapters_of(name)) {
            // The index need not link to itself.
            if (c != "INDEX") {
                EXPECT_TRUE(linked.count(c)) << name << ": " << c;
            }
        }
    }
}

TEST(ShippedHelpFiles, AMenuEntryIsFoundWhereItsLineBegins)
{
    help_test::HelpTest t;
    struct Menu {
        const char* chapter;
        std::vector<const char*> entries;
    };
    const Menu menus[] = {
        {"FILE_MENU", {"New", "Open...", "Save", "Save as...", "Exit"}},
        {"RADIO_MENU", {"Read", "Write", "Power"}},
        {"OPTION_MENU", {"Printer Port...", "LCD Display...", "Protect..."}},
        {"HELP_MENU", {"Help on Help", "Table of Contents", "Index"}},
    };
    const std::string file = dos_path("ZEDIVIRE.HLP");
    for (const Menu& m : menus) {
        int previous = -1;
        for (const char* entry : m.entries) {
            char title[help_title_size];
            long offset;
            int lines, search_line;
            ASSERT_EQ(get_help_info(file.c_str(), m.chapter, entry, title, &offset, &lines, &search_line), 1);
            // In menu order, each on a line of its own that starts with it.
            EXPECT_GT(search_line, previous) << m.chapter << " " << entry;
            previous = search_line;
            put_help(file.c_str(), offset, lines, 0);
            EXPECT_EQ(fake::text(2 + search_line, 1, int(std::strlen(entry))), entry) << m.chapter;
        }
    }
    destroy_link_chain(start_link);
    start_link = end_link = nullptr;
}

}  // namespace
