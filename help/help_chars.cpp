// The chapter text as the renderer reads it: character by character, with
// the lines cut where get_help_info cuts them, so both count alike.
#include <cstdio>
#include <cstring>

#include "help/help_file.h"
#include "help/puthelp.h"

puthelp_state puthelp = {nullptr, EOF, 2, 1, 0};

namespace {

constexpr int nothing_pushed = -2;

// What follows the characters of the current line.
enum class After { fetch, newline, cut, end };

char line[help_line_size];  // without its newline
std::size_t line_pos = 0;
After after = After::fetch;
int pushed = nothing_pushed;

bool fetch_line()
{
    line_pos = 0;
    if (!dos::fgets(line, help_line_size - 1, puthelp.help_stream)) {
        line[0] = '\0';
        after = After::end;
        return false;
    }
    const std::size_t n = std::strlen(line);
    const bool newline = n > 0 && line[n - 1] == '\n';
    if (newline)
        line[n - 1] = '\0';
    // A line cut at 254 characters (or at a NUL byte) ends where the next begins.
    after = newline ? After::newline : After::cut;
    return true;
}

int next_char()
{
    for (;;) {
        if (line[line_pos])
            return static_cast<unsigned char>(line[line_pos++]);
        switch (after) {
        case After::newline: after = After::fetch; return '\n';
        case After::cut: return fetch_line() ? '\n' : EOF;
        case After::fetch:
            if (!fetch_line())
                return EOF;
            break;
        case After::end: return EOF;
        }
    }
}

}  // namespace

void start_help_text(dos::File* stream)
{
    puthelp.help_stream = stream;
    puthelp.help_char = EOF;
    line[0] = '\0';
    line_pos = 0;
    after = After::fetch;
    pushed = nothing_pushed;
}

int get_help_char()
{
    if (pushed != nothing_pushed) {
        puthelp.help_char = pushed;
        pushed = nothing_pushed;
    } else {
        puthelp.help_char = next_char();
    }
    return puthelp.help_char;
}

void unget_help_char(int c)
{
    if (c != EOF)
        pushed = c;
}

int get_help_char_until(int term, char* buffer, int size)
{
    int n = 0;
    int c;
    while ((c = get_help_char()) != term && c != '\n' && c != EOF)
        if (n < size - 1)
            buffer[n++] = char(c);
    buffer[n] = '\0';
    if (c == term)
        return 1;
    unget_help_char(c);
    return 0;
}
