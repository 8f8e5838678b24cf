/*
 * Programs one radio and turns the outcome into a BatchRadio, from which the other functions make
 * the text line, the log's fields and the JSON object. program_radio loads the shared table,
 * writes it, and only after a completed write has verify_radio read the radio back. Both halves
 * report through the same outcome, so what the write left there is copied out before the read
 * begins.
 */
#include "cli/batch_radio.h"

#include <cstdio>
#include <vector>

#include "channel/option_settings.h"
#include "cli/finish.h"
#include "cli/report.h"
#include "cli/take_csv.h"
#include "platform/host/local_time.h"
#include "platform/pc/machine.h"
#include "radio/info_block.h"
#include "radio/radio_commands.h"

namespace cli {

namespace {

// "r03": the radio's number in its backup's name, two digits at least so
// that the names of a day's batch sort.
std::string backup_tag(int number)
{
    char tag[16];
    std::snprintf(tag, sizeof tag, "r%02d", number);
    return tag;
}

// Reads the restarted radio back and compares it with the table: "" when
// every channel and both settings agree, else why not.
std::string verify_radio(int number, const table_side& table)
{
    // The read gets a report of its own, with no backup asked for, since the write's report has
    // already dealt with that.
    RadioReport& report = use_batch_report("channels", false, "");
    message_context("radio " + std::to_string(number));
    read_all(report);
    if (!completed())
        return "verify: " + outcome.message;
    const std::vector<std::string> lines =
        table_differences(current_table("radio", max_channel, lcd_display, write_protect), table);
    // Every difference is said here, but the reason returned carries just their count and the
    // first one, to stay on one line of the log.
    for (const std::string& line : lines)
        say("radio " + std::to_string(number) + ": " + line);
    if (lines.empty())
        return "";
    return "verify found " + count_of(int(lines.size()), "difference", "differences") + ", the first " + lines.front();
}

// A member of the host's text, null where there is none.
void host_or_null(Json& json, const char* name, const std::string& text)
{
    if (text.empty()) {
        json_key(json, name);
        json_null(json);
    } else {
        json_host_member(json, name, text);
    }
}

}  // namespace

BatchRadio program_radio(int number, const table_side& table, const BatchChoices& choices)
{
    BatchRadio radio;
    radio.number = number;
    radio.time = pc::local_date_time();
    radio.port = choices.port;
    const std::uint64_t started_ns = pc::machine().clock->now_ns();

    // Put in again for each radio, because verifying the one before read that radio into the same
    // shared table and options.
    put_table(table);
    RadioReport& report = use_batch_report("channels", choices.keep_backups, backup_tag(number), table.name);
    message_context("radio " + std::to_string(number));
    write_all(report, choices.cycle);
    radio.capacity = outcome.capacity;
    radio.backup = outcome.backup;
    // A refusal is told apart before the general test for completion, so that it is not counted as
    // a failure.
    if (outcome.refused) {
        radio.result = BatchResult::refused;
        radio.reason = outcome.message;
    } else if (!completed()) {
        // result stays at failed, its initial value; only an empty answer from verify_radio below
        // turns it into written.
        radio.reason = outcome.message;
    } else {
        // Set before the check, so a radio that was written but did not verify still shows how
        // many channels went in.
        radio.channels = outcome.done;
        radio.reason = verify_radio(number, table);
        if (radio.reason.empty())
            radio.result = BatchResult::written;
    }
    // Rounded to the nearest tenth by adding half of one: 9,850,000,000 ns gives 99, shown as 9.9.
    // The time covers the verification as well as the write.
    radio.tenths = (pc::machine().clock->now_ns() - started_ns + 50'000'000) / 100'000'000;
    return radio;
}

std::string result_text(const BatchRadio& radio)
{
    switch (radio.result) {
    case BatchResult::written: return "written and verified";
    case BatchResult::refused: return "refused: " + radio.reason;
    case BatchResult::failed: break;
    }
    return "failed: " + radio.reason;
}

std::string radio_line(const BatchRadio& radio)
{
    std::string line = "radio " + std::to_string(radio.number) + ": ";
    if (radio.result == BatchResult::written)
        line += std::to_string(radio.channels) + " channels written and verified in " + seconds_text(radio) + " s";
    else if (radio.result == BatchResult::refused)
        line += result_text(radio);
    else
        line += "failed after " + seconds_text(radio) + " s: " + radio.reason;
    if (!radio.backup.empty())
        line += ", backup " + radio.backup;
    return line;
}

std::string seconds_text(const BatchRadio& radio)
{
    // 98 gives 9 and 8, so "9.8"; 5 gives "0.5".
    return std::to_string(radio.tenths / 10) + "." + std::to_string(radio.tenths % 10);
}

void json_batch_radio(Json& json, const BatchRadio& radio)
{
    // Indexed by BatchResult, so the order must stay that of the enum.
    static const char* const results[] = {"written", "refused", "failed"};
    json_begin_object(json);
    json_key(json, "radio");
    json_number(json, radio.number);
    json_host_member(json, "time", radio.time);
    json_host_member(json, "port", radio.port);
    json_key(json, "capacity");
    // A capacity of 0 means the radio did not tell it, which null says more plainly than a number
    // would.
    if (radio.capacity)
        json_number(json, radio.capacity);
    else
        json_null(json);
    json_member(json, "result", results[int(radio.result)]);
    host_or_null(json, "reason", radio.reason);
    json_key(json, "channels");
    json_number(json, radio.channels);
    json_key(json, "seconds");
    json_decimal(json, radio.tenths, 1);
    host_or_null(json, "backup", radio.backup);
    json_end_object(json);
}

}  // namespace cli
