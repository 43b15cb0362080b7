/*
 * Arms the shared drag input with a list of tags, which DragInput::Step tries in order at a press,
 * and raises a flag when a held item is released.
 */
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

void DragController::StartDraggingObject(const std::vector<std::string>& tags, const engine::vec3& extra,
                                         bool needEndAnimation) {
    objectTags = tags;
    additionalOffset = extra;
    isNeededEndAnimation = needEndAnimation;
    isDragging = true;
}

bool DragController::IsPointerOverUI() {
    return PointerOverUI();
}

void DragController::Release(engine::GameObject& item) {
    // Stays up until the next Step calls BeginStep, so code running later in this frame can read
    // it.
    isButtonUp = true;
    DragInput::Release(item);
}

}  // namespace tw
