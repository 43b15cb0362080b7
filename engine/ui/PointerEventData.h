// What a pointer event carries: where the pointer is and was pressed, what it hit, and which
// objects currently receive its press, drag and hover.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

class Graphic;
class Canvas;

// One UI element (or, with no graphic, the scene object of a collider) under a screen point.
// Results are listed front to back.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    vec3 worldPosition{0.0f};  // scene hits: where the ray met the collider
    Canvas* canvas = nullptr;
    vec2 screenPosition{0.0f};
    int sortingOrder = 0;  // of the canvas
    int depth = 0;         // draw order inside the canvas; larger is in front
    bool isValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    int pointerId = -1;
    vec2 position{0.0f};  // screen pixels, origin bottom-left
    vec2 delta{0.0f};
    vec2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;          // front-most object under the pointer
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> rawPointerPress;       // what was hit at the press, handler or not
    Ref<GameObject> pointerDrag;           // the object that receives drag events
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and the ancestors that got an enter
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine::ui
