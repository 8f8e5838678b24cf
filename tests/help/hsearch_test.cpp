/*
 * Runs hsearch_panel, the dialog that asks for a search text, with queued keys and mouse clicks.
 * The panel returns the key that ended it. The buffer passes the old text in and gets the new one
 * only when that key is not Esc. Focus is judged by the cursor position in the recorded screens,
 * and each case has its own HelpTest, so no keys or snapshots carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "help/viewer.h"
#include "tests/help/help_fixture.h"
#include "tests/support/typing.h"
#include "tests/tui/mouse_fixture.h"
#include "tests/tui/screen_fixture.h"
#include "tui/keys.h"

namespace {

// Where each place of the panel (dialog at (8, 12)) puts the cursor.
using Cell = std::pair<int, int>;
// Row first, then column, the order in which the snapshots' cursor is compared.
constexpr Cell field_cell{9, 25};
constexpr Cell ok_cell{12, 23};
constexpr Cell cancel_cell{12, 34};
constexpr Cell help_cell{12, 47};

TEST(SearchPanel, FocusMoves)
{
    struct Case {
        const char* name;
        fake::Keys keys;  // then Esc
        Cell last;
    };
    // Tab goes round field, OK, Cancel and Help, so four of them end where they began. The arrows
    // go round the three buttons only and pass over the field.
    const Case cases[] = {
        {"Tab to OK", fake::Keys().press({key_tab}), ok_cell},
        {"Tab round to the field", fake::Keys().press({key_tab, key_tab, key_tab, key_tab}), field_cell},
        {"Shift-Tab from the field to Help", fake::Keys().press({key_shift_tab}), help_cell},
        {"Shift-Tab from OK to the field", fake::Keys().press({key_tab, key_shift_tab}), field_cell},
        {"Right from Help wraps to OK", fake::Keys().press({key_shift_tab, key_right}), ok_cell},
        {"Down from OK to Cancel", fake::Keys().press({key_tab, key_down}), cancel_cell},
        {"Left from OK wraps to Help", fake::Keys().press({key_tab, key_left}), help_cell},
        {"Up from Cancel to OK", fake::Keys().press({key_tab, key_tab, key_up}), ok_cell},
        {"Alt-S from a button to the field", fake::Keys().press({key_tab, key_tab, key_alt_s}), field_cell},
        {"a letter on a button is its Alt key", fake::Keys().press({key_tab}).type("s"), field_cell},
        {"help, then the focus where it was", fake::Keys().press({key_tab, key_f1, key_esc}), ok_cell},
    };
    for (const Case& c : cases) {
        help_test::HelpTest t;
        t.script.keys = c.keys.codes;
        t.script.keys.push_back(key_esc);
        // The F1 case opens the help, which needs a file with a chapter to show.
        t.use("MAIN.HLP", help_test::chapter("* Front", {"x"}));
        char text[81] = "";
        EXPECT_EQ(hsearch_panel(text), key_esc) << c.name;
        // The last snapshot shows the panel as it stood for the closing Esc, after the case's own
        // keys.
        const fake::Snapshot& last = t.script.snapshots.back();
        EXPECT_EQ(std::make_pair(last.cursor_row, last.cursor_column), c.last) << c.name;
    }
}

TEST(SearchPanel, AClickInTheFieldPutsTheCursorThereAndOneOnOkTakesTheText)
{
    help_test::HelpTest t;
    t.script.keys = {key_tab, 'X'};  // the focus on OK, then a letter typed in the field
    t.use("MAIN.HLP", help_test::chapter("* Front", {"x"}));
    mouse_test::plug_in();
    // This click comes after the Tab and before the X. It lands one cell into the field, behind
    // the "a", so the X makes "aXbc" of "abc".
    mouse_test::click(t.script, 1, field_cell.first, field_cell.second + 1);
    // Eight cells right of the cursor's place on OK: the button takes a click there as well.
    mouse_test::click(t.script, 2, ok_cell.first, ok_cell.second + 8);
    char text[81] = "abc";
    EXPECT_EQ(hsearch_panel(text), key_enter);
    EXPECT_STREQ(text, "aXbc");
    // Both keys were used and none beyond them, so it was the click that ended the panel, although
    // it is reported as Enter.
    EXPECT_EQ(t.script.next, 2u);
}

TEST(SearchPanel, TheTextIsTakenUnlessTheKeyIsEsc)
{
    struct Case {
        const char* name;
        fake::Keys keys;
        unsigned key;
        const char* text;
    };
    // The first character typed replaces the old text, so the result is "tone" and not "oldtone".
    // The special character in "a@b" brings up no error on Esc, because the check is made only
    // when the text is to be taken.
    const Case cases[] = {
        {"Enter in the field", fake::Keys().type("tone").press({key_enter}), key_enter, "tone"},
        {"OK pressed", fake::Keys().type("tone").press({key_tab, key_space}), key_enter, "tone"},
        {"Enter on Cancel is Esc", fake::Keys().type("tone").press({key_tab, key_tab, key_enter}), key_esc, "old"},
        {"Esc in the field", fake::Keys().type("tone").press({key_esc}), key_esc, "old"},
        {"Esc with a special character", fake::Keys().type("a@b").press({key_esc}), key_esc, "old"},
        {"the old text kept", fake::Keys().press({key_enter}), key_enter, "old"},
    };
    for (const Case& c : cases) {
        help_test::HelpTest t;
        t.script.keys = c.keys.codes;
        char text[81] = "old";
        EXPECT_EQ(hsearch_panel(text), c.key) << c.name;
        EXPECT_STREQ(text, c.text) << c.name;
    }
}

TEST(SearchPanel, EachOfTheViewersLinkCharactersIsRefusedAndOnlyThose)
{
    const std::string message = "Special characters %,^,! and @ are prohibited in search strings";
    // The refused ones, then their neighbours in ASCII.
    for (const char c : std::string("%^!@$&]_ \"?A")) {
        const bool refused = std::strchr("%^!@", c) != nullptr;
        help_test::HelpTest t;
        // On a refusal a key closes the error panel and Esc the search panel.
        t.script.keys = fake::Keys().type(std::string("x") + c).press({key_enter, key_space, key_esc}).codes;
        char text[81] = "old";
        // A refused text keeps the panel open, so it is the Esc that ends it and the old text
        // stays. An accepted one ends at Enter, with the last two keys left unread.
        EXPECT_EQ(hsearch_panel(text), refused ? key_esc : key_enter) << c;
        EXPECT_STREQ(text, refused ? "old" : (std::string("x") + c).c_str()) << c;
        bool shown = false;
        // The error panel is closed again by now, so every recorded screen is searched for its
        // message.
        for (const fake::Snapshot& shot : t.script.snapshots)
            for (int y = 0; y < 25; ++y)
                shown = shown || shot.row(y).find(message) != std::string::npos;
        EXPECT_EQ(shown, refused) << c;
    }
}

TEST(SearchPanel, TheLongestTextIsEightyCharacters)
{
    help_test::HelpTest t;
    // Five more than fit: the extra characters are dropped, and the 81 bytes of text hold 80 and
    // the terminating null.
    t.script.keys = fake::Keys().type(std::string(85, 'w')).press({key_enter}).codes;
    char text[81] = "";
    hsearch_panel(text);
    EXPECT_EQ(std::string(text), std::string(80, 'w'));
}

}  // namespace
