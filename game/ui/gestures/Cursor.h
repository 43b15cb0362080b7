// An on-screen finger cursor for screen recordings: when GameConfig's Other.enableTheCursor
// is on, `cursor` follows the pointer (plus fixPosOnFinger) and a press grows the `click`
// ring and tilts the cursor, a release shrinks the ring and tilts it back; the times scale
// with Other.cursorAnimCoef. Off, both are hidden and it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"

namespace tw {

class Cursor : public engine::Component {
public:
    static constexpr float ClickScale = 1.5f;
    static constexpr float TiltDegrees = 20.0f;
    static constexpr float PressSeconds = 0.2f;    // x animSpeed
    static constexpr float ReleaseSeconds = 0.5f;  // the ring's shrink, x animSpeed

    engine::Ref<engine::GameObject> cursor;
    engine::Ref<engine::GameObject> click;
    engine::vec3 fixPosOnFinger{0.0f};
    engine::tween::Sequence sequence;
    bool cursorInUse = false;
    float animSpeed = 1.0f;

    void Start() override;
    void Update() override;

private:
    void Animate(float clickScale, float clickSeconds, float tilt, bool easeOut);
};

}  // namespace tw
