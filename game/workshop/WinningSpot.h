// Where the finished toy is shown off at the end of a workshop level, with its celebration
// effects. Reached as Singleton<WinningSpot>::Instance() once created.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class WinningSpot : public engine::Component {
public:
    static WinningSpot* Instance();

    engine::Ref<engine::GameObject> levelCompletedEffects;
};

}  // namespace tw
