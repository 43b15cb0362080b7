#include "game/ui/gestures/FingerDirection.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace tw {

using engine::Input;
using engine::vec2;
using engine::vec3;

void FingerDirection::Update() {
    if (!useFingerDirection || !internalCircle || !externalCircle) return;
    const vec2 pointer(Input::mousePosition());
    engine::GameObject& outer = externalCircle->gameObject();
    if (Input::GetMouseButtonDown(0)) {
        outer.SetActive(true);
        outer.transform().SetPosition(vec3(pointer, 0.0f));
    }
    if (Input::GetMouseButton(0)) {
        // The offset in the outer circle's own units (the canvas may be scaled).
        vec2 offset = pointer - vec2(outer.transform().position());
        if (auto* rect = outer.GetComponent<engine::ui::RectTransform>()) {
            vec2 local;
            if (rect->ScreenPointToLocal(pointer, local)) offset = local;
        }
        const float length = glm::length(offset);
        if (length > maxLengthFromCenter && length > 0.0f) offset *= maxLengthFromCenter / length;
        internalCircle->transform().SetLocalPosition(vec3(offset, 0.0f));
    }
    if (Input::GetMouseButtonUp(0)) {
        outer.SetActive(false);
        internalCircle->transform().SetLocalPosition(vec3(0.0f));
    }
}

}  // namespace tw
