// The columns of CHIRP's CSV files, in the order CHIRP writes them.
#pragma once
#include <string_view>

namespace cli {

enum chirp_column {
    chirp_location,
    chirp_name,
    chirp_frequency,
    chirp_duplex,
    chirp_offset,
    chirp_tone,
    chirp_r_tone_freq,
    chirp_c_tone_freq,
    chirp_dtcs_code,
    chirp_dtcs_polarity,
    chirp_rx_dtcs_code,
    chirp_cross_mode,
    chirp_mode,
    chirp_t_step,
    chirp_skip,
    chirp_power,
    chirp_comment,
    chirp_urcall,
    chirp_rpt1call,
    chirp_rpt2call,
    chirp_dvcode,
    chirp_column_count
};

inline constexpr std::string_view chirp_column_names[chirp_column_count] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE",
};

// CHIRP's tone where a row gives none.
inline constexpr std::string_view chirp_default_tone = "88.5";

}  // namespace cli
