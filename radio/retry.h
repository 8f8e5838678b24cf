// The radio's one retry: a transfer that fails is tried once more.
#pragma once

// 1 when attempt succeeded at the first or the second try; never a third.
template <class Attempt>
int once_more_on_failure(Attempt attempt)
{
    return attempt() || attempt();
}
