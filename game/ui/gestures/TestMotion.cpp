/*
 * Samples the pointer only on the frame a press begins, so holding leaves pressPoint alone.
 */
#include "game/ui/gestures/TestMotion.h"

#include "engine/input/Input.h"

namespace tw {

void TestMotion::Update() {
    if (engine::Input::GetMouseButtonDown(0)) pressPoint = engine::vec2(engine::Input::mousePosition());
}

}  // namespace tw
