// Module MISC: the beeps of the panels.
#pragma once

struct tone {
    unsigned hz;  // 0: silence
    unsigned ms;
};

// Plays the tones in order, each for its time. A terminal bell has no pitch
// and no length, so it rings once, for the first tone, and the waits stay.
void play_tones(const tone* tones, int count);

template <int N>
void play_tones(const tone (&tones)[N])
{
    play_tones(tones, N);
}
