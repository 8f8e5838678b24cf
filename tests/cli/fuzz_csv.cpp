// Random bytes as a CHIRP CSV file. The reader must never crash; a fault
// leaves the blank table, a successful import only canonical rows, and the export of what was imported reads back to
// the same table with nothing skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "cli/csv_export.h"
#include "cli/csv_import.h"
#include "tests/cli/csv_reader.h"
#include "tests/support/fuzz_checks.h"

using namespace cli;
using fuzz::is_canonical;
using fuzz::require;

namespace {

std::vector<std::string> table()
{
    return {channel_list, channel_list + channel_count};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    csv_reader reader = cli_test::reader_of(text, 4096);
    const csv_import_result r = import_csv(reader);

    require(r.fault.empty() || r.fault.starts_with("line "), "a fault without its line");
    for (const std::string& line : r.skipped)
        require(line.starts_with("line ") && line.find(" skipped: ") != std::string::npos, "a skip without its line");
    if (!r.fault.empty()) {
        require(is_blank_channel_list() == 1, "a fault left channels");
        return 0;
    }
    for (int n = 0; n < channel_count; ++n)
        require(is_canonical(channel_list[n], n), "a stored row is not canonical");

    const std::vector<std::string> imported = table();
    csv_reader again = cli_test::reader_of(export_csv());
    const csv_import_result back = import_csv(again);
    require(back.fault.empty() && back.skipped.empty(), "the export of an import does not read back");
    require(table() == imported, "the export of an import reads back to another table");
    return 0;
}
