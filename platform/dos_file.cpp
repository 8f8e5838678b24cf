/*
 * Wraps host streams that are opened in binary and does the line end conversion itself. fgets and
 * fread both draw on read_char, which folds CR LF in text mode; fprintf formats into memory and
 * passes the text to fputs, which puts a CR before each newline. fclose also frees the File, so
 * the pointer is dead afterwards.
 */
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

namespace {

// The next character as the mode reads it.
int read_char(File* file)
{
    int c = std::fgetc(file->host);
    if (file->text && c == '\r') {
        // One character of lookahead decides; if it is no LF it goes back, so a lone CR is kept
        // and "\r\r\n" reads as "\r\n".
        const int next = std::fgetc(file->host);
        if (next == '\n')
            c = '\n';
        else if (next != EOF)
            std::ungetc(next, file->host);
    }
    return c;
}

}  // namespace

char* fgets(char* buffer, int size, File* file)
{
    if (size < 1)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        const int c = read_char(file);
        if (c == EOF)
            break;
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    // Null only when nothing was read; a last line without a newline is still returned.
    if (n == 0)
        return nullptr;
    buffer[n] = '\0';
    return buffer;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, File* file)
{
    if (size == 0)
        return 0;
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    std::size_t n = 0;
    for (int c; n < size * count && (c = read_char(file)) != EOF;)
        bytes[n++] = static_cast<unsigned char>(c);
    // Ten bytes at size 4 count as 2 items, though the two odd bytes are consumed and stored as
    // well.
    return n / size;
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
    // The measuring pass uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(length > 0 ? length + 1 : 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    // The length is that of the formatted text, without the CRs added in text mode.
    return length >= 0 && fputs(text.data(), file) == 0 ? length : -1;
}

}  // namespace dos
