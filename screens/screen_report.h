// The full-screen program's report of a radio command: the progress dialog,
// a key to stop, the error panel, the unsaved-table confirmation and the
// capacity warning window. One report lives for one command.
#pragma once
#include <string>

#include "radio/report.h"
#include "tui/dialog.h"

struct ScreenReport : RadioReport {
    // keeps_backups (chanprog's way): Write keeps a backup of the whole
    // EEPROM before it writes (radio/backup.h), quietly, as the screen has
    // no place for it; only a write the user stops names it. It keeps the
    // write's journal record too (radio/journal.h), and refuses to write
    // when it cannot.
    explicit ScreenReport(bool keep) : keeps_backups(keep) {}

    void begin(const char* title) override;
    void status(const char* text) override;
    void unit(const char* status, int i) override;
    void done(int i, int count) override;
    int stop_asked() override;
    void stopped(const char* text) override;
    void unfinished_write(const WriteRecord& left) override;
    void failed(const char* message) override;
    int replace_table() override;
    void options_read() override;
    void capacity_warning() override;
    int before_write() override;
    void end() override;

private:
    void tell_stopped() const;

    bool keeps_backups;
    Dialog panel = nullptr;
    int last_done = -1;               // the last unit that succeeded
    const char* stop_text = nullptr;  // how far a stopped command got, a format of last_done
    std::string backup;               // the radio as it was, kept by this command
};
