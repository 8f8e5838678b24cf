// The Radio menu's commands on the screen.
#pragma once

// Read: the radio's channels into the channel table, with the progress dialog.
void screen_read_all();
// Write: the channel table into the radio, a byte a write cycle, with the
// progress dialog; keep_backups as ScreenReport takes it.
void screen_write_all(bool keep_backups);
// Power: powers the radio up and shows how many channels it has.
void information();
