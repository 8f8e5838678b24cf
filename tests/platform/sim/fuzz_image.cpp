// Random bytes as the whole content of a simulated radio's image file: they
// are a radio exactly when they are 2048 bytes with the check byte A5h
// first, and every refusal names the image.
#include <cstdint>
#include <string>

#include "platform/parport/parport.h"
#include "platform/sim/radio_image.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/radio/r.bin";
    const std::string fault = pc::sim::check_image_bytes(path, {data, size});
    const bool radio = size == pc::sim::eeprom_size && data[0] == 0xA5;
    fuzz::require(fault.empty() == radio, "a radio refused, or no radio taken");
    if (!radio)
        fuzz::require(fault.starts_with(pc::path_message("Radio Image ", path)),
                      "a refusal that does not name the image");
    return 0;
}
