// What the radio commands tell their user while they run and what they ask
// them: the full-screen program's progress dialog, panels and confirmations
// (screens/screen_report.h), or chanprog-cli's text (cli/report.h). Every
// command and every step that can end one takes the report it tells.
#pragma once

struct WriteRecord;

struct RadioReport {
    // The command starts; "Initialization and Power Up ..." is its status.
    virtual void begin(const char* title) = 0;
    // A stage of the command, such as "       Resetting Radio ...       ".
    virtual void status(const char* text) = 0;
    // Before unit i (a channel, or a page of bytes): status is a format of i.
    virtual void unit(const char* status, int i) = 0;
    // Unit i (from 0) of count has succeeded.
    virtual void done(int i, int count) = 0;
    // Between units: 1 when the user asks to stop; the request is used up.
    virtual int stop_asked() = 0;
    // The command has stopped as the user asked: text, a format of the last
    // unit done, says how far it got.
    virtual void stopped(const char* text) = 0;
    // Before anything else on the radio: the last write to it did not
    // finish, and left is what its journal holds (radio/journal.h).
    virtual void unfinished_write(const WriteRecord& left) = 0;
    // The message that ends the command, such as "The Unit is Not Responding".
    virtual void failed(const char* message) = 0;
    // Before Read replaces the channel table: 1 to go on.
    virtual int replace_table() = 0;
    // Read has taken the radio's two settings into the options.
    virtual void options_read() = 0;
    // The table holds a channel beyond the radio's capacity.
    virtual void capacity_warning() = 0;
    // Inside the power-up, before the first byte is written: 1 to go on,
    // once the write's journal record is kept (begin_record), if it keeps one.
    virtual int before_write() = 0;
    // The command is over.
    virtual void end() = 0;

protected:
    ~RadioReport() = default;
};
