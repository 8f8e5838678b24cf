// A JSON document as a real parser reads it (Python's json module, through
// json_fields.py): one PATH=VALUE line per leaf, so a test compares each
// field with what the text output says.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace cli_test {

// The leaves of document; a document the parser refuses fails the test.
inline std::vector<std::string> json_fields(const std::string& document)
{
    fake::TempDir dir;
    dir.write("document.json", document);
    const std::string command = std::string(CHANPROG_PYTHON3 " " CHANPROG_JSON_FIELDS " < ") + dir.path() +
                                "/document.json 2>" + dir.path() + "/error.txt";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char chunk[4096];
    for (std::size_t n; pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out.append(chunk, n);
    const int status = pipe ? pclose(pipe) : -1;
    EXPECT_EQ(status, 0) << dir.read("error.txt") << "in:\n" << document;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(out.substr(start, end - start));
    return lines;
}

}  // namespace cli_test
