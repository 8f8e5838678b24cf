// Module MISCHELP: the help system's own copies of texts.
#pragma once

// A heap copy (release with std::free); the assertion names the Help
// System, module MISCHELP, and the caller's line.
char* help_copy(const char* text, int line);
