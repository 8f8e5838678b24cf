/*
 * Finds a chapter by reading a help file from the top, and reports its title, where its text
 * starts, how many lines it has and which line first shows a search text. get_help_info looks for
 * the header line, then counts lines up to the next form feed, trying find_search_text on each
 * until one matches. That search first marks the columns taken by markup, so that no match begins
 * there.
 */
#include "help/chapter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "help/help_file.h"
#include "platform/dos/file.h"
#include "tui/draw.h"
#include "tui/init.h"
#include "tui/text_case.h"
#include "tui/window.h"

namespace {

constexpr char form_feed = '\x0C';

// The line without its newline.
void chop_newline(char* line)
{
    line[std::strcspn(line, "\n")] = '\0';
}

bool is_header_of(const char* line, const char* chapter)
{
    if (line[0] != form_feed)
        return false;
    const std::size_t length = std::strlen(chapter);
    // A space or the line's end must follow the name, so that "IN" does not find the header of
    // "INDEX".
    return std::strncmp(line + 1, chapter, length) == 0 && (line[1 + length] == ' ' || line[1 + length] == '\0');
}

// Marks the columns where no match may begin: link targets, from an "@" that
// is not doubled to its "[", and global references, from "^G" to the quote
// that ends the name.
std::string hidden_columns(const char* line)
{
    const std::size_t n = std::strlen(line);
    std::string hidden(n, '\0');
    std::size_t i = 0;
    while (i < n) {
        // NOLINTNEXTLINE(bugprone-branch-clone): "@@" and "^x" skip alike; each goes before its longer form
        if (line[i] == '@' && line[i + 1] == '@') {
            i += 2;
        } else if (line[i] == '@') {
            const char* open = std::strchr(line + i, '[');
            const std::size_t end = open ? std::size_t(open - line) + 1 : n;
            // As many marks go in as columns come out, so hidden keeps one byte for each column of
            // line.
            hidden.replace(i, end - i, end - i, '\x01');
            i = end;
        } else if (line[i] == '^' && line[i + 1] == 'G') {
            std::size_t end = i + 2;
            if (line[end] == '-')
                ++end;
            while (line[end] >= '0' && line[end] <= '9')
                ++end;
            if (line[end] == '"') {
                const char* close = std::strchr(line + end + 1, '"');
                end = close ? std::size_t(close - line) + 1 : n;
            }
            hidden.replace(i, end - i, end - i, '\x01');
            i = end;
        } else if (line[i] == '^' && line[i + 1]) {
            i += 2;  // "^^" is a caret; other codes are not text either way
        } else {
            ++i;
        }
    }
    return hidden;
}

}  // namespace

int find_search_text(const char* line, const char* search)
{
    const int n = int(std::strlen(line));
    const int length = int(std::strlen(search));
    if (length == 0 || length > n)
        return -1;
    const std::string hidden = hidden_columns(line);
    // Just the column where a match begins is tested: one that starts in shown text may run on
    // into markup.
    for (int i = 0; i <= n - length; ++i)
        if (!hidden[std::size_t(i)] && begins_ignoring_case(line + i, search))
            return i;
    return -1;
}

int get_help_info(const char* file, const char* chapter, const char* search, char* title, long* offset, int* lines,
                  int* search_line)
{
    dos::File* in = dos::fopen(file, "rt");
    if (!in)
        return -1;
    const long length = dos::filelength(in);
    if (length < 0 || length > max_help_file_bytes) {
        dos::fclose(in);
        return -1;
    }
    screen_element* saved = get_screen(0, 69, 1, 9);
    put_text(0, 69, " WORKING ", color_data.working_color, color_data.working_color);

    char line[help_line_size];
    int result = 0;
    while (dos::fgets(line, help_line_size - 1, in)) {
        chop_newline(line);
        if (!is_header_of(line, chapter))
            continue;
        result = 1;
        *offset = dos::ftell(in);
        const std::size_t name_length = std::strlen(chapter);
        // The 2 skips the form feed and the space: for "INDEX" the title starts at column 7. A
        // header that ends sooner leaves title alone.
        if (std::strlen(line) > name_length + 2)
            std::snprintf(title, help_title_size, "%s", line + name_length + 2);
        *lines = 0;
        *search_line = -1;
        // The count is tested before the read, so a chapter that is too long stops at 32768, one
        // more than the limit, which tells the caller.
        while (*lines <= max_chapter_lines && dos::fgets(line, help_line_size - 1, in) && line[0] != form_feed) {
            chop_newline(line);
            if (*search_line < 0 && find_search_text(line, search) >= 0)
                *search_line = *lines;
            ++*lines;
        }
        break;
    }

    put_screen(saved, 0, 69, 1, 9);
    std::free(saved);
    dos::fclose(in);
    return result;
}
