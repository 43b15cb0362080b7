// Turns the pointer into UI events, once per frame: it hits every canvas (front-most first;
// only raycast targets on the "UI" layer of active objects, where canvas groups let hits
// through), sends enter/exit, down/up, click (press and release on the same handler) and
// drag events, and keeps the selected object. Disabled, it sends nothing (the game's input
// gate during screen animations).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// The pointer for one frame: position in screen pixels (origin bottom-left), and whether the
// button went down, is held, or went up this frame.
struct PointerInput {
    vec2 position{0.0f};
    bool pressed = false;
    bool held = false;
    bool released = false;
};

class EventSystem : public Component {
public:
    // The most recently enabled event system, or nullptr.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    unsigned raycastLayerMask = 0;  // set to the "UI" layer when created
    float doubleClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // True when the pointer is over a UI element (as of this frame's processing).
    bool IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerEnter); }
    // Every UI element under a screen point, front to back.
    std::vector<RaycastResult> RaycastAll(const vec2& screenPos) const;
    const PointerEventData& pointerEventData() const { return data_; }

    // The frame's work, with the pointer read from engine::Input.
    void ProcessFrame();
    // The frame's work for a given pointer state.
    void Process(const PointerInput& input, bool refreshLayout = true);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPress(GameObject* current, float now);
    void ProcessRelease(GameObject* current);
    void ProcessDrag();
    void HandleEnterExit(GameObject* target);
    void DeselectIfChanged(GameObject* current);
    void ReleaseEverything();

    PointerEventData data_;
    Ref<GameObject> selected_;
    bool hasPosition_ = false;
};

}  // namespace engine::ui
