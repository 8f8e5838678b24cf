/*
 * Checks the terminal and the environment settings, then starts the machine on a terminal console
 * and the host clock. boot_host gets the colour count from require_terminal and lets the two
 * choosers interpret the settings. A fault found on the way ends the process through refuse before
 * the console is built.
 */
#include "platform/term/boot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "platform/host/clock.h"
#include "platform/host/escape.h"
#include "platform/term/caps.h"
#include "platform/term/console.h"

namespace pc {

namespace {

[[noreturn]] void refuse(const std::string& message)
{
    // Messages can quote TERM or a setting from the environment, so the text passes through
    // escaped before it reaches the terminal.
    std::fprintf(stderr, "chanprog: %s\n", escaped(message).c_str());
    std::exit(1);
}

// Returns the terminal's colours.
int require_terminal()
{
    // Both directions are needed, so redirecting either one is enough to be refused.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        refuse("standard input and output must be a terminal");
    const char* type = std::getenv("TERM");
    if (!type || !*type)
        refuse("TERM is not set; set it to the type of your terminal, such as xterm");
    const term::TerminalCaps caps = term::read_caps(STDOUT_FILENO);
    // Tested before addressable, so that an unknown type is reported as unknown and not as lacking
    // cursor control.
    if (!caps.known)
        refuse(std::string("the terminal type \"") + type +
               "\" is not known here; set TERM to a known type, such as xterm");
    if (!caps.addressable)
        refuse(std::string("the terminal type \"") + type +
               "\" cannot place the cursor; a full-screen terminal is needed");
    return caps.colours;
}

}  // namespace

AdapterChoice choose_adapter(const char* setting, int colours)
{
    const std::string_view s = setting ? setting : "";
    // An unset and an empty setting both leave the choice to the terminal: 8 colours or more give
    // colour, fewer give mono.
    if (s.empty())
        return {colours >= 8 ? Adapter::colour : Adapter::mono, ""};
    if (s == "mono")
        return {Adapter::mono, ""};
    if (s == "colour" || s == "color")
        return {Adapter::colour, ""};
    // The error is returned, not printed, so the caller decides what to do. The adapter beside it
    // is only a filler that boot_host does not use.
    return {Adapter::colour, "CHANPROG_ADAPTER must be mono or colour, not \"" + std::string(s) + "\""};
}

MouseChoice choose_mouse(const char* setting)
{
    const std::string_view s = setting ? setting : "";
    if (s.empty() || s == "on")
        return {true, ""};
    if (s == "off")
        return {false, ""};
    return {true, "CHANPROG_MOUSE must be on or off, not \"" + std::string(s) + "\""};
}

void boot_host()
{
    const int colours = require_terminal();
    const AdapterChoice choice = choose_adapter(std::getenv("CHANPROG_ADAPTER"), colours);
    if (!choice.error.empty())
        refuse(choice.error);
    const MouseChoice mouse = choose_mouse(std::getenv("CHANPROG_MOUSE"));
    if (!mouse.error.empty())
        refuse(mouse.error);
    // machine() is used only after boot has been given the console and clock.
    boot(std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, mouse.mouse), std::make_unique<HostClock>(),
         choice.adapter);
    // The console turns the reports on as it takes the screen, before the
    // program first looks for a click.
    machine().mouse_present = mouse.mouse;
}

}  // namespace pc
