/*
 * Feeds text through a host pipe to pc::read_line and checks the three ways a read can finish: a
 * line, the end of input, or a stop signal. pipe_holding fills the pipe and hands back both ends,
 * and read_all collects results until one is not a line. Whether the test closes the write end
 * decides if the reader meets the end of input or keeps waiting.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/line_input.h"
#include "platform/host/stop_signal.h"

namespace {

using pc::LineRead;

struct Read {
    LineRead how;
    std::string line;
    // Lets EXPECT_EQ compare whole vectors of reads.
    bool operator==(const Read&) const = default;
};

// The read that ends the loop is recorded too, so empty input gives one entry, {end, ""}, and not
// an empty vector.
std::vector<Read> read_all(std::FILE* in)
{
    std::vector<Read> reads;
    for (;;) {
        std::string line;
        const LineRead how = pc::read_line(in, line);
        reads.push_back({how, line});
        if (how != LineRead::line)
            return reads;
    }
}

// A pipe of the host: the wait for its bytes is the one a signal ends.
std::FILE* pipe_holding(const std::string& text, int& writer)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // Nobody reads yet, so the text must fit in the pipe's buffer or this write would block.
    EXPECT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    writer = fds[1];
    std::FILE* in = fdopen(fds[0], "r");
    // Without a buffer, stdio takes no more from the pipe than it is asked for. With one, the
    // first read could swallow the following lines, and bytes left in the pipe could not be
    // checked.
    std::setvbuf(in, nullptr, _IONBF, 0);
    return in;
}

TEST(LineInput, LinesEndAtTheirNewlineAndTheLastMayLackOne)
{
    struct Case {
        std::string text;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"", {{LineRead::end, ""}}},
        {"\n", {{LineRead::line, ""}, {LineRead::end, ""}}},
        {"\n\nq\n", {{LineRead::line, ""}, {LineRead::line, ""}, {LineRead::line, "q"}, {LineRead::end, ""}}},
        {"a\r\nlast", {{LineRead::line, "a\r"}, {LineRead::line, "last"}, {LineRead::end, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int writer = -1;
        std::FILE* in = pipe_holding(c.text, writer);
        // Closing the only write end is what makes the end of input arrive; with it open, read_all
        // would wait after the last line.
        close(writer);
        EXPECT_EQ(read_all(in), c.reads);
        std::fclose(in);
    }
}

TEST(LineInput, NoByteBeyondTheLineIsTakenFromTheHost)
{
    int writer = -1;
    std::FILE* in = pipe_holding("one\ntwo\n", writer);
    close(writer);
    std::string line;
    ASSERT_EQ(pc::read_line(in, line), LineRead::line);
    char rest[8] = {};
    // Reads from the descriptor itself, past stdio: exactly the 4 bytes of "two\n" must still be
    // in the pipe. The zeroed array of 8 leaves a terminator for the string below.
    EXPECT_EQ(read(fileno(in), rest, sizeof rest), 4);
    EXPECT_EQ(std::string(rest), "two\n");
    std::fclose(in);
}

TEST(LineInput, AStopSignalEndsTheWaitForALineAndEveryReadAfterIt)
{
    // Comes before the fork, since an uncaught SIGINT would end the test program.
    pc::catch_stop_signals();
    int writer = -1;
    std::FILE* in = pipe_holding("par", writer);  // the writer stays: the line never ends
    alarm(10);                                    // a wait that the signal does not end fails the test
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Gives the parent time to take "par" and block in its wait before the signal arrives.
        usleep(100'000);
        kill(parent, SIGINT);
        // _exit leaves out the exit handlers and stdio flushing that the child inherited from the
        // test program.
        _exit(0);
    }
    std::string line;
    EXPECT_EQ(pc::read_line(in, line), LineRead::stopped);
    EXPECT_TRUE(pc::stop_signalled());
    waitpid(child, nullptr, 0);
    alarm(0);
    // These bytes would complete the line "part", yet the next read still reports stopped: the
    // signal is remembered and not used up by the first read.
    EXPECT_EQ(write(writer, "t\n", 2), 2);
    EXPECT_EQ(pc::read_line(in, line), LineRead::stopped);
    close(writer);
    std::fclose(in);
}

}  // namespace
