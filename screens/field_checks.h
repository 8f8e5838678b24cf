// The channel editor's field checks: the checks of channel/frequency.h,
// their refusal shown in the error panel.
#pragma once

// 1 with the canonical text in formatted (at least 9 bytes), or 0 after
// showing why in the error panel.
int validate_frequency(const char* frequency, const char* offset, char* formatted);
int validate_offset(const char* frequency, const char* offset, char* formatted);
