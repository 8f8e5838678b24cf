/*
 * Splits DOS paths into drive, folder, name and extension, then merges the parts and expects the
 * very same text back.
 */
#include <gtest/gtest.h>

#include "platform/dos/fnsplit.h"

namespace {

TEST(DosFnsplit, TakesANameApartAndBackTogether)
{
    struct Case {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // The last dot starts the extension, so "TAR.GZ.BAK" gives "TAR.GZ" and ".BAK". A closing "."
    // or ".." part belongs to the folder instead, leaving name and extension empty.
    const Case cases[] = {
        {"C:\\RADIO\\ZEDIVIRE.HLP", "C:", "\\RADIO\\", "ZEDIVIRE", ".HLP"},
        {"VELA", "", "", "VELA", ""},
        {".GLB", "", "", "", ".GLB"},
        {"A:NAME.", "A:", "", "NAME", "."},
        {"data/help/vela.hlp", "", "data/help/", "vela", ".hlp"},
        {"C:\\ARCHIVE.D\\README", "C:", "\\ARCHIVE.D\\", "README", ""},
        {"TAR.GZ.BAK", "", "", "TAR.GZ", ".BAK"},
        {"C:\\DATA\\..", "C:", "\\DATA\\..", "", ""},
        {".", "", ".", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const dos::NameParts p = dos::fnsplit(c.path);
        EXPECT_EQ(p.drive, c.drive) << c.path;
        EXPECT_EQ(p.dir, c.dir) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.ext, c.ext) << c.path;
        // This holds only if the parts keep their colon, separators and dot.
        EXPECT_EQ(dos::fnmerge(p), c.path);
    }
}

}  // namespace
