// chanprog-cli on a fake PC: a simulated writer with a radio on LPT1, the
// backups in a folder of the test's own, and what the program printed.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/report.h"
#include "radio/block.h"
#include "radio/delay.h"
#include "tests/radio/channel_rows.h"
#include "tests/support/fake_pc.h"
#include "tests/support/fake_writer.h"
#include "tests/support/temp_dir.h"

namespace cli_test {

struct Ran {
    int status;
    std::string out, err;
};

// A channel table file: the header, then each row with CR LF.
inline std::string table_file(const std::vector<std::string>& rows, const char* display = "Channel",
                              const char* protect = "No")
{
    std::string text = std::string("LCD Display: ") + display + "\r\nProtect: " + protect +
                       "\r\n\r\nChannel \xB3 Frequency \xB3  Offset  \xB3 Tone  \xB3 CTCSS\r\n";
    for (const std::string& r : rows)
        text += r + "\r\n";
    return text;
}

// Rows 0 to count - 1, the four worked examples in turn.
inline std::vector<std::string> example_rows(int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(radio_test::worked_example(i % 4, i).row);
    return rows;
}

struct Cli : ::testing::Test {
    fake::Script& script = fake::boot();
    fake::TempDir dir;
    std::string backups = dir.path() + "/data/chanprog/backups";

    void SetUp() override { ::setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1); }

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    // chanprog-cli --delay 0 args..., on the ports the test put in place.
    Ran run(std::initializer_list<std::string> args)
    {
        std::vector<std::string> all = {"chanprog-cli", "--delay", "0"};
        all.insert(all.end(), args.begin(), args.end());
        return run_exactly(all);
    }
    Ran run_exactly(const std::vector<std::string>& all)
    {
        std::vector<const char*> argv;
        for (const std::string& a : all)
            argv.push_back(a.c_str());
        char *out = nullptr, *err = nullptr;
        std::size_t out_size = 0, err_size = 0;
        cli::io.out = open_memstream(&out, &out_size);
        cli::io.err = open_memstream(&err, &err_size);
        const int status = cli::run_cli(int(argv.size()), argv.data(), false);
        std::fclose(cli::io.out);
        std::fclose(cli::io.err);
        cli::io = cli::Io{};
        Ran ran{status, out, err};
        std::free(out);
        std::free(err);
        return ran;
    }

    std::vector<std::string> backup_files() const
    {
        std::vector<std::string> files;
        if (std::filesystem::exists(backups))
            for (const auto& e : std::filesystem::directory_iterator(backups))
                files.push_back(e.path().string());
        return files;
    }
    std::vector<std::uint8_t> file_bytes(const std::string& p) const
    {
        const std::string text = dir.read(std::filesystem::path(p).lexically_relative(dir.path()).string());
        return {text.begin(), text.end()};
    }
};

// Transfers in the bus record (fake::RadioWriter::bus_events) that send a
// data byte: a write device byte and a word address, both acknowledged, then
// a byte where a read has its repeated START.
inline int data_writes(const std::string& events)
{
    std::vector<std::string> t;
    for (std::size_t at = 0; at < events.size();) {
        const std::size_t end = std::min(events.find(' ', at), events.size());
        t.push_back(events.substr(at, end - at));
        at = end + 1;
    }
    int n = 0;
    for (std::size_t k = 0; k + 5 < t.size(); ++k)
        n += t[k] == "S" && t[k + 1].size() == 2 && std::stoi(t[k + 1], nullptr, 16) % 2 == 0 && t[k + 2] == "a" &&
             t[k + 4] == "a" && t[k + 5] != "S" && t[k + 5] != "P";
    return n;
}

inline std::vector<std::uint8_t> block_of(const fake::RadioWriter& radio, int channel)
{
    return radio.bytes(calc_addr(channel), 8);
}

inline std::vector<std::uint8_t> bytes(const std::array<std::uint8_t, 8>& b)
{
    return {b.begin(), b.end()};
}

}  // namespace cli_test
