/*
 * Turns the callbacks of a running radio command into text on the standard error and into the
 * shared outcome that the command reads afterwards. A use_ function readies the single TextReport
 * and clears outcome and the context; the radio command then calls begin, done, stop_asked and the
 * rest on it. Messages pass through say, which first ends a progress line still being redrawn.
 * Before a write, before_write takes the backup and begins the journal record, and can refuse the
 * write.
 */
#include "cli/report.h"

#include <cstdint>

#include "channel/channel.h"
#include "cli/text.h"
#include "platform/host/escape.h"
#include "platform/host/stop_signal.h"
#include "platform/pc/machine.h"
#include "radio/backup.h"
#include "radio/info_block.h"
#include "radio/journal.h"
#include "radio/report.h"

namespace cli {

Io io;
// Cleared by each use_text_report or use_batch_report, so a command's results have to be read
// before the next one is readied.
Outcome outcome;

namespace {

constexpr int bar_cells = 30;

// Put before the messages of fail only; say called directly does not show it.
std::string context;
std::string command;  // the title in lower case: "write"
std::uint64_t started_ns = 0;
bool line_open = false;  // a progress line waits for its end on the terminal
// The last tenth of the work printed when the standard error is no terminal.
int last_tenth = 0;

// Without this a message would run on behind the progress bar, whose line has no newline yet.
void end_line()
{
    if (line_open)
        std::fputc('\n', io.err);
    line_open = false;
}

// Minutes and seconds since begin. The minutes are not folded into hours: 75 seconds give 1:15,
// 3700 give 61:40.
std::string elapsed()
{
    const std::uint64_t seconds = (pc::machine().clock->now_ns() - started_ns) / 1'000'000'000u;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

struct TextReport final : RadioReport {
    void begin(const char* title) override;
    void status(const char* text) override;
    void unit(const char*, int) override {}
    void done(int i, int count) override;
    int stop_asked() override;
    // The commands say at their end how far a stopped one got (finish.cpp).
    void stopped(const char*) override {}
    void unfinished_write(const WriteRecord& left) override;
    void failed(const char* message) override { fail(message); }
    // The table is the command's own: nothing unsaved to lose.
    int replace_table() override { return 1; }
    void options_read() override {}
    void capacity_warning() override;
    int before_write() override;
    void end() override { end_line(); }

    bool keeps_backups = true;
    std::string written;
    bool stops_on_signal = true;
    std::string backup_tag;  // after the time in the backup's name
};

// Starts the clock and the tenths afresh, as the same object serves one command after another.
void TextReport::begin(const char* title)
{
    command.clear();
    for (const char* c = title; *c; ++c)
        command += char(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
    started_ns = pc::machine().clock->now_ns();
    last_tenth = 0;
    say(command + ": Initialization and Power Up ...");
}

void TextReport::status(const char* text)
{
    say(command + ": " + trimmed(text));
}

// i counts from 0 and names the unit just finished, so i + 1 are done; count must be above 0, as
// it divides. With 50 of 200 done, percent is 25 and the bar has 50 * 30 / 200 = 7 cells filled.
void TextReport::done(int i, int count)
{
    outcome.done = i + 1;
    outcome.count = count;
    const int percent = outcome.done * 100 / count;
    if (io.err_is_terminal) {
        const int filled = outcome.done * bar_cells / count;
        // The carriage return redraws the line in place; it stays open until end_line closes it.
        std::fprintf(io.err, "\r%s [%s%s] %d/%d %s %3d%% %s", command.c_str(), std::string(filled, '#').c_str(),
                     std::string(bar_cells - filled, '.').c_str(), outcome.done, count, outcome.units.c_str(), percent,
                     elapsed().c_str());
        // In a log file a line appears only when another tenth is reached: of 200 units, at 20, 40
        // and so on up to 200.
        line_open = true;
    } else if (outcome.done * 10 / count > last_tenth) {
        last_tenth = outcome.done * 10 / count;
        std::fprintf(io.err, "%s: %d/%d %s, %d%%, %s elapsed\n", command.c_str(), outcome.done, count,
                     outcome.units.c_str(), percent, elapsed().c_str());
    }
    std::fflush(io.err);
}

// Once set, stopped stays set until the next command is readied, so later calls give the same
// answer. With stops_on_signal false a signal is not looked at here.
int TextReport::stop_asked()
{
    if (stops_on_signal && pc::stop_signalled())
        outcome.stopped = true;
    return outcome.stopped;
}

// Looks for the first row in use from max_channel on, to name it in the message. Rows count from
// 0, so with 100 channels the search starts at row 100, the first one beyond them.
void TextReport::capacity_warning()
{
    int beyond = max_channel;
    while (beyond < channel_count && is_blank_channel(channel_list[beyond]))
        ++beyond;
    char detail[96];
    std::snprintf(detail, sizeof detail, "the table holds channel %03d, and this radio has %d channels", beyond,
                  int(max_channel));
    say("You are attempting to program a channel that exceeds the maximum channel capacity of your radio.");
    say(std::string(detail) + "; nothing was written");
    // Set here and not through fail, because the text has been said above and outcome keeps only
    // the detail.
    outcome.failed = outcome.refused = true;
    outcome.capacity = max_channel;
    outcome.message = detail;
}

// Said before the command goes on, which it does: a read shows what the
// radio holds now, and a write or restore mends it.
void TextReport::unfinished_write(const WriteRecord& left)
{
    // The time and the table are left out of the sentence when the record has none.
    say("the last write to this radio (" + left.radio + ") did not finish" +
        (left.time.empty() ? "" : ": it began " + left.time) + (left.table.empty() ? "" : ", writing " + left.table) +
        "; a channel may hold neither its old nor its new contents");
    if (left.backup.empty())
        say("no backup of its old contents was kept; write the table again to mend it");
    else
        say("its old contents are in " + left.backup + "; 'chanprog-cli restore " + left.backup +
            "' puts them back, or write the table again");
}

// Returns 1 to let the write go on and 0 to hold it back. The order matters: the backup must be
// read while the old contents are still there, and the journal record takes the backup's name, so
// it comes after.
int TextReport::before_write()
{
    // Kept first, so that the capacity is known even when the write is then refused.
    outcome.capacity = max_channel;
    if (stop_asked())
        return 0;
    if (!keeps_backups) {
        say("no backup kept (--no-backup)");
    } else {
        std::uint8_t image[eeprom_bytes];
        if (!read_eeprom(image)) {
            fail("The Unit is Not Responding");
            return 0;
        }
        std::string error;
        outcome.backup = save_backup(image, error, backup_tag);
        // An empty name means that no backup was saved, and error then holds the reason. The write
        // is refused, since nothing could bring the old contents back.
        if (outcome.backup.empty()) {
            fail(error.c_str());
            say("nothing was written; --no-backup writes without a backup");
            return 0;
        }
        say("backup of the radio as it was: " + outcome.backup);
    }
    // Asked again because a signal may have come while the EEPROM was read; this is the last
    // chance before the record is begun.
    if (stop_asked())
        return 0;
    if (!begin_record(written, outcome.backup, *this)) {
        say("nothing was written: a write cut short without its journal would leave the radio torn unseen");
        return 0;
    }
    return 1;
}

// One static report serves every command, so a reference from an earlier call is the same object
// with the new settings. Clearing outcome and context keeps an earlier command's results and file
// name out of this one's messages.
RadioReport& ready_report(const char* units, bool keep_backups, const std::string& backup_tag, bool stops_on_signal,
                          const std::string& written)
{
    static TextReport report;
    report.keeps_backups = keep_backups;
    report.backup_tag = backup_tag;
    report.stops_on_signal = stops_on_signal;
    report.written = written;
    context.clear();
    outcome = Outcome{};
    outcome.units = units;
    return report;
}

}  // namespace

RadioReport& use_text_report(const char* units, bool keep_backups, const std::string& written)
{
    return ready_report(units, keep_backups, "", true, written);
}

RadioReport& use_batch_report(const char* units, bool keep_backups, const std::string& backup_tag,
                              const std::string& written)
{
    return ready_report(units, keep_backups, backup_tag, false, written);
}

// The message is copied into outcome without the context, which only the printed line carries.
void fail(const char* message)
{
    outcome.message = message;
    outcome.failed = true;
    say(context.empty() ? outcome.message : context + ": " + outcome.message);
}

void message_context(const std::string& about)
{
    context = about;
}

// An error of 0 is success and says nothing.
bool reported(const file_outcome& file)
{
    if (file.error)
        fail(outcome_text(file).c_str());
    return !file.error;
}

// Flushed at once, so that messages keep their order with the progress.
void say(const std::string& text)
{
    end_line();
    std::fprintf(io.err, "chanprog-cli: %s\n", pc::escaped(text).c_str());
    std::fflush(io.err);
}

}  // namespace cli
