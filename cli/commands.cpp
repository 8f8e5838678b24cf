/*
 * Holds the table that drives the whole command line, one row for each subcommand, its values in
 * the order of Command's members. The parser finds a row by its name, tests options by bit mask,
 * and checks the operand count and the need for -o against the row; the help printer takes its
 * texts from the same row. uses_radio decides whether the bus is calibrated before the function at
 * the end of the row is called. The rows appear in the general help in the order they have here.
 */
#include "cli/commands.h"

namespace cli {

// Each help fits 79 columns, so that an 80-column terminal shows it unwrapped.
const Command commands[] = {
    {"info", "[--json]", "power the radio and show its capacity and settings",
     "Powers the radio as the Radio menu's Power does and prints its capacity, its\n"
     "LCD display and protect settings, and the information block byte by byte.\n"
     "  --json       the answer as one JSON document (see chanprog-cli(1))\n",
     option_json, false, 0, true, run_info},
    {"read", "-o TABLE", "read every channel into a channel table file",
     "Reads all channels of the radio and writes them, with its two settings, to the\n"
     "channel table file TABLE, as F2 in chanprog saves a table. An old TABLE is\n"
     "replaced only by a complete file.\n",
     option_output, true, 0, true, run_read},
    {"write", "[--fast] [--no-backup] [--strict] TABLE", "write a channel table file into the radio",
     "Loads the channel table file TABLE, refuses it when it holds a channel beyond\n"
     "the radio's capacity, keeps a backup of the radio's whole memory, writes every\n"
     "channel with each byte read back, and restarts the radio. A TABLE whose name\n"
     "ends in .csv is a CHIRP CSV file, imported as convert does, with the start\n"
     "settings.\n"
     "  --fast       page writes and acknowledge polling instead of a 10 ms wait for\n"
     "               every byte\n"
     "  --no-backup  write without keeping a backup first\n"
     "  --strict     a skipped row of a CSV file is an error: nothing is written\n",
     option_fast | option_no_backup | option_strict, false, 1, true, run_write},
    {"verify", "[--strict] [--json] TABLE", "compare the radio with a channel table file",
     "Reads the radio and compares it with the channel table file TABLE: exit status\n"
     "0 when they agree, 1 with one line on the standard output for every channel and\n"
     "setting that differs. A TABLE whose name ends in .csv is a CHIRP CSV file,\n"
     "imported as convert does; it has only channels to compare.\n"
     "  --strict     a skipped row of a CSV file is an error: the radio is not read\n"
     "  --json       the answer as one JSON document (see chanprog-cli(1))\n",
     option_strict | option_json, false, 1, true, run_verify},
    {"backup", "-o IMAGE", "save the radio's whole memory as a raw image",
     "Reads all 2048 bytes of the radio's EEPROM and writes them, address 0 first, to\n"
     "IMAGE.\n",
     option_output, true, 0, true, run_backup},
    {"restore", "[--fast] [--no-backup] IMAGE", "write a raw image over the radio's whole memory",
     "Writes the 2048-byte image IMAGE (as backup and the automatic backups make it)\n"
     "over the radio's whole EEPROM, every byte read back, after keeping a backup of\n"
     "what it holds now, and restarts the radio. An image of another size, or whose\n"
     "first byte is not A5h, is refused.\n"
     "  --fast       page writes and acknowledge polling instead of a 10 ms wait for\n"
     "               every byte\n"
     "  --no-backup  write without keeping a backup first\n",
     option_fast | option_no_backup, false, 1, true, run_restore},
    {"selftest", "[--json]", "check the port, the writer and the cable step by step",
     "Checks that the port can be opened, that the SDA sense follows the port with\n"
     "the radio off, that the EEPROM acknowledges with the radio on, and that two\n"
     "reads of the information block agree; names the first fault it finds. It only\n"
     "reads: the radio is never written.\n"
     "  --json       the answer as one JSON document (see chanprog-cli(1))\n",
     option_json, false, 0, true, run_selftest},
    {"convert", "[--strict] IN OUT", "turn a CHIRP CSV file into a channel table file, or back",
     "Of IN and OUT, the one whose name ends in .csv is a CSV file in CHIRP's layout,\n"
     "the other a channel table file. A CSV file becomes a table written as F2 in\n"
     "chanprog saves one; a row that cannot be a channel of this radio is skipped\n"
     "with a line saying why. A table becomes a CSV file with a row for every channel\n"
     "in use. An old OUT is replaced only by a complete file.\n"
     "  --strict     a skipped row is an error: nothing is written\n",
     option_strict, false, 2, false, run_convert},
    {"diff", "[--json] A B", "compare two channel table or CSV files",
     "Compares A and B, each a channel table file or, when its name ends in .csv, a\n"
     "CSV file in CHIRP's layout: exit status 0 when they hold the same channels, 1\n"
     "with one line on the standard output for every channel that differs, is added\n"
     "or removed, and for each setting that differs when both are tables.\n"
     "  --json       the answer as one JSON document (see chanprog-cli(1))\n",
     option_json, false, 2, false, run_diff},
    {"card", "[--strict] [--title TEXT] TABLE -o CARD", "print a card of a table's channels for the radio's user",
     "Writes a card of the channels in use of the channel table file TABLE (or a\n"
     "CHIRP CSV file, its name ending in .csv): number, receive and transmit\n"
     "frequency, offset, CTCSS mode and tone, with the table's two settings. A CARD\n"
     "ending in .html is one HTML page, two sheets of A4 or Letter for 200 channels;\n"
     "one ending in .txt plain text of 80 columns, pages of 60 lines parted by form\n"
     "feeds. An old CARD is replaced only by a complete file.\n"
     "  --title TEXT the club's or the customer's name at the top, at most 60\n"
     "               characters\n"
     "  --strict     a skipped row of a CSV file is an error: no card is written\n",
     option_output | option_title | option_strict, true, 1, false, run_card},
    {"batch", "[--slow] [--no-backup] [--strict] [--json] [--log F] TABLE", "write one table into radio after radio",
     "Loads and checks TABLE (a channel table file, or a CHIRP CSV file as write\n"
     "takes it) once, then asks for a radio at a time on the port: connect it and\n"
     "press Enter, or q and Enter to finish. Each radio is refused when it has too\n"
     "few channels for the table; else its memory is kept in a backup named with its\n"
     "number, it is written as write --fast writes, restarted, and read back to\n"
     "verify every channel and both settings. One line on the standard output tells\n"
     "each radio's result, a summary ends the batch: exit status 0 only when every\n"
     "radio was written and verified. Without a terminal on the standard input each\n"
     "of its lines is an Enter. Ctrl-C ends the batch after the radio under way.\n"
     "  --slow       a 10 ms wait for every byte instead of page writes\n"
     "  --no-backup  write without keeping a backup first\n"
     "  --strict     a skipped row of a CSV file is an error: no radio is written\n"
     "  --log F      add a CSV row for every radio to the file F: time, radio, port,\n"
     "               capacity, result, seconds, backup\n"
     "  --json       the radios and the summary as one JSON document at the end\n",
     option_slow | option_no_backup | option_strict | option_log | option_json, false, 1, true, run_batch},
};

// Taken from the array's size, so a new row is counted without a change here: the loops that
// search and list the table run from 0 to command_count - 1. It has to be worked out in this file,
// since the header declares commands without a bound and sizeof cannot be used on it elsewhere.
// Both are const, which would keep them private to this file if the header's extern declarations
// did not come first. A row that needs an output must also have option_output in its mask, or -o
// would be refused and then asked for. Masks add up as bits: write has 2 + 4 + 8 = 14.
const int command_count = int(sizeof commands / sizeof commands[0]);

}  // namespace cli
