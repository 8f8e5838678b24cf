// The channel table file: a four-line header with the two radio options,
// then one channel row per line for every channel in use.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos/file.h"

// The options of the header being read, held back until the whole file has
// been accepted: 1 or 2, as lcd_display and write_protect.
extern std::int16_t new_lcd_display;
extern std::int16_t new_write_protect;

// Reads and checks lines 1 to 4. On failure the stream is closed and the
// user told "File Is Not An ARV Type File".
int parse_header(dos::File* fp);
// Whether the last load, or the header parse_header read last, was refused
// as no table's header (a read error or a missing file does not count).
extern bool not_an_arv_file;

// Loads the file name, as the user gave it, into the table, all or nothing:
// on success name, upper-cased, and pattern become filename and filespec,
// the file read is the one a save writes, and the options are those of the
// file; on failure, after one message, the table is blank and the rest as it
// was. Returns 1 on success.
int load_table(const char* name, const char* pattern);
// The same from the stream fp, open at its start, which it closes; the
// table is blank already. name is as the user gave it, file the host file
// it stands for.
int load_table_from(dos::File* fp, const char* name, const std::string& file, const char* pattern);

// Writes the table to the current file. The old file stays as it was unless
// the new one is complete on disk; is_saved is set only then.
void save_it();

// The two halves of save_it. The output keeps the old file until
// write_table has completed it: null, after "Cannot Open File For Output",
// when it cannot be had. write_table writes, closes and sets is_saved, or
// says the file was not saved.
dos::File* open_table_output(const char* name);
void write_table(dos::File* fp);
// The table in the file's format into fp, which is closed: 1 when all of it
// reached the file. Shows nothing and leaves is_saved alone.
int print_table(dos::File* fp);

// Line 4 of every table file, written and compared character for character.
inline constexpr char table_title[] = "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS";
