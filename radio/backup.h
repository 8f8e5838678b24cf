// Copies of the radio's whole EEPROM, as raw 2048-byte images, address 0 first.
#pragma once
#include <cstdint>
#include <string>

constexpr int eeprom_bytes = 2048;

// Reads all of it a 16-byte page at a time, each tried twice. 1 on
// success, 0 at a page that failed twice; no message.
int read_eeprom(std::uint8_t* image);

// Writes image to the file named (a DOS name), which is replaced only by a
// complete one.
enum class ImageWrite { written, not_opened, not_written };
ImageWrite write_image_file(const char* name, const std::uint8_t* image);
// Reads up to room bytes of the file named into image: the count read, or
// -1 when it cannot be opened.
int read_image_file(const char* name, std::uint8_t* image, int room);

// $XDG_DATA_HOME/chanprog/backups, else ~/.local/share/chanprog/backups;
// empty when neither can be named.
std::string backup_folder();
// Why the user's data folder, which holds the backups and the write
// journal, cannot be named, for a message ending "No Folder For ...: ".
std::string no_data_folder_reason();

// Keeps image in folder as stamp.bin, or the first of stamp-2.bin,
// stamp-3.bin ... that no file has, complete or not at all. A name is only
// made, never replaced, so backups kept at once by two programs never share
// one. Its path, or empty with the reason in error.
std::string keep_new_image(const std::string& folder, const std::string& stamp, const std::uint8_t* image,
                           std::string& error);

// Keeps image in the backup folder, made when missing, by keep_new_image
// as YYYYMMDD-HHMMSS.bin after the local time, or YYYYMMDD-HHMMSS-tag.bin
// with a tag (a radio's number in a batch).
std::string save_backup(const std::uint8_t* image, std::string& error, const std::string& tag = "");
