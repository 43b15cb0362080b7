// Counters that live for the process and are read on both sides of the level flow.
#pragma once

namespace tw {

struct SessionCounters {
    // Workshop levels won since the promotion screen was created (the win sequence adds
    // one; the promotion offer reads and resets it).
    static inline int GamesPlayed = 0;
};

}  // namespace tw
