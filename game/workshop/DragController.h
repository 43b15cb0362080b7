// The drag input of the general station items (toys, materials, bath bombs, stickers,
// accessories). For now what the station contract arms and disarms: the accepted tags, the
// end animation and the tap tracking. One per workshop level; reached as
// Singleton<DragController>::Instance().
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace tw {

class DragController : public engine::Component {
public:
    static DragController* Instance();

    bool isDragging = false;
    std::vector<std::string> objectTags;
    bool isNeededEndAnimation = false;
    engine::vec3 additionalOffset{0.0f};
    engine::Ref<engine::GameObject> selectedObject;
    bool isTrackingTap = false;

    void StartDraggingObject(const std::vector<std::string>& tags, bool needEndAnimation);
    void StartDraggingObject(const std::vector<std::string>& tags, const engine::vec3& offset,
                             bool needEndAnimation);
    void StopDraggingObject(bool needToResetPosition);
    // A press over a button or panel of the UI is the UI's, not a drag of a station item.
    static bool IsPointerOverUI();
};

}  // namespace tw
