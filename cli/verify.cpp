#include "cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/channel_text.h"
#include "cli/finish.h"
#include "cli/report.h"
#include "files/file.h"
#include "files/table_file.h"
#include "radio/info_block.h"
#include "radio/radio_commands.h"

namespace cli {

namespace {

const char* display_word(int lcd)
{
    return lcd == 1 ? "Channel" : "Frequency";
}

const char* protect_word(int protect)
{
    return protect == 1 ? "Yes" : "No";
}

}  // namespace

int run_verify(const Args& args)
{
    use_text_report("channels", false);
    const std::string& name = args.operands[0];
    message_context(name);
    if (!load_table(name.c_str(), filespec))
        return exit_failed;
    const std::vector<std::string> table(channel_list, channel_list + channel_count);
    const int table_display = lcd_display, table_protect = write_protect;

    message_context("verify");
    read_all();
    if (!completed())
        return exit_failed;

    int differences = 0;
    auto differ = [&](const std::string& line) {
        std::fprintf(io.out, "%s\n", line.c_str());
        ++differences;
    };
    for (int i = 0; i < channel_count; ++i) {
        const char* radio = i < max_channel ? channel_list[i] : nullptr;
        const char* file = table[std::size_t(i)].c_str();
        if (radio ? table[std::size_t(i)] != radio : !is_blank_channel(file))
            differ(difference_line(i, "radio", radio, "table", file));
    }
    if (lcd_display != table_display)
        differ(std::string("LCD Display: radio ") + display_word(lcd_display) + ", table " +
               display_word(table_display));
    if (write_protect != table_protect)
        differ(std::string("Protect: radio ") + protect_word(write_protect) + ", table " +
               protect_word(table_protect));
    if (differences) {
        say(std::to_string(differences) + (differences == 1 ? " difference" : " differences") +
            " between the radio and " + name);
        return exit_failed;
    }
    say("the radio holds " + name + ": " + std::to_string(int(max_channel)) + " channels and both settings agree");
    return exit_ok;
}

}  // namespace cli
