// Module MISC: texts compared as DOS folds letters (platform/dos/letter_case.h).
#pragma once

// Whether text begins with prefix, ignoring case.
bool begins_ignoring_case(const char* text, const char* prefix);
