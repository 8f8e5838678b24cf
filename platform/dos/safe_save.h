// Saving a file so that a crash, a full disk or a failed write never leaves
// it half written: the old file stays as it was unless all the new data
// reach the disk. The stream is an ordinary File (platform/dos/file.h).
#pragma once

namespace dos {

struct File;

// Opens name for writing so that the old file stays as it was unless all
// the new data reach the disk. Usually a fresh file beside it, which the
// close puts in name's place in one step. Where that would make it another
// file to others (a link, a file with other names or of another owner or
// group, a folder we may not write), the file itself is written over, and
// its old contents are put back when a write or the close fails.
// With "x" in mode name is only ever made, never replaced: the open fails
// with EEXIST when name exists, and so does the close, leaving nothing
// behind, when name has appeared meanwhile.
File* fopen_replacement(const char* name, const char* mode);

// For a fatal signal: removes the fresh file of an unfinished replacement,
// or puts back the old contents of one written in place. Safe in a signal
// handler.
void abandon_unfinished_output();

}  // namespace dos
