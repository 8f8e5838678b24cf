// The one dialog all three option panels are: a prompt, a radio-button set
// and the buttons OK, Cancel and Help.
#pragma once
#include "tui/radio.h"

struct option_panel {
    int* setting;  // counted from 1, like the radio buttons
    int y, x, height, width;
    const char* title;
    const char* prompt;
    int prompt_x;  // on dialog row 1
    int set_y, set_x, set_height, set_width;
    const Radio* radio;
    int radio_count;
    int button_row;
    const char* help_chapter;
    const unsigned* key_list;  // the five common keys, then one choice key per radio button
    int key_count;
};

// The keys every option panel ends its fields on, before its choice keys.
constexpr int option_common_keys = 5;

// Runs the panel; 1 when it ended on OK, with the choice stored in *setting.
int run_option_panel(const option_panel& panel);
