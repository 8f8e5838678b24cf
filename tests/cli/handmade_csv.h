// A hand-made CHIRP CSV file and what it imports to, for the tests of the
// import and of convert.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

// Twenty rows in a shuffled column order with extra columns, a byte order
// mark, quoted fields and CR LF, covering every Duplex and Tone form.
inline const std::string handmade =
    "\xEF\xBB\xBF"
    "Name,Tone,Offset,Location,cToneFreq,Comment,Frequency,Duplex,rToneFreq,Mode,Power\r\n"
    "Calling,,0.000000,0,88.5,,146.520000,,88.5,FM,\r\n"  // 2
    "\"Rpt, plus\",Tone,0.600000,1,88.5,\"say \"\"hi\"\"\",147.000000,+,100.0,FM,50W\r\n"
    "Rpt minus,TSQL,0.600000,2,123.0,,145.250000,-,88.5,FM,\r\n"  // 4
    "UHF,Tone,5.000000,3,88.5,,446.012500,-,67.0,NFM,\r\n"
    "Simplex kept offset,,5.000000,4,88.5,,433.500000,,88.5,FM,\r\n"  // 6
    "\r\n"
    "Plus nothing,tsql,0,\" 5 \",250.3,,\" 145.0125 \",+,88.5,FM,\r\n"  // 8
    "Low,,,6,,,10.000000,,,,\r\n"
    ",,,,,,,,,,\r\n"  // 10
    "Split,,0.000000,10,88.5,,145.500000,split,88.5,FM,\r\n"
    "Rx only,,0.000000,11,88.5,,162.550000,off,88.5,FM,\r\n"  // 12
    "Digital,DTCS,0.000000,12,88.5,,145.500000,,88.5,FM,\r\n"
    "Mixed,Cross,0.000000,13,88.5,,145.500000,,88.5,FM,\r\n"  // 14
    "Odd tone,Tone,0.000000,14,88.5,,145.500000,,69.3,FM,\r\n"
    "Off step,,0.000000,15,88.5,,145.002500,,88.5,FM,\r\n"  // 16
    "Too high,,0.000000,16,88.5,,1200.000000,,88.5,FM,\r\n"
    "Far shift,,16.000000,17,88.5,,145.500000,+,88.5,FM,\r\n"  // 18
    "Off step tx,,15.999900,18,88.5,,145.500000,+,88.5,FM,\r\n"
    "Too far,,0.000000,200,88.5,,145.500000,,88.5,FM,\r\n"  // 20
    "Again,,0.000000,1,88.5,,145.500000,,88.5,FM,\r\n"
    "Unnamed,,0.000000,abc\xC2\x9B"
    "2J,88.5,,145.500000,,88.5,FM,\r\n";  // 22

// The channels it holds, by number, and the rows it skips.
inline const std::vector<std::pair<int, std::string>> handmade_rows = {
    {0, "  000   \xB3 146.5200  \xB3  00.0000 \xB3 None  \xB3 None "},
    {1, "  001   \xB3 147.0000  \xB3 +00.6000 \xB3 Tone  \xB3 100.0"},
    {2, "  002   \xB3 145.2500  \xB3 -00.6000 \xB3 T/TSQ \xB3 123.0"},
    {3, "  003   \xB3 446.0125  \xB3 -05.0000 \xB3 Tone  \xB3  67.0"},
    {4, "  004   \xB3 433.5000  \xB3  00.0000 \xB3 None  \xB3 None "},
    {5, "  005   \xB3 145.0125  \xB3  00.0000 \xB3 T/TSQ \xB3 250.3"},
    {6, "  006   \xB3 010.0000  \xB3  00.0000 \xB3 None  \xB3 None "},
};
inline const std::vector<std::string> handmade_skipped = {
    "line 11: Location 10 skipped: Duplex split Not Supported",
    "line 12: Location 11 skipped: Duplex off Not Supported", "line 13: Location 12 skipped: Tone DTCS Not Supported",
    "line 14: Location 13 skipped: Tone Cross Not Supported",
    "line 15: Location 14 skipped: rToneFreq 69.3 Not One Of The 38 CTCSS Tones",
    "line 16: Location 15 skipped: Range: 10.0000-999.9950 in 5/12.5KHz Steps",
    "line 17: Location 16 skipped: Range: 10.0000-999.9950 in 5/12.5KHz Steps",
    "line 18: Location 17 skipped: Range: -15.9950 to +15.9950",
    "line 19: Location 18 skipped: Frequency/Offset Combination Invalid",
    "line 20: Location 200 skipped: Location Greater Than 199",
    "line 21: Location 1 skipped: Location Given Twice; First On Line 3",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): split so that the escape ends before the 2
    "line 22: Location abc\xC2\x9B"
    "2J skipped: Bad Location",  // as the file holds it: a message escapes it
};

}  // namespace cli_test
