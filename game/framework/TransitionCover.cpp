#include "game/framework/TransitionCover.h"

#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace tw {

namespace {
struct Circle {
    engine::vec2 centre;
    float radius;
};
// Two round ears above the head, overlapping it.
constexpr Circle kEars[] = {{{-0.72f, 0.78f}, 0.42f}, {{0.72f, 0.78f}, 0.42f}};
}  // namespace

float TransitionCover::ShapeExtent(float angleRadians) {
    const engine::vec2 d(std::cos(angleRadians), std::sin(angleRadians));
    float reach = 1.0f;
    // An ear extends the shape along this ray when the ray enters it before leaving the head.
    for (const Circle& ear : kEars) {
        const float along = glm::dot(d, ear.centre);
        const float disc = along * along - glm::dot(ear.centre, ear.centre) + ear.radius * ear.radius;
        if (disc < 0.0f) continue;
        const float root = std::sqrt(disc);
        if (along - root <= reach && along + root > reach) reach = along + root;
    }
    return reach;
}

void TransitionCover::Populate(engine::ui::UiGeometry& g, const engine::Rect& rect,
                               const engine::Color& color) {
    const engine::Color32 c = engine::ui::ToColor32(color);
    g.SetTexture(nullptr);
    const engine::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float scale = 0.0f;
    engine::vec2 centre(0.0f);
    if (engine::GameObject* m = mask.get(); m && m->activeInHierarchy()) {
        scale = std::fabs(m->transform().localScale().x);
        centre = engine::vec2(m->transform().localPosition());
    }
    const float head = ShapeRadius * scale;
    if (head < 0.5f) {  // a window smaller than a pixel: the cover is closed
        g.Quad(engine::vec2(rect.xMin(), rect.yMin()), engine::vec2(rect.xMax(), rect.yMax()), uv[0], uv[2],
               c);
        return;
    }
    // The ring between the window's edge and a circle beyond every corner of the rectangle.
    float farthestCorner = 0.0f;
    for (engine::vec2 corner :
         {engine::vec2(rect.xMin(), rect.yMin()), engine::vec2(rect.xMax(), rect.yMin()),
          engine::vec2(rect.xMax(), rect.yMax()), engine::vec2(rect.xMin(), rect.yMax())})
        farthestCorner = std::max(farthestCorner, glm::length(corner - centre));
    if (head >= farthestCorner) return;  // the window holds the whole rectangle
    const float outer = std::max(farthestCorner + 1.0f, head * 1.7f + 1.0f);
    const float step = 2.0f * engine::Mathf::PI / Segments;
    engine::vec2 innerPrev = centre + head * ShapeExtent(0.0f) * engine::vec2(1, 0);
    engine::vec2 outerPrev = centre + outer * engine::vec2(1, 0);
    for (int i = 1; i <= Segments; ++i) {
        const float a = step * static_cast<float>(i);
        const engine::vec2 d(std::cos(a), std::sin(a));
        const engine::vec2 inner = centre + head * ShapeExtent(a) * d;
        const engine::vec2 out = centre + outer * d;
        const engine::vec2 p[4] = {innerPrev, inner, out, outerPrev};
        g.Quad(p, uv, c);
        innerPrev = inner;
        outerPrev = out;
    }
}

}  // namespace tw
