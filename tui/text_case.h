// Module MISC: letter case as DOS folds it. Only the ASCII letters fold;
// code page 437 bytes above 7Fh stay as they are.
#pragma once

char upper_case(char c);
void upper_case(char* text);
// Whether text begins with prefix, ignoring case.
bool begins_ignoring_case(const char* text, const char* prefix);
