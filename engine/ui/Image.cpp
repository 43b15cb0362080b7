/*
 * Writes an image's triangles as a plain quad, a nine-slice, a linear fill or a radial fill.
 * Populate sets the texture and picks the shape from the type. Fills of a bordered sprite reuse
 * the nine-slice code with a clipping rectangle, except radial ones, which fan triangles around
 * the centre.
 */
#include "engine/ui/Image.h"

#include <vector>

#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

namespace {
struct UvRect {
    vec2 min{0.0f}, max{1.0f};
    vec2 At(const vec2& t) const { return min + (max - min) * t; }
};

UvRect SpriteUv(const SpritePtr& s) {
    if (!s) return {};
    return {s->UvAt({0.0f, 0.0f}), s->UvAt(s->size())};
}

// An image without a sprite is drawn from the atlas's white picture, so it batches with the
// sprites and text around it.
const SpritePtr& Drawn(const SpritePtr& sprite) {
    // Made on the first call and kept for the rest of the program, so a reference to it can be
    // returned. Otherwise the reference is to the caller's own pointer, which must outlive its
    // use.
    static const SpritePtr white = ProceduralSprites::White();
    return sprite ? sprite : white;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // The clamp would not reliably handle NaN, so non-finite amounts become an empty fill.
    fillAmount_ = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.height);
}

vec2 Image::PreferredSize() const {
    return sprite_ ? sprite_->size() : vec2(0.0f);
}

Rect Image::AspectFitted(const Rect& r) const {
    if (!preserveAspect || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    Rect out = r;
    // The rectangle is wider than the sprite, so the width shrinks and the result is centred. A
    // 200 by 100 rectangle with a square sprite gives 100 by 100 at x + 50.
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

void Image::Populate(UiGeometry& g, const Rect& rect, const Color& color) {
    // Negated so that NaN sizes are skipped as well as empty ones.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) return;
    const Color32 c = ToColor32(color);
    g.SetTexture(Drawn(sprite_)->texture);
    switch (type) {
        case Type::Sliced:
            if (sprite_ && sprite_->hasBorder()) {
                PopulateSliced(g, rect, c);
                return;
            }
            // A sliced image without borders stretches over the whole rectangle; preserveAspect is
            // not applied to this type.
            PopulateSimple(g, rect, c);
            return;
        case Type::Filled:
            PopulateFilled(g, AspectFitted(rect), c);
            return;
        default:
            PopulateSimple(g, AspectFitted(rect), c);
    }
}

// A new field that changes the triangles must be added here too, or equal keys would keep outdated
// geometry. The fields are added whatever the type, which at worst causes a needless rebuild.
bool Image::AddGeometryKey(GeometryKey& key, const Rect&, float) {
    const render::Texture2D* tex = Drawn(sprite_)->texture.get();
    key.Add(spriteVersion_);
    key.Add(tex ? tex->width() : 0), key.Add(tex ? tex->height() : 0);
    key.Add(static_cast<int>(type)), key.Add(static_cast<int>(fillMethod)), key.Add(fillOrigin);
    key.Add(fillClockwise), key.Add(fillCenter), key.Add(preserveAspect);
    key.Add(pixelsPerUnitMultiplier), key.Add(fillAmount_);
    return true;
}

void Image::PopulateSimple(UiGeometry& g, const Rect& r, Color32 c) const {
    const UvRect uv = SpriteUv(Drawn(sprite_));
    g.Quad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv.min, uv.max, c);
}

// Draws up to nine quads. When `visible` is given, each is cut to it and its texture range is cut
// in proportion.
void Image::PopulateSliced(UiGeometry& g, const Rect& r, Color32 c, const Rect* visible) const {
    const Sprite& s = *sprite_;
    const float ppu = (std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0.0f)
                          ? pixelsPerUnitMultiplier
                          : 1.0f;
    vec4 b = s.border / ppu;  // left, bottom, right, top in local units
    // Borders wider than the rectangle shrink together so the corners meet.
    const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each. The inner edges then coincide
    // and the empty middle column is skipped below.
    const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // Texture positions use the unscaled borders, so shrunken corners show their whole picture
    // squeezed, not cropped.
    const float us[4] = {0.0f, s.border.x, s.rect.width - s.border.z, s.rect.width};
    const float vs[4] = {0.0f, s.border.y, s.rect.height - s.border.w, s.rect.height};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            vec2 p0(xs[x], ys[y]), p1(xs[x + 1], ys[y + 1]);
            vec2 t0(us[x], vs[y]), t1(us[x + 1], vs[y + 1]);
            if (visible) {
                const vec2 v0(visible->xMin(), visible->yMin()), v1(visible->xMax(), visible->yMax());
                const vec2 q0 = glm::max(p0, v0), q1 = glm::min(p1, v1);
                if (q1.x <= q0.x || q1.y <= q0.y) continue;
                const vec2 span = p1 - p0;
                // The cut as fractions of the slice: one from 10 to 30 with visibility ending at
                // 20 gives n1.x = 0.5, so only the left half of its texture range is used.
                const vec2 n0 = (q0 - p0) / span, n1 = (q1 - p0) / span;
                const vec2 tSpan = t1 - t0;
                t1 = t0 + tSpan * n1;
                // t0 is changed last because t1 is computed from its old value.
                t0 = t0 + tSpan * n0;
                p0 = q0;
                p1 = q1;
            }
            g.Quad(p0, p1, s.UvAt(t0), s.UvAt(t1), c);
        }
}

void Image::PopulateFilled(UiGeometry& g, const Rect& r, Color32 c) const {
    // Later steps rely on a positive amount, since a radial sweep of zero would have no area.
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(g, r, c);
        return;
    }
    const UvRect uv = SpriteUv(Drawn(sprite_));
    vec2 t0(0.0f), t1(1.0f);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Origin 1 fills from the right or top edge: an amount of 0.25 keeps the range 0.75 to 1. Any
    // other value fills from the left or bottom.
    if (fillOrigin == 1)
        t0[axis] = 1.0f - fillAmount_;
    else
        t1[axis] = fillAmount_;
    const vec2 size(r.width, r.height), origin(r.x, r.y);
    // The nine-slice is laid out for the full rectangle and then clipped, so the borders keep
    // their size as the amount changes.
    if (sprite_ && sprite_->hasBorder()) {
        const vec2 v0 = origin + size * t0, v1 = origin + size * t1;
        const Rect visible{v0.x, v0.y, v1.x - v0.x, v1.y - v0.y};
        PopulateSliced(g, r, c, &visible);
        return;
    }
    g.Quad(origin + size * t0, origin + size * t1, uv.At(t0), uv.At(t1), c);
}

void Image::PopulateRadial(UiGeometry& g, const Rect& r, Color32 c) const {
    const UvRect uv = SpriteUv(Drawn(sprite_));
    const vec2 center = r.center(), half(r.width * 0.5f, r.height * 0.5f);
    // Angles in the rectangle normalised to a square, counter-clockwise from +x.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep = fillAmount_ * 2.0f * Mathf::PI * (fillClockwise ? -1.0f : 1.0f);
    // Stretches a direction until its larger component is 1. Because the square is scaled to the
    // rectangle afterwards, 45 degrees meets the rectangle's corner at any aspect ratio.
    auto boundary = [&](float angle) {
        const vec2 d(std::cos(angle), std::sin(angle));
        const float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));  // to the unit square's edge
        return d * t;                                                     // in [-1, 1]^2
    };
    // Points along the edge: the start, every square corner passed, the end.
    std::vector<vec2> points{boundary(start)};
    const float corners[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    const float dir = sweep < 0.0f ? -1.0f : 1.0f, total = std::fabs(sweep);
    std::vector<float> passed;
    for (float cdeg : corners) {
        // Angle from the start to the corner, measured in the sweep direction and wrapped to 0 to
        // 360 degrees. A clockwise quarter from the bottom reaches the 225 degree corner after 45
        // degrees, so it passes that one and ends at the left.
        float rel = (cdeg * Mathf::Deg2Rad - start) * dir;
        rel = std::fmod(rel, 2.0f * Mathf::PI);
        if (rel < 0.0f) rel += 2.0f * Mathf::PI;
        // The margins drop corners that coincide with either end, which would add slivers without
        // area. An amount of 0.125 from the bottom ends exactly on a corner.
        if (rel > 1e-5f && rel < total - 1e-5f) passed.push_back(rel);
    }
    // The corners were tested in a fixed order, but the fan needs them in the order the sweep
    // meets them.
    std::sort(passed.begin(), passed.end());
    for (float rel : passed) points.push_back(boundary(start + rel * dir));
    points.push_back(boundary(start + sweep));
    auto toLocal = [&](const vec2& n) { return center + n * half; };
    auto toUv = [&](const vec2& n) { return uv.At((n + vec2(1.0f)) * 0.5f); };
    const vec2 cUv = toUv(vec2(0.0f));
    // Each neighbouring pair of points forms a triangle with the centre. A full circle has six
    // points, its start, four corners and end, and so five triangles.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const vec2 p[3] = {center, toLocal(points[i]), toLocal(points[i + 1])};
        const vec2 t[3] = {cUv, toUv(points[i]), toUv(points[i + 1])};
        g.Triangle(p, t, c);
    }
}

}  // namespace engine::ui
