// Module CONFIRM: the yes/no question panel.
#pragma once

// Asks question in a panel whose top is at screen row row; 1 for yes, 0 for
// no or Esc.
int confirmation_panel(int row, const char* question);
