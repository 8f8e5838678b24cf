/*
 * Keeps one small text file per radio name while a write is under way, so that a file found later
 * tells of a write that did not finish. begin_record must succeed before the first byte goes out,
 * and end_record follows the verified write. The file name is a hash of the open radio's name, so
 * both calls need the same radio open. record_text and parse_record share the fields table, which
 * gives the field names and their order in the file.
 */
#include "radio/journal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/safe_save.h"
#include "platform/host/local_time.h"
#include "platform/host/xdg.h"
#include "platform/parport/parport.h"
#include "radio/backup.h"
#include "radio/link.h"
#include "radio/report.h"

namespace {

constexpr const char* heading = "chanprog write journal";

struct Field {
    const char* name;
    std::string WriteRecord::*value;
};

// A member of WriteRecord without an entry here is neither saved nor read back.
constexpr Field fields[] = {
    {"port", &WriteRecord::port},     {"radio", &WriteRecord::radio}, {"table", &WriteRecord::table},
    {"backup", &WriteRecord::backup}, {"time", &WriteRecord::time},
};

// FNV-1a: a radio name, which may be a long path, as a short file name.
std::uint64_t name_hash(const std::string& text)
{
    std::uint64_t hash = 0xCBF29CE484222325u;
    // The cast keeps bytes from 80h up from being sign-extended where char is signed, which would
    // change the hash and with it the file name.
    for (const char c : text)
        hash = (hash ^ std::uint8_t(c)) * 0x100000001B3u;
    return hash;
}

std::string read_text(const std::string& path)
{
    std::string text;
    dos::File* file = dos::fopen(dos::dos_name(path).c_str(), "r");
    if (!file)
        return text;
    char chunk[512];
    for (std::size_t n; (n = dos::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, n);
    dos::fclose(file);
    return text;
}

std::string open_record_path()
{
    const std::string folder = journal_folder();
    const std::string radio = open_radio_name();
    return folder.empty() || radio.empty() ? "" : record_path(folder, radio);
}

// The record kept at path, which is "" when the open port's radio has none.
std::optional<WriteRecord> record_at(const std::string& path)
{
    if (path.empty() || dos::access(dos::dos_name(path).c_str(), 0) != 0)
        return std::nullopt;
    // A record that cannot be read still says the write did not finish.
    const std::optional<WriteRecord> record = parse_record(read_text(path));
    // A file that did not open gives empty text, which has no heading. The record made here has an
    // empty backup, so begin_record then takes the new one.
    return record ? record : WriteRecord{open_port_name(), open_radio_name(), "", "", ""};
}

}  // namespace

std::string journal_folder()
{
    const std::string folder = pc::user_folder("XDG_DATA_HOME", ".local/share");
    return folder.empty() ? folder : folder + "/journal";
}

std::string record_path(const std::string& folder, const std::string& radio)
{
    // The name needs 27 bytes: 6 for the prefix, 16 hex digits, 4 for the extension and the ending
    // null.
    char name[32];
    std::snprintf(name, sizeof name, "radio-%016llx.txt", static_cast<unsigned long long>(name_hash(radio)));
    return folder + "/" + name;
}

std::string record_text(const WriteRecord& record)
{
    std::string text = std::string(heading) + "\n";
    for (const Field& f : fields) {
        // A name with a line break in it would make a field of its own.
        std::string value = record.*f.value;
        std::replace(value.begin(), value.end(), '\n', '?');
        std::replace(value.begin(), value.end(), '\r', '?');
        text += std::string(f.name) + ": " + value + "\n";
    }
    return text;
}

std::optional<WriteRecord> parse_record(const std::string& text)
{
    WriteRecord record;
    bool headed = false;
    for (std::size_t at = 0; at < text.size();) {
        // When the last line has no line feed, find gives npos and the minimum ends the line at
        // the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        // Read as the bytes on the disk, the lines end in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (at == 0)
            headed = line == heading;
        // In "port: LPT1" the value starts at 4 + 2 = 6. Lines that match no field are skipped,
        // and a repeated field keeps its last value.
        for (const Field& f : fields)
            if (line.rfind(std::string(f.name) + ": ", 0) == 0)
                record.*f.value = line.substr(std::string(f.name).size() + 2);
        at = end + 1;
    }
    if (!headed)
        return std::nullopt;
    return record;
}

std::optional<WriteRecord> left_record()
{
    return record_at(open_record_path());
}

int begin_record(const std::string& table, const std::string& backup, RadioReport& report)
{
    const std::string folder = journal_folder();
    if (folder.empty()) {
        report.failed(("No Folder For The Write Journal: " + no_data_folder_reason()).c_str());
        return 0;
    }
    const std::string radio = open_radio_name();
    if (radio.empty()) {
        report.failed(("The Radio On " + open_port_name() + " Has No Name For The Write Journal").c_str());
        return 0;
    }
    const std::string path = record_path(folder, radio);
    const std::optional<WriteRecord> left = record_at(path);
    // Say a write with backup A is cut short, and the next attempt saves the half-written radio as
    // B: the record keeps A. This is why the old record is read before its file is opened for
    // replacement.
    const WriteRecord record{open_port_name(), radio, table, left && !left->backup.empty() ? left->backup : backup,
                             pc::local_time_stamp()};
    const std::string text = record_text(record);
    dos::File* file = pc::make_user_folder(folder) ? dos::fopen_replacement(dos::dos_name(path).c_str(), "w") : nullptr;
    const bool written = file && dos::fputs(text.c_str(), file) >= 0;
    // The close is tested before written so that the file is closed even when fputs failed.
    if (!file || dos::fclose(file) != 0 || !written) {
        report.failed(pc::path_message("Cannot Write The Write Journal ", path).c_str());
        return 0;
    }
    return 1;
}

void end_record()
{
    const std::string path = open_record_path();
    // Without a folder or a radio name begin_record refuses to start, so there is no record to
    // remove.
    if (!path.empty())
        dos::remove(dos::dos_name(path).c_str());
}
