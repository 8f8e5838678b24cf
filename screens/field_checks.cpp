/*
 * Runs the frequency and offset checks for the dialog: a null fault means that the text passed,
 * and any other is shown as the error panel's message.
 */
#include "screens/field_checks.h"

#include "channel/frequency.h"
#include "tui/stdpanel/error.h"

int validate_frequency(const char* frequency, const char* offset, char* formatted)
{
    const char* fault = frequency_fault(frequency, offset, formatted);
    if (fault)
        error_panel(fault);
    return fault ? 0 : 1;
}

int validate_offset(const char* frequency, const char* offset, char* formatted)
{
    const char* fault = offset_fault(frequency, offset, formatted);
    if (fault)
        error_panel(fault);
    return fault ? 0 : 1;
}
