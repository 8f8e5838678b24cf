#pragma once
#include "files/file_outcome.h"

// Shows msg, a format with one integer conversion, with value in the error panel.
void diagnostic_error(const char* msg, int value);

// 1 when outcome is a success; else 0 after showing its message in the error panel.
int shown_outcome(const file_outcome& outcome);
