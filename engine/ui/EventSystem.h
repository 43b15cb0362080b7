// Turns the pointer into UI events, once per frame: it hits every canvas (front-most first;
// only raycast targets on the "UI" layer of active objects, where canvas groups let hits
// through), sends enter/exit, down/up, click (press and release on the same handler) and
// drag events, and keeps the selected object. Where no UI element is under a press or a
// release, a physics ray from the main camera finds the scene object, so a collider's object
// (or a parent) receives down, up and click (press and release over the same collider) like a
// UI element; hover stays UI only. Disabled, it sends nothing (the game's input gate during
// screen animations).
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
    // Layers the scene ray hits (0: scene objects get no pointer events).
    unsigned sceneRaycastLayerMask = ~(1u << 2);  // all but "Ignore Raycast"
    float doubleClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    // True when the pointer is over a UI element (as of this frame's processing).
    bool IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerEnter); }
    // The scene object under a screen point through the main camera (the collider's object),
    // or an invalid result.
    RaycastResult RaycastScene(const vec2& screenPos) const;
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
