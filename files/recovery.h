// The channel table kept when the program is made to end (a hang-up,
// SIGTERM) with changes not saved, as an editor keeps its buffer.
#pragma once

// Writes a table that is neither saved nor blank with the table writer to
// filename + ".SAVE", beside the current file ("UNTITLED.SAVE" in the
// current folder), or to ".SAVE.1", ".SAVE.2" ... when that exists, and
// names the file on the standard error. Asks no one anything: a critical error fails the write.
void save_recovery_file();
