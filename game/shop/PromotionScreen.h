// The promotion offer between levels. For now only its shared counter: workshop levels won
// since the screen was created (the win sequence adds one). The counter itself lives in
// state, where the workshop can reach it.
#pragma once

#include "engine/core/Component.h"
#include "game/state/SessionCounters.h"

namespace tw {

class PromotionScreen : public engine::Component {
public:
    static inline int& GamesPlayed = SessionCounters::GamesPlayed;
};

}  // namespace tw
