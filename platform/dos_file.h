// DOS file access in the manner of the C runtime's stream functions: names in
// DOS form, text mode with CR LF line ends on disk.
#pragma once
#include <cstdio>

namespace dos {

struct File;

// mode: "r" or "w", with "t" (text, the default) or "b" (binary).
File* fopen(const char* name, const char* mode);
int fclose(File* file);
// Text mode reads CR LF and LF alike as one "\n".
char* fgets(char* buffer, int size, File* file);
// Up to size * count bytes, in text mode after that conversion; the number
// of whole items read.
std::size_t fread(void* buffer, std::size_t size, std::size_t count, File* file);
int fputs(const char* text, File* file);
int fprintf(File* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace dos
