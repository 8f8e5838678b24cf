// The write journal: a record, kept beside the backups while a write runs,
// that a write to a radio has begun. A write cut short (a kill, a crash, a
// pulled cable) can leave a channel that is neither old nor new and reads
// as a plausible one; the record left behind tells every later command on
// that radio, and names the backup that holds what the radio held before.
#pragma once
#include <optional>
#include <string>

struct RadioReport;

struct WriteRecord {
    std::string port;    // the LPT the write went through: "LPT1"
    std::string radio;   // what stands behind it (PrinterPort::radio_name)
    std::string table;   // what was being written: a table file, an image
    std::string backup;  // the radio's contents from before, "" when none was kept
    std::string time;    // when the write began, YYYYMMDD-HHMMSS in local time
};

// $XDG_DATA_HOME/chanprog/journal, else ~/.local/share/chanprog/journal;
// empty when neither can be named.
std::string journal_folder();
// The file of the record of radio in folder: one for each radio name.
std::string record_path(const std::string& folder, const std::string& radio);

// The record's file text, one field a line, and back; nullopt for a text
// that is no record.
std::string record_text(const WriteRecord& record);
std::optional<WriteRecord> parse_record(const std::string& text);

// The record a write to the radio on the open port left unfinished.
std::optional<WriteRecord> left_record();
// Before the first byte of a write to the radio on the open port: keeps its
// record, whole or not at all. A record left by an earlier write that did
// not finish keeps its backup, the radio's contents from before that tear.
// 1 when kept; else 0, after report.failed said why.
int begin_record(const std::string& table, const std::string& backup, RadioReport& report);
// The write has been read back complete: the radio's record goes.
void end_record();
