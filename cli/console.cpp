/*
 * Sends plain text to the error stream, and ends the program with a message when a key is awaited.
 */
#include "cli/console.h"

#include <cstdio>

#include "cli/report.h"
#include "platform/pc/machine.h"

namespace cli {

void TextConsole::fetch_keys(std::deque<std::uint16_t>&, bool wait)
{
    if (!wait)
        return;
    say("a screen waits for a key, and there is no screen; stopped");
    pc::halt(1);
}

void TextConsole::write_text(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), io.err);
}

}  // namespace cli
