// Random bytes as ARV.CFG, read from memory. Only a first line that begins
// with "Default Printer Port: LPT" sets the port, to the digit after it when
// that is 2 or 3, else to 1; anything else leaves the port as it was.
#include <cstdint>
#include <cstring>

#include "app/main_screen.h"
#include "app/settings.h"
#include "platform/dos/file.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr char prefix[] = "Default Printer Port: LPT";
    constexpr std::size_t prefix_length = sizeof prefix - 1;
    const bool named = size >= prefix_length && std::memcmp(data, prefix, prefix_length) == 0;
    const int after = size > prefix_length ? data[prefix_length] : -1;
    const int untouched = 7;  // no port: shows that nothing was set
    printer_port = untouched;
    read_printer_port(dos::fmemopen(data, size, "rt"));
    if (!named)
        fuzz::require(printer_port == untouched, "a line that names no port set one");
    else
        fuzz::require(printer_port == (after == '2' ? 2 : after == '3' ? 3 : 1), "the port is not the one named");
    return 0;
}
