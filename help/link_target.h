// Module MISCHELP: link targets, written [FILE^][CHAPTER][%SEARCH].
#pragma once

// file gets help_path_size bytes, chapter and search help_line_size each.
// A file part is completed from help_file: its drive and folder when it
// names neither, its base name and its extension when it lacks them. A
// missing file or chapter is the default one; search is empty without "%".
void split_hypertext_link(const char* link, char* file, char* chapter, char* search, const char* default_file,
                          const char* default_chapter);
