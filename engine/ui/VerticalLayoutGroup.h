// Children one under the other, top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(RectTransform& self) override { Arrange(self, true); }
};

}  // namespace engine::ui
