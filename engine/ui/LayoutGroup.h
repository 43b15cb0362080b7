// Base of the layout groups: they place their active children (with a RectTransform) inside
// their own rectangle, less padding, during the canvas layout. Children are pinned to the
// group's top-left corner and get their anchored positions (and, when the group controls
// child size, their sizes) from the group.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Awake() override;

    // Places the children of `self` (called by the canvas before it lays the children out).
    virtual void ArrangeChildren(RectTransform& self) = 0;

protected:
    static std::vector<RectTransform*> LayoutChildren(RectTransform& self);
    // What a child would like: its graphic's preferred size where it has one, else its size.
    static vec2 PreferredSize(RectTransform& child);
    // Places a child's rectangle with its top-left at (x, y) below the group's top-left corner.
    static void Place(RectTransform& self, RectTransform& child, float x, float y, const vec2& size);
};

}  // namespace engine::ui
