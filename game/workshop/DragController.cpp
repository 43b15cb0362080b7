#include "game/workshop/DragController.h"

#include "game/framework/Singleton.h"
#include "game/ui/UITest.h"

namespace tw {

DragController* DragController::Instance() {
    return Singleton<DragController>::Instance();
}

void DragController::StartDraggingObject(const std::vector<std::string>& tags, bool needEndAnimation) {
    StartDraggingObject(tags, engine::vec3(0.0f), needEndAnimation);
}

void DragController::StartDraggingObject(const std::vector<std::string>& tags, const engine::vec3& offset,
                                         bool needEndAnimation) {
    objectTags = tags;
    additionalOffset = offset;
    isNeededEndAnimation = needEndAnimation;
    isDragging = true;
}

bool DragController::IsPointerOverUI() {
    UITest* guard = UITest::Instance();
    return guard && guard->IsPointerOverUIElement();
}

void DragController::StopDraggingObject(bool /*needToResetPosition*/) {
    isDragging = false;
    selectedObject.Reset();
}

}  // namespace tw
