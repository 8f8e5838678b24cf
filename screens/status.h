// The STATUS box's values: the three options of channel/option_settings.h.
#pragma once

// Redraws the three values behind their labels in the STATUS box.
void update_status();
