/*
 * Looks up the UI layer once in Awake, then answers each query by raycasting the UI at the mouse
 * position and seeking a hit on that layer.
 */
#include "game/ui/UITest.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiService.h"
#include "game/framework/Singleton.h"

namespace tw {

UITest* UITest::Instance() {
    return Singleton<UITest>::Instance();
}

void UITest::Awake() {
    UILayer = engine::LayerMask::NameToLayer("UI");
}

bool UITest::IsPointerOverUIElement() const {
    // Before Awake runs UILayer is -1, so the answer is false.
    if (UILayer < 0) return false;
    const engine::vec3 mouse = engine::Input::mousePosition();
    for (const auto& hit : engine::ui::UiService::Get().RaycastAll(engine::vec2(mouse.x, mouse.y), ~0u))
        if (hit.gameObject && hit.gameObject->layer() == UILayer) return true;
    return false;
}

}  // namespace tw
