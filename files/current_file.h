// Which host file a table file name stands for. The host tells apart names
// that differ only in letter case, DOS does not: a name is looked up in the
// spelling the user gave first, and the file found is remembered, so that a
// save goes back to that very file while filename shows the name upper-cased.
#pragma once
#include <string>

// The file a name the user gave stands for, as a DOS name in the host's own
// spelling: an existing file in the spelling given, else in another case; a
// new file upper-cased, as DOS names its files. The name itself when its
// drive does not exist.
std::string table_file_named(const char* given);

// Makes given, upper-cased, the current file name, standing for file.
void name_current_file(const char* given, const std::string& file);

// The host file filename stands for: the one loaded or saved last under
// that name; when filename was set otherwise, filename itself.
std::string current_file();
