// chanprog-cli's form of what the radio commands report: a progress line or
// lines on the standard error, messages as text, the stop signals as the
// request to stop, and a backup before every write.
#pragma once
#include <cstdio>
#include <string>

#include "files/file_outcome.h"
struct RadioReport;

namespace cli {

struct Io {
    std::FILE* in = stdin;         // answers to the batch's questions
    std::FILE* out = stdout;       // results
    std::FILE* err = stderr;       // progress and messages
    bool err_is_terminal = false;  // progress redraws one line there
};
extern Io io;

// What the last radio command came to, as its reports told it.
struct Outcome {
    bool failed = false;   // a message ended it
    bool refused = false;  // the capacity warning ended it, before anything was written
    bool stopped = false;  // a stop signal ended it after a unit
    int capacity = 0;      // the radio's channels, once it told them before a write
    int done = 0;          // units completed
    int count = 0;         // units it set out to do
    std::string units;     // what they are: "channels", "pages"
    std::string backup;    // the backup it kept, "" for none
    std::string message;   // the last message, "" for none
};
extern Outcome outcome;

// The text report, readied for one command: units names what the progress
// counts ("channels", "pages"); keep_backups makes every write keep a
// backup first; written names what a write writes, for its journal record.
// The table files' messages come as text too.
RadioReport& use_text_report(const char* units, bool keep_backups, const std::string& written = "");
// The same for one radio of a batch: its backup is named by the time and
// tag ("r03"), and a stop signal lets the command finish, as the batch
// ends only after the radio under way.
RadioReport& use_batch_report(const char* units, bool keep_backups, const std::string& backup_tag,
                              const std::string& written = "");
// A message that ends the command: said, and kept in outcome.
void fail(const char* message);

// "chanprog-cli: text" on the standard error, on a line of its own.
void say(const std::string& text);
// What the messages are about from now on: a file name, or the command.
// They show as "chanprog-cli: about: message".
void message_context(const std::string& about);
// Whether a table file operation succeeded; its message is told as the
// radio commands' are when it did not.
bool reported(const file_outcome& file);

}  // namespace cli
