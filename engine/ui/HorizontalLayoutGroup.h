// Children side by side, left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void ArrangeChildren(RectTransform& self) override { Arrange(self, false); }
};

}  // namespace engine::ui
