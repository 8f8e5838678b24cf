// chanprog-cli: the radio from the command line, without a screen.
#pragma once

namespace cli {

// The program once the PC is booted: reads the arguments, fits the printer
// ports they name from the settings (fit_ports; tests fit their own),
// calibrates the bus and runs the subcommand. Returns the exit status.
int run_cli(int argc, const char* const* argv, bool fit_ports);

}  // namespace cli
