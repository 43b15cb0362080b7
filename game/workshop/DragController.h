// The drag input of the general station items: toys and material swatches (choosing station),
// bath bombs, stickers and accessories. One per workshop level; reached as
// Singleton<DragController>::Instance(). Besides the shared model it reports the frame of a
// release with an item held (isButtonUp) and can be armed with a list of tags.
#pragma once

#include <string>
#include <vector>

#include "game/workshop/DragInput.h"

namespace tw {

class DragController : public DragInput {
public:
    static DragController* Instance();

    bool isButtonUp = false;

    using DragInput::StartDraggingObject;
    void StartDraggingObject(const std::vector<std::string>& tags, bool needEndAnimation);
    void StartDraggingObject(const std::vector<std::string>& tags, const engine::vec3& offset,
                             bool needEndAnimation);
    // A press over a button or panel of the UI is the UI's, not a drag of a station item.
    static bool IsPointerOverUI();

    int PassOrder() const override { return 0; }

protected:
    void BeginStep() override { isButtonUp = false; }
    void Release(engine::GameObject& item) override;
};

}  // namespace tw
