/*
 * Presets the main help file to a name without a folder.
 */
#include "help/help_file.h"

char help_file[dos::max_path] = "TESSARO.HLP";
