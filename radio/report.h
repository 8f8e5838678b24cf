// What the radio commands tell their user while they run: the full-screen
// program's progress dialog and capacity warning, or a program's own form of
// them. A failure that ends a command goes to the error panel, which a
// program without a screen turns into text (tui/stdpanel/error.h).
#pragma once

struct RadioReport {
    // The command starts; "Initialization and Power Up ..." is its status.
    void (*begin)(const char* title);
    // A stage of the command, such as "       Resetting Radio ...       ".
    void (*status)(const char* text);
    // Before unit i (a channel, or a run of bytes): status is a format of i.
    void (*unit)(const char* status, int i);
    // Unit i (from 0) of count has succeeded.
    void (*done)(int i, int count);
    // Between units: 1 when the user asks to stop; the request is used up.
    int (*stop_asked)();
    // The command has stopped as the user asked: text, a format of the last
    // unit done, says how far it got.
    void (*stopped)(const char* text);
    // The table holds a channel beyond the radio's capacity.
    void (*capacity_warning)();
    // Inside the power-up, before the first byte is written: 1 to go on.
    int (*before_write)();
    // The command is over.
    void (*end)();
};

// The full-screen program's: the progress dialog, a key to stop, the
// capacity warning window.
extern const RadioReport screen_report;
// What the commands report through: screen_report unless a program puts its own.
extern const RadioReport* radio_report;

// chanprog sets it: screen_report's Write then keeps a backup of the whole
// EEPROM before it writes (radio/backup.h), quietly, as the screen has no
// place for it; only a write the user stops names it.
extern int screen_keeps_backups;
