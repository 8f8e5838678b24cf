// Channels and table differences in the JSON answers of verify and diff.
#pragma once
#include <vector>

#include "cli/json.h"
#include "cli/table_diff.h"

namespace cli {

// {"state": "in use", "receive": 145.0125, "transmit": 144.4125, "offset":
// 0.6000, "shift": "down", "ctcss": "Tone", "tone": 88.5}; a blank row is
// {"state": "blank"}, a row beyond the radio's capacity (null) "absent".
void json_channel(Json& json, const char* row);

// An array of the differences, each side's value under its key ("radio",
// "table"; "a", "b").
void json_differences(Json& json, const std::vector<table_difference>& found, const char* first_key,
                      const char* second_key);

}  // namespace cli
