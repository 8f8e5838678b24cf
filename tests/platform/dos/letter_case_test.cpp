/*
 * Checks that upper-casing changes the letters a to z alone: bytes above 0x7F and the neighbours
 * @, [, ` and { come back as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/letter_case.h"

namespace {

TEST(DosLetterCase, OnlyTheAsciiLettersFold)
{
    char text[] = "ch-01.tab \x84\x94\xE4\xC4 Zz@[`{";
    EXPECT_EQ(dos::strupr(text), text);
    EXPECT_EQ(std::string(text), "CH-01.TAB \x84\x94\xE4\xC4 ZZ@[`{");
    EXPECT_EQ(dos::toupper('a'), 'A');
    EXPECT_EQ(dos::toupper('z'), 'Z');
    EXPECT_EQ(dos::toupper('Q'), 'Q');
    EXPECT_EQ(dos::toupper('\xE4'), '\xE4');
}

}  // namespace
