// A gift box that slides in and closes, hops in place to stand out, and settles back. Its
// operations are for scene events; the gift-box chooser of the workshop shows its puff.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace tw {

class BoxAnimation : public engine::Component {
public:
    engine::Ref<engine::anim::Animator> animator;
    bool isClosedFromStart = false;
    float animationOffset = 0.0f;  // seconds before each hop
    engine::vec3 currentLocalPosition{0.0f};
    engine::vec3 currentPosition{0.0f};
    engine::Ref<engine::GameObject> puffEffect;
    engine::tween::Sequence animationSeq;

    void Awake() override;
    void Initialize(const engine::vec3& offset);
    void StandOutAnimation();
    void StopAnimation();
};

}  // namespace tw
