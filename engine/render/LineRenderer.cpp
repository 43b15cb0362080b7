/*
 * Turns a list of points into a ribbon mesh and hands it to the draw list. The setters for points,
 * widths and colours only store values and raise a dirty flag; the mesh is rebuilt at the next
 * CollectDraws, so many edits cost one rebuild. bounds() works from the points themselves and is
 * right even while the mesh is stale.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

namespace {
// Built on first use and then shared, so changing it would alter other lines drawn with it.
const MaterialPtr& LineMaterial() {
    static const MaterialPtr m = [] {
        auto d = Material::Create("UnlitTransparent", Color::white());
        d->name = "Line";
        return d;
    }();
    return m;
}
// NaN and infinite widths become 0, which keeps them out of the bounds and the mesh.
float SafeWidth(float w) { return std::isfinite(w) ? std::max(0.0f, w) : 0.0f; }
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and puts new ones at the origin; a negative count empties
    // the line.
    positions_.resize(static_cast<size_t>(std::max(0, count)), vec3(0.0f));
    dirty_ = true;
}

void LineRenderer::SetPosition(int index, const vec3& p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = p;
    dirty_ = true;
}

vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : vec3(0.0f);
}

void LineRenderer::SetPositions(std::vector<vec3> positions) {
    positions_ = std::move(positions);
    dirty_ = true;
}

void LineRenderer::SetStartWidth(float w) {
    startWidth_ = SafeWidth(w);
    dirty_ = true;
}
void LineRenderer::SetEndWidth(float w) {
    endWidth_ = SafeWidth(w);
    dirty_ = true;
}
void LineRenderer::SetStartColor(const Color& c) {
    startColor_ = c;
    dirty_ = true;
}
void LineRenderer::SetEndColor(const Color& c) {
    endColor_ = c;
    dirty_ = true;
}

// The space is applied here and not baked into the mesh, so switching it needs no rebuild.
mat4 LineRenderer::Model() const { return worldSpace_ ? mat4(1.0f) : transform().localToWorldMatrix(); }

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform().position(), vec3(0.0f));
    Bounds b(positions_[0], vec3(0.0f));
    for (const vec3& p : positions_) b.Encapsulate(p);
    // Half the wider end pads the box: widths 0.1 and 0.4 add 0.2 on each side.
    b.extents += vec3(std::max(startWidth_, endWidth_) * 0.5f);
    return TransformBounds(b, Model());
}

void LineRenderer::Rebuild() {
    if (!ribbon_) {
        ribbon_ = std::make_shared<Mesh>();
        ribbon_->name = "Line";
    }
    Mesh& m = *ribbon_;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colors.clear();
    m.indices.clear();
    const size_t n = positions_.size();
    if (n >= 2) {
        // Arc length for the width and colour blend along the line.
        std::vector<float> along(n, 0.0f);
        for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(positions_[i] - positions_[i - 1]);
        const float total = along.back();
        vec3 lastTangent(1.0f, 0.0f, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            const vec3 prev = positions_[i > 0 ? i - 1 : i];
            const vec3 next = positions_[i + 1 < n ? i + 1 : i];
            vec3 t = next - prev;
            const float len = glm::length(t);
            // Where the neighbours coincide there is no direction to normalise, so the previous
            // tangent carries on, or +X at the start.
            t = len > 1e-9f ? t / len : lastTangent;
            lastTangent = t;
            // Points at x = 0, 1 and 4 give f = 0, 0.25 and 1. If all points coincide, the index
            // sets the blend instead of a division by zero.
            const float f = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
            const float w = Mathf::LerpUnclamped(startWidth_, endWidth_, f);
            const Color c = Color::Lerp(startColor_, endColor_, f);
            for (int side = 0; side < 2; ++side) {
                m.positions.push_back(positions_[i]);
                // The normal slot carries tangent times width. Both vertices of a point share its
                // position and differ only in uv.y, 0 or 1.
                m.normals.push_back(t * w);
                m.uvs.emplace_back(f, static_cast<float>(side));
                m.colors.push_back(c);
            }
        }
        for (uint32_t i = 0; i + 1 < n; ++i) {
            // Two triangles join each pair of neighbouring points; the first segment gives 0, 2, 1
            // and 1, 2, 3.
            const uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    m.MarkChanged();
    dirty_ = false;
}

void LineRenderer::CollectDraws(const DrawContext&, std::vector<DrawItem>& out) {
    if (positions_.size() < 2) return;
    if (dirty_ || !ribbon_) Rebuild();
    AddMeshDraws(ribbon_, Model(), GeometryMode::Ribbon, out, LineMaterial());
}

}  // namespace engine::render
