/*
 * Keeps a rectangle given by anchors, pivot, offset and size in step with the transform's local
 * position. Setters first adopt the position the transform already had, then store the new value
 * and write the resulting position. The layout pass is handed the parent's size and also takes in
 * moves made directly on the transform. rect() is worked out afresh through the parents, while
 * cachedRect() returns what the last sync or layout stored. Screen queries use a matrix built
 * along the same chain of parents.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {
bool Finite(const vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// One NaN or infinite component rejects the whole vector, so both axes keep their old values.
vec2 Safe(const vec2& v, const vec2& fallback) {
    return Finite(v) ? v : fallback;
}
}  // namespace

GameObject* RectTransform::CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

void RectTransform::Awake() {
    // Only an object still on layer 0 is moved, so a layer chosen earlier stays.
    if (gameObject().layer() == 0) {
        const int ui = LayerMask::NameToLayer("UI");
        if (ui >= 0) gameObject().SetLayer(ui);
    }
    SyncTransform();
}

void RectTransform::AdoptTransformOnce(const vec2& parentSize, const vec2& parentPivot) {
    if (adopted_) return;
    adopted_ = true;
    const vec2 lp(transform().localPosition());
    if (!Finite(lp)) return;
    // The bracket is where the anchors alone would put the pivot. With a parent 200 wide, parent
    // pivot 0 and centred anchors that is 100, so a transform at x 30 gets an anchored x of -70.
    anchoredPosition_ = lp - (ComputeLocalPosition(parentSize, parentPivot) - anchoredPosition_);
    lastWritten_ = lp;
}

// Setters call this before storing anything; otherwise the adoption inside SyncTransform would
// replace a newly set anchored position with the transform's old one.
void RectTransform::EnsureAdopted() {
    if (adopted_) return;
    RectTransform* p = parentRect();
    AdoptTransformOnce(p ? p->size() : vec2(0.0f), p ? p->pivot() : vec2(0.0f));
}

const RectTransform::Parts& RectTransform::parts() {
    const auto& components = gameObject().components();
    bool stale = partsDirty_ || components.size() != partsComponentCount_;
    // The liveness check catches a kept component that died while another was added, which leaves
    // the count unchanged.
    for (const auto& life : partLives_) stale = stale || (life && !life->alive);
    if (!stale) return parts_;
    parts_ = {};
    for (auto& life : partLives_) life.reset();
    for (const auto& c : components) {
        if (c->destroyPending() || !c->alive()) continue;
        Component* raw = c.get();
        if (!parts_.graphic)
            if (auto* g = dynamic_cast<Graphic*>(raw)) {
                parts_.graphic = g;
                partLives_[0] = raw->liveness();
                continue;
            }
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
            if (!parts_.group) {
                parts_.group = g;
                partLives_[1] = raw->liveness();
            }
            // Every live group is counted, though only the first is kept.
            ++parts_.groupCount;
            continue;
        }
        if (!parts_.mask)
            if (auto* m = dynamic_cast<RectMask2D*>(raw)) {
                parts_.mask = m;
                partLives_[2] = raw->liveness();
                continue;
            }
        if (!parts_.layout)
            if (auto* l = dynamic_cast<LayoutGroup*>(raw)) {
                parts_.layout = l;
                partLives_[3] = raw->liveness();
            }
    }
    // This count includes the components skipped above, so their later removal from the list
    // starts another search.
    partsComponentCount_ = components.size();
    partsDirty_ = false;
    return parts_;
}

void RectTransform::SetAnchorMin(const vec2& v) {
    EnsureAdopted();
    anchorMin_ = Safe(v, anchorMin_);
    SyncTransform();
}
void RectTransform::SetAnchorMax(const vec2& v) {
    EnsureAdopted();
    anchorMax_ = Safe(v, anchorMax_);
    SyncTransform();
}
void RectTransform::SetAnchors(const vec2& min, const vec2& max) {
    EnsureAdopted();
    anchorMin_ = Safe(min, anchorMin_);
    anchorMax_ = Safe(max, anchorMax_);
    SyncTransform();
}
void RectTransform::SetPivot(const vec2& v) {
    EnsureAdopted();
    pivot_ = Safe(v, pivot_);
    SyncTransform();
}
void RectTransform::SetAnchoredPosition(const vec2& v) {
    EnsureAdopted();
    anchoredPosition_ = Safe(v, anchoredPosition_);
    SyncTransform();
}
void RectTransform::SetSizeDelta(const vec2& v) {
    EnsureAdopted();
    sizeDelta_ = Safe(v, sizeDelta_);
    SyncTransform();
}
void RectTransform::SetStretch() {
    EnsureAdopted();
    anchorMin_ = vec2(0.0f);
    anchorMax_ = vec2(1.0f);
    anchoredPosition_ = vec2(0.0f);
    sizeDelta_ = vec2(0.0f);
    SyncTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) return;
    EnsureAdopted();
    RectTransform* p = parentRect();
    const vec2 parentSize = p ? p->size() : vec2(0.0f);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The anchors already supply part of the size: with anchors 0 and 1 in a parent 200 wide, a
    // size of 150 needs a delta of -50.
    sizeDelta_[i] = size - (anchorMax_[i] - anchorMin_[i]) * parentSize[i];
    SyncTransform();
}

Rect RectTransform::ComputeRect(const vec2& parentSize) const {
    // A parent 200 wide, anchors 0.25 and 0.75 and a delta of -20 give a width of 80; a centred
    // pivot then puts the left edge at -40.
    const vec2 s = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

vec2 RectTransform::ComputeLocalPosition(const vec2& parentSize, const vec2& parentPivot) const {
    // The pivot also picks the reference point between the two anchors. The parent's own pivot is
    // subtracted below because local positions start there, not at the parent's corner.
    const vec2 anchorRef = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return -parentPivot * parentSize + anchorRef * parentSize + anchoredPosition_;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    // Without a parent rectangle the parent's size counts as zero, leaving sizeDelta as the size.
    // Otherwise p->size() climbs through all the parent rectangles above, so the cost grows with
    // depth.
    return ComputeRect(p ? p->size() : vec2(0.0f));
}

vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::SyncTransform() {
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
        rect_ = ComputeRect(vec2(0.0f));  // placed by its canvas
        return;
    }
    RectTransform* p = parentRect();
    vec2 parentSize(0.0f), parentPivot(0.0f);
    if (p) {
        parentSize = p->size();
        parentPivot = p->pivot();
    }
    AdoptTransformOnce(parentSize, parentPivot);
    const vec3 lp = transform().localPosition();
    const vec2 pos = ComputeLocalPosition(parentSize, parentPivot);
    // Written only on a change, and with the transform's own z kept.
    if (pos != vec2(lp)) transform().SetLocalPosition(vec3(pos, lp.z));
    lastWritten_ = pos;
    rect_ = ComputeRect(parentSize);
}

const Rect& RectTransform::ApplyLayout(const vec2& parentSize, const vec2& parentPivot) {
    AdoptTransformOnce(parentSize, parentPivot);
    const vec3 lp = transform().localPosition();
    // This must come before the position is computed, or the move would be undone. If 50 was last
    // written and the transform is now at 65, the anchored position grows by 15 and, with the
    // parent unchanged, the result is 65 again.
    if (vec2(lp) != lastWritten_ && Finite(vec2(lp))) anchoredPosition_ += vec2(lp) - lastWritten_;
    const vec2 pos = ComputeLocalPosition(parentSize, parentPivot);
    if (pos != vec2(lp)) transform().SetLocalPosition(vec3(pos, lp.z));
    lastWritten_ = pos;
    rect_ = ComputeRect(parentSize);
    return rect_;
}

const Rect& RectTransform::ApplyLayoutAsRoot() {
    // A root has no parent rectangle to measure against, so sizeDelta alone sets its size; its
    // transform is left alone.
    rect_ = ComputeRect(vec2(0.0f));
    return rect_;
}

mat4 RectTransform::LocalToScreenMatrix() const {
    // The root canvas ends the climb with its own matrix; a nested canvas is treated like any
    // other rectangle.
    if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas())
        return c->CanvasToScreenMatrix();
    if (RectTransform* p = parentRect()) return p->LocalToScreenMatrix() * transform().localMatrix();
    // Outside a chain of rectangles, the plain transform's world matrix takes over.
    Transform* pt = transform().parent();
    return pt ? pt->localToWorldMatrix() * transform().localMatrix() : transform().localMatrix();
}

void RectTransform::GetWorldCorners(vec3 corners[4]) const {
    const Rect r = rect();
    const mat4 m = LocalToScreenMatrix();
    const vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = vec3(m * vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::ScreenRect() const {
    vec3 c[4];
    GetWorldCorners(c);
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(const vec2& screen, vec2& local) const {
    const mat4 m = LocalToScreenMatrix();
    // The 2D part only: screen-space UI is flat.
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    // Written as a negated comparison so that a NaN determinant fails too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const vec2 p = screen - vec2(m[3][0], m[3][1]);
    // Inverts the 2 by 2 matrix directly: scale 2 and offset (100, 50) take screen point (140, 70)
    // to local (20, 10).
    local = {(d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(const vec2& screen) const {
    vec2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    const Rect r = rect();
    // Left and bottom edges count as inside, right and top do not, so a point on an edge shared by
    // two neighbours hits one of them.
    return local.x >= r.xMin() && local.x < r.xMax() && local.y >= r.yMin() && local.y < r.yMax();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine::ui
