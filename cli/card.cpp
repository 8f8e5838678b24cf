/*
 * Makes a card file from a table file. run_card checks the output name, the title and the two
 * paths before it reads the table, so a wrong command line ends without touching channel_list.
 * take_table then fills the shared table, channels_for_card gathers its rows in use, and the text
 * built by card_html or card_text goes to write_card. Each failure returns before the next step.
 */
#include "cli/card.h"

#include <string>

#include "channel/channel.h"
#include "channel/option_settings.h"
#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/report.h"
#include "cli/take_csv.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/safe_save.h"
#include "platform/host/escape.h"

namespace cli {

namespace {

// "" for a title the card can show, else what is wrong with it: one line
// of printable UTF-8 that fits the text card's top line.
std::string title_fault(const std::string& title)
{
    int characters = 0;
    for (std::size_t i = 0; i < title.size(); ++characters) {
        const auto byte = static_cast<unsigned char>(title[i]);
        // Printable ASCII is one byte; for anything else character_length gives the bytes to skip,
        // and 0 rejects the title. Control characters such as a newline take that second path.
        std::size_t length = byte >= 0x20 && byte < 0x7F ? 1 : pc::character_length(std::string_view(title).substr(i));
        if (length == 0)
            return "--title must be one line of printable text";
        i += length;
    }
    // Characters are counted, not bytes, so 60 two-byte letters pass. The limit leaves room in
    // card_text's 79 columns: 60 and the 11 of "page 1 of 4" leave 8 spaces between them.
    if (characters > card_title_length)
        return "--title has at most " + std::to_string(card_title_length) + " characters, not " +
               std::to_string(characters);
    return "";
}

bool write_card(const std::string& name, const std::string& text)
{
    dos::File* fp = dos::fopen_replacement(name.c_str(), "wt");
    if (!fp) {
        say(name + ": Cannot Open File For Output");
        return false;
    }
    const bool written = dos::fputs(text.c_str(), fp) >= 0;
    // The file is closed whether or not the text went in, and a failure of either one fails the
    // card.
    if (dos::fclose(fp) != 0 || !written) {
        say(name + ": Error Writing File; Not Saved");
        return false;
    }
    return true;
}

}  // namespace

std::vector<card_channel> channels_for_card()
{
    // Blank rows are skipped but the others keep their own numbers, so an entry's place in the
    // vector is not its channel number.
    std::vector<card_channel> channels;
    for (int n = 0; n < channel_count; ++n)
        if (!is_blank_channel(channel_list[n]))
            channels.push_back({n, values_of(channel_list[n])});
    return channels;
}

int run_card(const Args& args)
{
    use_text_report("channels", false);
    const std::string& name = args.operands[0];
    const std::string& out = args.output;
    const bool html = name_ends_in(out, ".html");
    if (!html && !name_ends_in(out, ".txt"))
        return usage_error("card",
                           "the card's name must end in .html (a page) or .txt (plain text), not '" + out + "'");
    if (const std::string fault = title_fault(args.title); !fault.empty())
        return usage_error("card", fault);
    // A card over its own table would lose the user's channels.
    if (dos::truename(out) == dos::truename(name))
        return usage_error("card", "the card would replace the table " + name + "; give it a name of its own");

    channel_card card{args.title, nullptr, nullptr, {}};
    if (!take_table(name, args.strict, out + " was not written"))
        return exit_failed;
    // For a CSV table both settings stay null, and the card then leaves them out instead of
    // showing whatever the options happen to hold.
    if (!is_csv_name(name)) {
        card.lcd_display = lcd_display == 1 ? "Channel" : "Frequency";
        card.protect = write_protect == 1 ? "Yes" : "No";
    }
    card.channels = channels_for_card();
    // Stops before write_card, so an existing card is not replaced by an empty one.
    if (card.channels.empty()) {
        say(name + " has no channel in use; " + out + " was not written");
        return exit_failed;
    }
    if (!write_card(out, html ? card_html(card) : card_text(card)))
        return exit_failed;
    say("card of " + count_of(int(card.channels.size()), "channel", "channels") + " from " + name + " written to " +
        out);
    return exit_ok;
}

}  // namespace cli
