#include "cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/batch_log.h"
#include "cli/batch_radio.h"
#include "cli/json.h"
#include "cli/report.h"
#include "cli/take_csv.h"
#include "cli/text.h"
#include "platform/host/escape.h"
#include "platform/host/line_input.h"
#include "platform/host/stop_signal.h"
#include "platform/host/stream.h"
#include "radio/link.h"

namespace cli {

namespace {

enum class Answer { next, finish, stopped };

// Asks for radio number and waits for its Enter. On a terminal only an
// empty line is an Enter, so that a word typed by mistake writes nothing;
// from a pipe or a foot switch every line is one.
Answer wait_for_radio(int number)
{
    const bool terminal = pc::is_terminal(io.in);
    // On the terminal the answer follows on the prompt's line, and the
    // Enter typed ends it; a Ctrl-C or Ctrl-D leaves it to the program.
    const bool same_line = terminal && io.err_is_terminal;
    const std::string prompt = "Connect radio " + std::to_string(number) + " and press Enter (q to finish)";
    std::fputs((prompt + (same_line ? " " : "\n")).c_str(), io.err);
    std::fflush(io.err);
    for (;;) {
        std::string line;
        const pc::LineRead read = pc::read_line(io.in, line);
        if (read != pc::LineRead::line && same_line)
            std::fputc('\n', io.err);
        if (read != pc::LineRead::line)
            return read == pc::LineRead::end ? Answer::finish : Answer::stopped;
        const std::string answer = trimmed(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
        if (answer == "q" || answer == "Q")
            return Answer::finish;
        if (answer.empty() || !terminal)
            return Answer::next;
        std::fputs(("Enter writes radio " + std::to_string(number) + ", q and Enter finish: ").c_str(), io.err);
        std::fflush(io.err);
    }
}

struct Counts {
    int written = 0, failed = 0, refused = 0;
};

Counts counts_of(const std::vector<BatchRadio>& radios)
{
    Counts c;
    for (const BatchRadio& radio : radios)
        switch (radio.result) {
        case BatchResult::written: ++c.written; break;
        case BatchResult::failed: ++c.failed; break;
        case BatchResult::refused: ++c.refused; break;
        }
    return c;
}

std::string summary(const std::vector<BatchRadio>& radios, bool stopped)
{
    const Counts c = counts_of(radios);
    const std::string text = "batch: " + count_of(int(radios.size()), "radio", "radios") + ", " +
                             std::to_string(c.written) + " written and verified, " + std::to_string(c.failed) +
                             " failed, " + std::to_string(c.refused) + " refused";
    return stopped ? text + "; ended by a signal" : text;
}

void print_json(const std::string& table, const std::vector<BatchRadio>& radios, bool stopped)
{
    const Counts c = counts_of(radios);
    Json j;
    json_begin_object(j);
    json_host_member(j, "table", table);
    json_key(j, "radios");
    json_begin_array(j);
    for (const BatchRadio& radio : radios)
        json_batch_radio(j, radio);
    json_end_array(j);
    json_key(j, "written");
    json_number(j, c.written);
    json_key(j, "failed");
    json_number(j, c.failed);
    json_key(j, "refused");
    json_number(j, c.refused);
    json_key(j, "ended_by_signal");
    json_bool(j, stopped);
    json_end_object(j);
    json_print(j);
}

}  // namespace

int run_batch(const Args& args)
{
    use_text_report("channels", false);
    if (!take_table(args.operands[0], args.strict, "no radio was written"))
        return exit_failed;
    if (!args.log.empty() && !start_batch_log(args.log))
        return exit_failed;
    say(args.operands[0] + ": " + count_of(channels_in_use(), "channel", "channels") +
        " in use, for every radio of the batch");
    const table_side table = current_table("table", channel_count, lcd_display, write_protect);
    const BatchChoices choices{args.port, args.slow ? WriteCycle::byte : WriteCycle::page, !args.no_backup};

    // The answers come a byte at a time, so that a stop signal ends the wait.
    std::setvbuf(io.in, nullptr, _IONBF, 0);
    std::vector<BatchRadio> radios;
    bool stopped = false, logged = true;
    for (;;) {
        const int number = int(radios.size()) + 1;
        // Ctrl-C during the last radio ends the batch now that it is done.
        const Answer answer = pc::stop_signalled() ? Answer::stopped : wait_for_radio(number);
        if (answer != Answer::next) {
            stopped = answer == Answer::stopped;
            break;
        }
        // A real port's radio was changed by hand before the Enter; a
        // simulated writer that holds several takes its next one.
        if (number > 1)
            next_radio_on_port();
        radios.push_back(program_radio(number, table, choices));
        if (!args.json) {
            std::fprintf(io.out, "%s\n", pc::escaped(radio_line(radios.back())).c_str());
            std::fflush(io.out);
        }
        if (!args.log.empty() && !log_batch_radio(args.log, radios.back())) {
            logged = false;
            say("the batch ends here, as its log cannot be written");
            break;
        }
    }
    if (args.json)
        print_json(args.operands[0], radios, stopped);
    else
        std::fprintf(io.out, "%s\n", summary(radios, stopped).c_str());

    const bool all_written = logged && !radios.empty() && counts_of(radios).written == int(radios.size());
    return all_written ? exit_ok : exit_failed;
}

}  // namespace cli
