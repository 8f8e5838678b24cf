/*
 * Shows a failed file outcome in the error panel; a null error text counts as success.
 */
#include "screens/diagnostic.h"

#include "tui/stdpanel/error.h"

void diagnostic_error(const char* msg, int value)
{
    error_panel(outcome_text({msg, value}).c_str());
}

int shown_outcome(const file_outcome& outcome)
{
    if (!outcome.error)
        return 1;
    diagnostic_error(outcome.error, outcome.value);
    return 0;
}
