// The drag input of the spray brushes. After a brush has been used once, a press anywhere but
// on the UI or on another brush picks that brush again, held 0.65 below the finger with the
// drag already decided, so the player keeps painting with it. The brush in use shows its
// selection outline.
#pragma once

#include "game/workshop/DragInput.h"

namespace tw {

class PainterDragController : public DragInput {
public:
    static constexpr float kRepickBelowFinger = 0.65f;

    engine::Ref<engine::GameObject> lastBrush;
    engine::vec3 lastStartDragging{0.0f};

    int PassOrder() const override { return 1; }

protected:
    void OnPicked(engine::GameObject& item) override;
    void AfterPressTags(const engine::physics::RaycastHit* hit) override;
    void Release(engine::GameObject& item) override;
};

}  // namespace tw
