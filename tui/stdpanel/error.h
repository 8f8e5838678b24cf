// Module ERROR: the error panel, and the panel that answers DOS critical
// errors.
#pragma once

// Shows message until a key is pressed. A plain window, not a dialog: the
// critical key list and the dialog nesting stay as they are.
void error_panel(const char* message);

// The critical-error handler (dos::harderr): offers the answers the call
// allows and resumes DOS with the chosen one. When none is allowed the
// program ends after a key, with status 2.
[[noreturn]] void cerror_panel(int errval, unsigned error_info, unsigned device_info);
