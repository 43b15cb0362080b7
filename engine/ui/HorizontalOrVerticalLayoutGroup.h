// A row or a column of children with spacing. When the group controls child size, children
// get their preferred size along the row (shrunk to fit, or sharing the spare room when force
// expand is on) and the full cross size (or their preferred one without force expand).
// Otherwise children keep their sizes and are aligned by childAlignment.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

protected:
    void Arrange(RectTransform& self, bool vertical);
};

}  // namespace engine::ui
