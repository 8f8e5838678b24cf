/*
 * Sets up the machine layer, whose clock the progress reports read, before run_cli gets the
 * arguments and supplies the exit status.
 */
#include <memory>

#include "cli/cli.h"
#include "cli/console.h"
#include "cli/report.h"
#include "platform/host/clock.h"
#include "platform/host/stream.h"
#include "platform/pc/machine.h"

int main(int argc, char** argv)
{
    pc::boot(std::make_unique<cli::TextConsole>(), std::make_unique<pc::HostClock>(), pc::Adapter::colour);
    cli::io.err_is_terminal = pc::is_terminal(stderr);
    return cli::run_cli(argc, argv, true);
}
