/*
 * Chooses a grid's columns and rows from the constraint or the available room, then places equal
 * cells from the chosen corner. ArrangeChildren gets its counts from GridSize and aligns the whole
 * block within the padding.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

ivec2 GridLayoutGroup::GridSize(const RectTransform& self, int count) const {
    if (count <= 0) return ivec2(0);
    const Rect r = self.cachedRect();
    const vec2 cell = glm::max(cellSize, vec2(0.0f));
    const vec2 step = cell + spacing;
    auto fitting = [&](float room, float stepSize) {
        // Cells that take no room along the axis all fit; this also avoids dividing by zero.
        if (!(stepSize > 0.0f)) return count;
        return std::max(1, static_cast<int>(std::floor((room + 1e-3f) / stepSize)));
    };
    int cols, rows;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::min(fixed, count);
        // Integer division rounded up: 7 children in 3 columns need 3 rows.
        rows = (count + fixed - 1) / fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, count);
        cols = (count + fixed - 1) / fixed;
    } else if (startAxis == Axis::Horizontal) {
        // One spacing is added because n cells have only n - 1 gaps. Width 320 with cells of 100
        // and spacing 10 gives 330 / 110 = 3 columns. The small tolerance in `fitting` keeps an
        // exact fit from losing a column to rounding.
        const float room = r.width - padding.left - padding.right + spacing.x;
        cols = std::min(count, fitting(room, step.x));
        rows = (count + cols - 1) / cols;
    } else {
        const float room = r.height - padding.top - padding.bottom + spacing.y;
        rows = std::min(count, fitting(room, step.y));
        cols = (count + rows - 1) / rows;
    }
    return {cols, rows};
}

void GridLayoutGroup::ArrangeChildren(RectTransform& self) {
    const std::vector<RectTransform*> children = LayoutChildren(self);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const ivec2 grid = GridSize(self, n);
    const Rect r = self.cachedRect();
    const vec2 cell = glm::max(cellSize, vec2(0.0f));
    const vec2 block(grid.x * cell.x + (grid.x - 1) * spacing.x, grid.y * cell.y + (grid.y - 1) * spacing.y);
    const vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    const vec2 start(padding.left + (inner.x - block.x) * AnchorX(childAlignment),
                     padding.top + (inner.y - block.y) * (1.0f - AnchorY(childAlignment)));
    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    const bool rowMajor = startAxis == Axis::Horizontal;
    for (int i = 0; i < n; ++i) {
        int col, row;
        if (rowMajor) {
            col = i % grid.x;
            row = i / grid.x;
        } else {
            row = i % grid.y;
            col = i / grid.y;
        }
        // Mirrors within the full grid, so an incomplete last row hugs the starting side: with 3
        // columns, a lone child in column 0 moves to column 2.
        if (flipX) col = grid.x - 1 - col;
        if (flipY) row = grid.y - 1 - row;
        Place(self, *children[i], start.x + col * (cell.x + spacing.x), start.y + row * (cell.y + spacing.y),
              cell);
    }
}

}  // namespace engine::ui
