// Module MISCHELP: finding a chapter in a help file. A chapter starts at a
// line of a form feed, its name and, after one space, its title; its text
// runs to the next such line or the end of the file.
#pragma once

// The most lines a chapter may have; a longer one is refused, never cut.
constexpr int max_chapter_lines = 32767;

// A chapter is looked for from the top of its file at every level opened;
// a longer file is refused as one that cannot be opened.
constexpr long max_help_file_bytes = 16L << 20;

// -1 when file cannot be opened or is longer than max_help_file_bytes, 0 when chapter is not in it, 1 when found.
// Then title (help_title_size bytes) holds the header's title, unchanged
// when it has none, offset the file position of the first text line, lines
// their number (max_chapter_lines + 1 for any longer chapter), and
// search_line the first line holding search outside link targets and
// global references, ignoring case, or -1 (also for an empty search).
// Shows " WORKING " at row 0, column 69 meanwhile.
int get_help_info(const char* file, const char* chapter, const char* search, char* title, long* offset, int* lines,
                  int* search_line);

// The first column of line where search begins as shown text (not inside a
// link target or a global's quoted name), ignoring case; -1 when none.
int find_search_text(const char* line, const char* search);
