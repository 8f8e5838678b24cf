// Module BUTTON: one-line push buttons with a raised look. The key between
// the label's bars names the key that chooses it ("OK|<ENTER>|", " |Y|es ").
#pragma once
#include "tui/dialog.h"
#include "tui/mouse.h"

struct button_handle {
    int y;             // screen row of the face
    int x;             // screen column of its first character
    const char* text;  // the caller's label, kept by reference
    field_click click;
};
using Button = button_handle*;

// A button at (y, x) of the dialog, drawn raised.
Button create_button(Dialog dialog, int y, int x, const char* text);
// Returns 3920h (Space) when the button was pressed with Space, Enter or a
// click on its face, else the arrow or critical key that ended its input,
// or key_mouse for a press elsewhere.
unsigned dialog_button(Button button);
// dialog_button, but a press gives press_key, the key the button stands for.
unsigned dialog_button(Button button, unsigned press_key);
void remove_button(Button button);
// Whether the event is on the button's face.
bool button_hit(Button button, const pc::MouseEvent& event);
// Among a panel of buttons only: the button clicked gets the focus with the
// click, to press it; focus stays when the click hit none.
int focus_clicked_button(const Button* buttons, int count, int focus);

void put_button(int y, int x, const char* text);  // raised, at a screen position
void push_button(Button button);
void pull_button(Button button);  // raised again, as create_button drew it
void skip_button(Button button);  // not available
