// The promotion offer between levels. For now only its shared counter: workshop levels won
// since the screen was created (the win sequence adds one).
#pragma once

#include "engine/core/Component.h"

namespace tw {

class PromotionScreen : public engine::Component {
public:
    static inline int GamesPlayed = 0;
};

}  // namespace tw
