/*
 * Sounds the first tone with a non-zero pitch, then only waits out the others, silencing the
 * speaker after each.
 */
#include "tui/tones.h"

#include "platform/dos/runtime.h"

void play_tones(const tone* tones, int count)
{
    bool rung = false;
    for (int i = 0; i < count; ++i) {
        if (tones[i].hz && !rung) {
            pc::sound(tones[i].hz);
            rung = true;
        }
        pc::delay(tones[i].ms);
        pc::nosound();
    }
}
