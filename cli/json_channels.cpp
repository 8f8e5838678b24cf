/*
 * Writes table rows, and the differences found between two tables, as values of a JSON document
 * the caller has under way. json_differences walks the list and hands both rows of a channel
 * difference to json_channel, which writes one object per row. Neither writes a key of its own
 * first, so inside an object the caller calls json_key before them.
 */
#include "cli/json_channels.h"

#include "channel/channel.h"
#include "cli/channel_values.h"

namespace cli {

void json_channel(Json& json, const char* row)
{
    json_begin_object(json);
    json_member(json, "state", !row ? "absent" : is_blank_channel(row) ? "blank" : "in use");
    // A null row must not reach values_of, so absent and blank channels end with their state
    // alone.
    if (row && !is_blank_channel(row)) {
        const channel_values v = values_of(row);
        json_key(json, "receive");
        json_decimal(json, v.receive, 4);
        json_key(json, "transmit");
        json_decimal(json, v.transmit, 4);
        json_key(json, "offset");
        json_decimal(json, v.offset, 4);
        json_member(json, "shift", v.shift == '-' ? "down" : v.shift == '+' ? "up" : "none");
        json_member(json, "ctcss", v.mode);
        json_key(json, "tone");
        // A tone of 0 means none and becomes null, so a row in use has the key either way; 885 is
        // written as 88.5.
        if (v.tone)
            json_decimal(json, v.tone, 1);
        else
            json_null(json);
    }
    json_end_object(json);
}

void json_differences(Json& json, const std::vector<table_difference>& found, const char* first_key,
                      const char* second_key)
{
    json_begin_array(json);
    for (const table_difference& d : found) {
        json_begin_object(json);
        // The setting pointer tells the two kinds apart: a setting carries two value texts, a
        // channel carries two rows that may be null.
        if (d.setting) {
            json_member(json, "setting", d.setting);
            json_member(json, first_key, d.first_value);
            json_member(json, second_key, d.second_value);
        } else {
            json_key(json, "channel");
            json_number(json, d.number);
            json_key(json, first_key);
            json_channel(json, d.first_row);
            json_key(json, second_key);
            json_channel(json, d.second_row);
        }
        json_end_object(json);
    }
    json_end_array(json);
}

}  // namespace cli
