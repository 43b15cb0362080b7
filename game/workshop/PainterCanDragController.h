// The drag input of the paint cans. A held can's own drag collider is off, so the ray under the
// finger reaches the toy; a can dropped where it paints the toy waits 0.3 s before it goes
// home. The paint-can station hands its drop handler in as toyCanPainter.
#pragma once

#include <functional>

#include "game/workshop/DragInput.h"

namespace tw {

class PainterCanDragController : public DragInput {
public:
    static constexpr float kPaintedHomeDelay = 0.3f;

    // The station's drop: true when the can's drop paints the toy.
    std::function<bool()> toyCanPainter;
    engine::Ref<engine::GameObject> lastBrush;

    int PassOrder() const override { return 2; }

protected:
    void OnPicked(engine::GameObject& item) override;
    bool DecideMove(engine::GameObject& item, float dx, float dy) override;
    void Release(engine::GameObject& item) override;

private:
    static void SetDragCollider(engine::GameObject& can, bool on);
};

}  // namespace tw
