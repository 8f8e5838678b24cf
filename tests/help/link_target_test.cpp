/*
 * Checks how split_hypertext_link cuts a link of the form file^chapter%search into three buffers
 * and fills in what is absent. The global help_file supplies the drive, folder, name or extension
 * that a file part lacks, while the default arguments stand in when the link has no file or
 * chapter part at all. The tests therefore set help_file before they call split.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/help_file.h"
#include "help/link_target.h"

namespace {

struct Split {
    std::string file, chapter, search;
};

Split split(const char* link, const char* default_file = "C:\\DEFAULT\\ON.HLP", const char* default_chapter = "HERE")
{
    char file[help_path_size], chapter[help_line_size], search[help_line_size];
    std::memset(search, 'x', sizeof search);  // a stale search must not survive
    split_hypertext_link(link, file, chapter, search, default_file, default_chapter);
    return {file, chapter, search};
}

TEST(SplitHypertextLink, FilesChaptersAndSearchTexts)
{
    std::strcpy(help_file, "C:\\RADIO\\ZEDIVIRE.HLP");
    struct Case {
        const char* link;
        Split expected;
    };
    // A drive or folder in the link replaces both of help_file's: VELA becomes C:\RADIO\VELA.HLP,
    // but SUB\NAME gains just the extension, and A: gains the file name without the RADIO folder.
    const Case cases[] = {
        {"VELA^*", {"C:\\RADIO\\VELA.HLP", "*", ""}},
        {"%Open", {"C:\\DEFAULT\\ON.HLP", "HERE", "Open"}},
        {"FILE_MENU%Open...", {"C:\\DEFAULT\\ON.HLP", "FILE_MENU", "Open..."}},
        {"INDEX", {"C:\\DEFAULT\\ON.HLP", "INDEX", ""}},
        {"", {"C:\\DEFAULT\\ON.HLP", "HERE", ""}},
        {"CONFIRM%Channel Table Not Saved.  Are You Sure?",
         {"C:\\DEFAULT\\ON.HLP", "CONFIRM", "Channel Table Not Saved.  Are You Sure?"}},
        {"OTHER^", {"C:\\RADIO\\OTHER.HLP", "HERE", ""}},       // the default chapter
        {"OTHER.TXT^A%b", {"C:\\RADIO\\OTHER.TXT", "A", "b"}},  // its own extension
        {".GLB^*", {"C:\\RADIO\\ZEDIVIRE.GLB", "*", ""}},       // its own extension only
        {"D:\\X\\Y.HLP^*", {"D:\\X\\Y.HLP", "*", ""}},
        {"SUB\\NAME^*", {"SUB\\NAME.HLP", "*", ""}},  // a folder of its own: no drive added
        {"A:^*", {"A:ZEDIVIRE.HLP", "*", ""}},
        {"^*", {"C:\\RADIO\\ZEDIVIRE.HLP", "*", ""}},
        {"%", {"C:\\DEFAULT\\ON.HLP", "HERE", ""}},
    };
    for (const Case& c : cases) {
        const Split s = split(c.link);
        EXPECT_EQ(s.file, c.expected.file) << c.link;
        EXPECT_EQ(s.chapter, c.expected.chapter) << c.link;
        EXPECT_EQ(s.search, c.expected.search) << c.link;
    }
}

TEST(SplitHypertextLink, TheFilePartWinsOverAnyDefaultFile)
{
    std::strcpy(help_file, "C:\\RADIO\\ZEDIVIRE.HLP");
    for (const char* default_file : {"C:\\DEFAULT\\ON.HLP", "TESSARO.HLP", ""})
        EXPECT_EQ(split("VELA^*", default_file).file, "C:\\RADIO\\VELA.HLP") << default_file;
    // With no folder in help_file there is nothing to put before VELA, and the folder of the
    // default file must not be used instead.
    std::strcpy(help_file, "TESSARO.HLP");
    EXPECT_EQ(split("VELA^*").file, "VELA.HLP");
}

TEST(SplitHypertextLink, OverlongPartsAreCutToTheirBuffers)
{
    std::strcpy(help_file, "C:\\RADIO\\ZEDIVIRE.HLP");
    const std::string name(400, 'N');
    const Split s = split((name + "%" + name).c_str());
    // One character of each buffer is kept for the terminating null, so 400 letters are cut to
    // help_line_size - 1.
    EXPECT_EQ(s.chapter, name.substr(0, help_line_size - 1));
    EXPECT_EQ(s.search, name.substr(0, help_line_size - 1));
}

}  // namespace
