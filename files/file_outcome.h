// How a table file operation ended, for the caller to tell the user.
#pragma once
#include <string>

// error is null when the operation succeeded; otherwise the message, a
// format with at most one integer conversion, which shows value (the line a
// fault of the file is on).
struct file_outcome {
    const char* error = nullptr;
    int value = 0;
};

// The message as the user reads it, cut to the error panel's line of 79.
std::string outcome_text(const file_outcome& outcome);
