// The radio's EEPROM kept as a raw 2048-byte image file, address 0 first.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/sim/eeprom_24c16.h"

namespace pc::sim {

using Image = std::array<std::uint8_t, eeprom_size>;

// A radio as it leaves the factory: information block with check byte A5h,
// write protection off, the display showing frequencies and the capacity code
// of 10, 50 or 200 channels; every channel empty.
Image blank_radio(int channels);

// The image behind one radio, open while a command runs.
struct ImageFile {
    std::string path;
    int fd = -1;
};

// Why bytes, all that path holds, are no radio image: not 2048 of them, or
// no check byte A5h first. "" when they are one.
std::string check_image_bytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Opens the image and loads it into `memory`; a missing file is first made as
// a blank radio of `channels`. A file that is not a 2048-byte radio image,
// or that has no write permission at all, is refused and left as it is. Returns "" or a message for the error panel.
std::string open_image(ImageFile& image, int channels, Image& memory);
// Stores bytes the radio has written; false when the file refused them.
bool save_image(const ImageFile& image, std::uint16_t address, const std::uint8_t* bytes, std::size_t count);
void close_image(ImageFile& image);

// Where `sim:` without a path keeps its image: in the user's data folder,
// else (no HOME) in the current folder; empty when HOME is set but not an
// absolute path (home_fault says so).
std::string default_image_path();

}  // namespace pc::sim
