/*
 * Holds the table that drives the command line: cli.cpp searches it by name, prints its texts as
 * help and checks the arguments against it before it calls the row's function. A row therefore
 * settles what its function can rely on: the number of operands is exact, and a required output
 * name is not empty. The count is taken from the table itself, so cli.cpp finds and lists a new
 * row as it stands.
 */
#include "cli/commands.h"

namespace cli {

// Values go by position, in the order of Command's fields. The options are bits: write takes 2 | 4
// = 6, so --strict, which is 8, is refused for it. A row with needs_output must also carry
// option_output, or the parser would demand an -o that it refuses. The operand count may be 0 to
// 2, the range the parser has wordings for. The help is printed as it stands and must end its own
// last line. uses_radio has the bus calibrated first unless --delay is given; convert and diff
// leave it false.
const Command commands[] = {
    {"info", "", "power the radio and show its capacity and settings",
     "Powers the radio as the Radio menu's Power does and prints its capacity, its LCD display and\n"
     "protect settings, and the information block byte by byte.\n",
     0, false, 0, true, run_info},
    {"read", "-o TABLE", "read every channel into a channel table file",
     "Reads all channels of the radio and writes them, with its two settings, to the channel table\n"
     "file TABLE, as F2 in chanprog saves a table. An old TABLE is replaced only by a complete file.\n",
     option_output, true, 0, true, run_read},
    {"write", "[--fast] [--no-backup] TABLE", "write a channel table file into the radio",
     "Loads the channel table file TABLE, refuses it when it holds a channel beyond the radio's\n"
     "capacity, keeps a backup of the radio's whole memory, writes every channel with each byte read\n"
     "back, and restarts the radio.\n"
     "  --fast       page writes and acknowledge polling instead of a 10 ms wait for every byte\n"
     "  --no-backup  write without keeping a backup first\n",
     option_fast | option_no_backup, false, 1, true, run_write},
    {"verify", "TABLE", "compare the radio with a channel table file",
     "Reads the radio and compares it with the channel table file TABLE: exit status 0 when they\n"
     "agree, 1 with one line on the standard output for every channel and setting that differs.\n",
     0, false, 1, true, run_verify},
    {"backup", "-o IMAGE", "save the radio's whole memory as a raw image",
     "Reads all 2048 bytes of the radio's EEPROM and writes them, address 0 first, to IMAGE.\n",
     option_output, true, 0, true, run_backup},
    {"restore", "[--fast] [--no-backup] IMAGE", "write a raw image over the radio's whole memory",
     "Writes the 2048-byte image IMAGE (as backup and the automatic backups make it) over the\n"
     "radio's whole EEPROM, every byte read back, after keeping a backup of what it holds now, and\n"
     "restarts the radio. An image of another size, or whose first byte is not A5h, is refused.\n"
     "  --fast       page writes and acknowledge polling instead of a 10 ms wait for every byte\n"
     "  --no-backup  write without keeping a backup first\n",
     option_fast | option_no_backup, false, 1, true, run_restore},
    {"selftest", "", "check the port, the writer and the cable step by step",
     "Checks that the port can be opened, that the SDA sense follows the port with the radio off,\n"
     "that the EEPROM acknowledges with the radio on, and that two reads of the information block\n"
     "agree; names the first fault it finds. It only reads: the radio is never written.\n",
     0, false, 0, true, run_selftest},
    {"convert", "[--strict] IN OUT", "turn a CHIRP CSV file into a channel table file, or back",
     "Of IN and OUT, the one whose name ends in .csv is a CSV file in CHIRP's layout, the other a\n"
     "channel table file. A CSV file becomes a table written as F2 in chanprog saves one; a row that\n"
     "cannot be a channel of this radio is skipped with a line saying why. A table becomes a CSV\n"
     "file with a row for every channel in use. An old OUT is replaced only by a complete file.\n"
     "  --strict     a skipped row is an error: nothing is written\n",
     option_strict, false, 2, false, run_convert},
    {"diff", "A B", "compare two channel table or CSV files",
     "Compares A and B, each a channel table file or, when its name ends in .csv, a CSV file in\n"
     "CHIRP's layout: exit status 0 when they hold the same channels, 1 with one line on the\n"
     "standard output for every channel that differs, is added or removed, and for each setting\n"
     "that differs when both are tables.\n",
     0, false, 2, false, run_diff},
};

// Counted here because the header declares the array without a size, and sizeof needs to see the
// rows.
const int command_count = int(sizeof commands / sizeof commands[0]);

}  // namespace cli
