// The input model the three drag controllers share: one pointer; a press picks the item whose
// collider carries an armed tag (the item is the collider's parent); the first unequal move
// decides between dragging the item (mostly vertical) and leaving the move to the tray
// (mostly horizontal); a release is a tap or sends the item home. A station arms a
// controller with its tags, reads the public state each frame and disarms it when it ends.
//
// The controllers step in the drag input pass (DragInputPass), right after the input and the
// UI hit tests of the frame and before any component update or routine, so a station's
// routine always sees the release of this frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/math/Math.h"

namespace engine::render {
class Camera;
}
namespace engine::physics {
struct RaycastHit;
}

namespace tw {

class DragInput : public engine::Component {
public:
    static constexpr float kPointerRayDistance = 6.9f;  // the press's world point along the ray
    static constexpr float kRayLength = 500.0f;
    static constexpr float kTapSeconds = 0.25f;
    static constexpr float kTapPixels = 10.0f;
    static constexpr float kHomeSpeed = 3.5f;  // units per second of the glide home
    static constexpr float kEqualMoveTolerance = 1e-6f;  // world units

    bool isDragging = false;  // armed
    std::vector<std::string> objectTags;
    bool isNeededEndAnimation = false;
    engine::vec3 additionalOffset{0.0f};
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::GameObject> lastSelectedObject;
    std::string objectTag;
    std::string raycastedObjectTag;
    engine::vec3 offset{0.0f};
    float zCoord = 0.0f;
    engine::vec3 startPos{0.0f}, endPos{0.0f};
    engine::vec3 worldPoint{0.0f};
    engine::vec3 startDraggingPoint{0.0f};
    bool isCheckedDragging = false;
    float secondsBetweenMouseInterractions = 0.0f;
    bool isTrackingTap = false;
    bool isTap = false;
    bool isNeededUnselectObject = false;
    engine::Event<engine::GameObject*> OnStartDragging;

    void StartDraggingObject(const std::string& tag, bool needEndAnimation);
    void StartDraggingObject(const std::string& tag, const engine::vec3& offset, bool needEndAnimation);
    // Disarms; with needToResetPosition a held item is put home at once. Nothing is held after.
    void StopDraggingObject(bool needToResetPosition);

    // An item of `tag` is held now (not merely the tag of the last pick).
    bool IsDragging(const std::string& tag) const { return selectedObject && objectTag == tag; }
    bool IsTap() const { return isTap; }
    bool ChekDragging() const { return isCheckedDragging; }
    const std::string& GetRaycastedTag() const { return raycastedObjectTag; }

    // One frame of the pointer (the drag input pass calls it).
    void Step();

    // Drag passes run by kind: the general controller, then brushes, then cans.
    virtual int PassOrder() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The selection outline of a brush or can: a little bigger while it is the one in use.
    static void ShowVisualSelect(engine::GameObject* item);
    static void HideVisualSelect(engine::GameObject* item);
    // The pointer is over a button or panel of the UI (quietly false without a UI).
    static bool PointerOverUI();

protected:
    // Called at the start of every frame, after the held item of a release was dropped.
    virtual void BeginStep() {}
    virtual void OnPicked(engine::GameObject& /*item*/) {}
    // After the tags of a press were tried; `hit` is none when the ray hit nothing.
    virtual void AfterPressTags(const engine::physics::RaycastHit* /*hit*/) {}
    // Undecided and moved; returns false to stop this frame. Default: mostly horizontal lets
    // the item go (the tray scrolls), mostly vertical decides the drag.
    virtual bool DecideMove(engine::GameObject& item, float dx, float dy);
    virtual void Release(engine::GameObject& item);

    // Picks `item`: records its home, its screen depth and the grab offset, stops its glide.
    void Pick(engine::GameObject& item, const std::string& tag, const engine::vec3& grabOffset, bool decided);
    // The release of this frame was a tap (tracked, short and still).
    bool ReleaseIsTap() const;
    // Glides (isNeededEndAnimation) or jumps the item to its home.
    void SendHome(engine::GameObject& item);
    engine::vec3 PointerWorldAtDepth() const;
    static engine::render::Camera* Cam();
};

}  // namespace tw
