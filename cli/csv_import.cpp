#include "cli/csv_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "channel/channel.h"
#include "channel/frequency.h"
#include "cli/chirp_layout.h"
#include "cli/text.h"
#include "platform/dos/file.h"

namespace cli {

namespace {

// Where each column stands in the header, -1 when it is not there.
using column_places = std::array<int, chirp_column_count>;

// The fields of one record by column; a missing column or field reads empty.
struct fields {
    const std::vector<std::string>& record;
    const column_places& place;

    std::string operator[](chirp_column column) const
    {
        const int i = place[column];
        return i >= 0 && std::size_t(i) < record.size() ? trimmed(record[std::size_t(i)]) : std::string();
    }
};

// A decimal number of at most 9 whole and `decimals` fraction digits,
// scaled to whole units of the last of them.
std::optional<std::uint64_t> decimal(std::string_view text, int decimals)
{
    std::uint64_t value = 0;
    int whole = 0, fraction = -1;
    for (const char c : text) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9' || (fraction < 0 ? ++whole > 9 : ++fraction > decimals))
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (whole == 0 && fraction <= 0)
        return std::nullopt;
    for (int i = std::max(fraction, 0); i < decimals; ++i)
        value *= 10;
    return value;
}

// Hz as whole MHz and the four fraction digits in 100 Hz.
unsigned whole_mhz(std::uint64_t hz)
{
    return unsigned(hz / 1000000);
}
unsigned fraction_digits(std::uint64_t hz)
{
    return unsigned(hz % 1000000 / 100);
}

// The tone number named in a tone column, or why there is none. A column
// the file lacks holds CHIRP's default tone.
std::string find_tone(const fields& f, chirp_column column, std::int16_t* tone)
{
    const std::string name(chirp_column_names[column]);
    if (f.place[column] >= 0 && f[column].empty())
        return "No " + name;
    const std::string given = f.place[column] < 0 ? std::string(chirp_default_tone) : f[column];
    const auto value = decimal(given, 6);
    if (!value)
        return "Bad " + name;
    for (int i = 0; i < tone_count; ++i)
        if (decimal(trimmed(tone_list[i]), 6) == value) {
            *tone = std::int16_t(i + 1);
            return {};
        }
    return name + " " + given + " Not One Of The " + std::to_string(tone_count) + " CTCSS Tones";
}

// A cross tone mode this radio has: a tone sent alone, or the same tone
// sent and heard.
std::string find_cross(const fields& f, std::int16_t* ctcss, std::int16_t* tone)
{
    const std::string cross = f[chirp_cross_mode];
    if (csv_is(cross, "Tone->")) {
        *ctcss = 2;
        return find_tone(f, chirp_r_tone_freq, tone);
    }
    if (csv_is(cross, "Tone->Tone")) {
        std::int16_t heard = 1;
        std::string fault = find_tone(f, chirp_r_tone_freq, tone);
        if (fault.empty())
            fault = find_tone(f, chirp_c_tone_freq, &heard);
        if (!fault.empty() || heard == *tone) {
            *ctcss = 3;
            return fault;
        }
    }
    return "Tone Cross Not Supported";
}

// The CTCSS mode and tone of a row, or why this radio cannot have them.
std::string find_ctcss(const fields& f, std::int16_t* ctcss, std::int16_t* tone)
{
    const std::string mode = f[chirp_tone];
    *ctcss = 1;
    *tone = 1;
    if (mode.empty())
        return {};
    if (csv_is(mode, "Tone")) {
        *ctcss = 2;
        return find_tone(f, chirp_r_tone_freq, tone);
    }
    if (csv_is(mode, "TSQL")) {
        *ctcss = 3;
        return find_tone(f, chirp_c_tone_freq, tone);
    }
    if (csv_is(mode, "Cross"))
        return find_cross(f, ctcss, tone);
    for (const char* other : {"DTCS", "TSQL-R", "DTCS-R"})
        if (csv_is(mode, other))
            return "Tone " + mode + " Not Supported";
    return "Bad Tone";
}

// Whether the radio, FM only, can work a row's Mode; CHIRP leaves it empty
// for a memory of no particular mode.
std::string check_mode(const fields& f)
{
    const std::string mode = f[chirp_mode];
    if (mode.empty() || csv_is(mode, "FM") || csv_is(mode, "NFM"))
        return {};
    return "Mode " + mode + " Not Supported";
}

// The shift direction of a row as the offset's sign, or why there is none.
std::string find_sign(const fields& f, char* sign)
{
    const std::string duplex = f[chirp_duplex];
    if (duplex.empty() || duplex == "+" || duplex == "-") {
        *sign = duplex.empty() ? ' ' : duplex[0];
        return {};
    }
    if (csv_is(duplex, "split") || csv_is(duplex, "off"))
        return "Duplex " + duplex + " Not Supported";
    return "Bad Duplex";
}

// Makes the row of the channel at location that a record describes, with
// the editor's checks; empty, or why it cannot be a channel.
std::string make_row(const fields& f, int location, char* row)
{
    if (std::string fault = check_mode(f); !fault.empty())
        return fault;
    const auto hz = decimal(f[chirp_frequency], 6);
    if (!hz)
        return "Bad Frequency";
    if (*hz % 100 != 0 || whole_mhz(*hz) > 999)
        return frequency_range_message;
    char typed[16], frequency[9];
    std::snprintf(typed, sizeof typed, "%3.3u.%4.4u", whole_mhz(*hz), fraction_digits(*hz));
    if (const char* fault = frequency_fault(typed, " 00.0000", frequency))
        return fault;

    char sign = ' ';
    if (std::string fault = find_sign(f, &sign); !fault.empty())
        return fault;
    // CHIRP leaves an offset in a simplex memory that it never uses.
    const auto offset_hz =
        sign == ' ' || f[chirp_offset].empty() ? std::optional<std::uint64_t>(0) : decimal(f[chirp_offset], 6);
    if (!offset_hz)
        return "Bad Offset";
    if (whole_mhz(*offset_hz) > 15)
        return offset_range_message;
    if (*offset_hz % 100 != 0)
        return combination_message;  // the transmit frequency is off the steps
    char offset[9];
    std::snprintf(typed, sizeof typed, "%c%2.2u.%4.4u", sign, whole_mhz(*offset_hz), fraction_digits(*offset_hz));
    if (const char* fault = offset_fault(frequency, typed, offset))
        return fault;

    std::int16_t ctcss, tone;
    if (std::string fault = find_ctcss(f, &ctcss, &tone); !fault.empty())
        return fault;
    merge_channel(row, location, frequency, step_select(frequency + 6), offset, step_select(offset + 6), ctcss, tone);
    return {};
}

bool is_empty(const std::vector<std::string>& record)
{
    for (const std::string& field : record)
        if (!trimmed_view(field).empty())
            return false;
    return true;
}

}  // namespace

csv_import_result import_csv(csv_reader& reader)
{
    csv_import_result result;
    auto fail = [&](std::string fault) {
        new_channel_list();
        result.fault = std::move(fault);
        return result;
    };
    new_channel_list();

    std::vector<std::string> header;
    std::string fault;
    switch (csv_next(reader, header, fault)) {
    case csv_status::fault: return fail(fault);
    case csv_status::end: return fail(csv_line_message(reader.line_number + 1, "no header line"));
    case csv_status::record: break;
    }
    column_places place;
    for (int c = 0; c < chirp_column_count; ++c)
        place[std::size_t(c)] = csv_column(header, chirp_column_names[c]);
    // CHIRP reads one tone column as both when the file has only one.
    for (const auto& [one, other] :
         {std::pair(chirp_r_tone_freq, chirp_c_tone_freq), std::pair(chirp_c_tone_freq, chirp_r_tone_freq)})
        if (place[one] < 0)
            place[one] = place[other];
    for (const chirp_column required : {chirp_location, chirp_frequency})
        if (place[required] < 0)
            return fail(
                csv_line_message(reader.line_number, "no " + std::string(chirp_column_names[required]) + " column"));

    std::array<int, channel_count> first_line{};  // 0: Location not yet given
    std::vector<std::string> record;
    for (;;) {
        switch (csv_next(reader, record, fault)) {
        case csv_status::fault: return fail(fault);
        case csv_status::end: return result;
        case csv_status::record: break;
        }
        if (is_empty(record))
            continue;
        const fields f{record, place};
        const std::string location = f[chirp_location];
        const auto number = decimal(location, 0);
        std::string reason;
        if (!number)
            reason = "Bad Location";
        else if (*number >= channel_count)
            reason = "Location Greater Than " + std::to_string(channel_count - 1);
        else if (int& first = first_line[*number]; first != 0)
            reason = "Location Given Twice; First On Line " + std::to_string(first);
        else {
            first = reader.line_number;
            char row[channel_row_length + 1];
            reason = make_row(f, int(*number), row);
            if (reason.empty()) {
                char* stored = new_channel_row("CSV", __LINE__);
                std::memcpy(stored, row, sizeof row);
                std::free(channel_list[*number]);
                channel_list[*number] = stored;
                continue;
            }
        }
        const std::string named = location.empty() ? "Location" : "Location " + location;
        result.skipped.push_back(csv_line_message(reader.line_number, named + " skipped: " + reason));
    }
}

csv_import_result import_csv_file(const char* name)
{
    dos::File* fp = dos::fopen(name, "rb");
    if (!fp) {
        new_channel_list();
        return {"File Not Found or Cannot Open File", {}};
    }
    csv_reader reader{[fp](char* buffer, std::size_t size) -> long {
        const std::size_t n = dos::fread(buffer, 1, size, fp);
        return n == 0 && dos::ferror(fp) ? -1 : long(n);
    }};
    csv_import_result result = import_csv(reader);
    dos::fclose(fp);
    return result;
}

}  // namespace cli
