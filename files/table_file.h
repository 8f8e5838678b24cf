// The channel table file: a four-line header with the two radio options,
// then one channel row per line for every channel in use.
#pragma once
#include <cstdint>
#include <string>

#include "files/file_outcome.h"
#include "platform/dos/file.h"

// The options of the header being read, held back until the whole file has
// been accepted: 1 or 2, as lcd_display and write_protect.
extern std::int16_t new_lcd_display;
extern std::int16_t new_write_protect;

// Reads and checks lines 1 to 4. On failure the stream is closed and the
// outcome says "File Is Not An ARV Type File", or "Error Reading File".
file_outcome parse_header(dos::File* fp);
// Whether the last load, or the header parse_header read last, was refused
// as no table's header (a read error or a missing file does not count).
extern bool not_an_arv_file;

// Reads the file name, as the user gave it, into the table, all or nothing:
// on success name, upper-cased, and pattern become filename and filespec,
// the file read is the one a save writes, and the options are those of the
// file; on failure, with the one message to tell, the table is blank and
// the rest as it was.
file_outcome read_table_file(const char* name, const char* pattern);
// The same from the stream fp, open at its start, which it closes; the
// table is blank already. name is as the user gave it, file the host file
// it stands for.
file_outcome read_table_stream(dos::File* fp, const char* name, const std::string& file, const char* pattern);

// The output of a table file into *fp; it keeps the old file until
// write_table_file has completed it. "Cannot Open File For Output" when it
// cannot be had. write_table_file writes, closes and sets is_saved, or says
// the file was not saved.
file_outcome create_table_file(const char* name, dos::File** fp);
file_outcome write_table_file(dos::File* fp);
// The table in the file's format into fp, which is closed: 1 when all of it
// reached the file. Leaves is_saved alone.
int print_table(dos::File* fp);

// Line 4 of every table file, written and compared character for character.
inline constexpr char table_title[] = "Channel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS";
