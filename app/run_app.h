#pragma once

// The main window; returns when the user has left it. file: a channel table
// to open at once, or null.
void run_app(const char* file);
