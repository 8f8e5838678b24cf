#include "platform/dos_file.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_path.h"

namespace dos {

struct File {
    std::FILE* host;
    bool text;
};

File* fopen(const char* name, const char* mode)
{
    const bool write = std::strchr(mode, 'w') != nullptr;
    std::FILE* host = std::fopen(host_path(name).c_str(), write ? "wb" : "rb");
    if (!host)
        return nullptr;
    return new File{host, std::strchr(mode, 'b') == nullptr};
}

int fclose(File* file)
{
    const int result = std::fclose(file->host);
    delete file;
    return result == 0 ? 0 : EOF;
}

char* fgets(char* buffer, int size, File* file)
{
    if (size < 1)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = std::fgetc(file->host);
        if (c == EOF)
            break;
        if (file->text && c == '\r') {
            const int next = std::fgetc(file->host);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file->host);
        }
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    if (n == 0)
        return nullptr;
    buffer[n] = '\0';
    return buffer;
}

int fputs(const char* text, File* file)
{
    for (const char* p = text; *p; ++p) {
        if (file->text && *p == '\n' && std::fputc('\r', file->host) == EOF)
            return EOF;
        if (std::fputc(static_cast<unsigned char>(*p), file->host) == EOF)
            return EOF;
    }
    return 0;
}

int fprintf(File* file, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(length > 0 ? length + 1 : 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    return length >= 0 && fputs(text.data(), file) == 0 ? length : -1;
}

}  // namespace dos
