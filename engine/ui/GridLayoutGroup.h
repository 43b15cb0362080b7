// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
// The number of columns (or rows) is fixed, or as many as fit.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    vec2 cellSize{100.0f, 100.0f};
    vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren(RectTransform& self) override;
    // Columns and rows used for `count` children in the group's current rectangle.
    ivec2 GridSize(const RectTransform& self, int count) const;
};

}  // namespace engine::ui
