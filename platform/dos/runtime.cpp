#include "platform/dos/runtime.h"

#include <unistd.h>

#include "platform/bios/video.h"
#include "platform/host/io.h"
#include "platform/pc/machine.h"

namespace pc {

void delay(unsigned ms)
{
    Machine& m = machine();
    m.console->present();
    m.clock->sleep_ms(ms);
}

void sound(unsigned /*hz*/)
{
    // A terminal has no tone generator: the bell stands for the tone.
    machine().console->bell();
}

void nosound() {}

void clrscr()
{
    video_set_mode(video_get_mode().mode);
    machine().console->release(true);
}

void console_write(std::string_view text)
{
    Machine& m = machine();
    m.console->release(false);
    m.console->write_text(text);
}

void console_error(std::string_view text)
{
    write_all(STDERR_FILENO, text);
}

}  // namespace pc
