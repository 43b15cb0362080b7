// The table the gift boxes stand on: once a box is chosen it slides away to the side. One per
// scene; reached as Singleton<LastTableAnimator>::Instance().
#pragma once

#include "engine/core/Component.h"

namespace tw {

class LastTableAnimator : public engine::Component {
public:
    static constexpr float kSlide = 5.0f;
    static constexpr float kSlideSeconds = 0.5f;

    static LastTableAnimator* Instance();
    // Local x to the current world x + 5 over 0.5 s.
    void MoveDown();
};

}  // namespace tw
