#pragma once

// Shows msg, a format with one integer conversion, with value in the error panel.
void diagnostic_error(const char* msg, int value);
