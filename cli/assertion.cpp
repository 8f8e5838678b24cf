// chanprog-cli's form of the library assertion: it has no screen, so the
// message goes to the standard error alone.
#include "platform/dos/runtime.h"
#include "platform/pc/machine.h"
#include "tui/assert.h"

void tcua_assertfail(const char* banner, const char* module, int line)
{
    pc::console_write(tcua_assert_text(banner, tcua_module_name(module), line));
    pc::halt(tcua_assert_status);
}
