/*
 * Lays out a UI hierarchy, records its graphics in drawing order, and uses that record for both
 * drawing and hit testing. UpdateLayout places the root, then Visit walks the children depth first
 * and refills items_ with each graphic's matrix, rectangle, alpha and clip. FillDrawList reads
 * items_ forwards and Raycast backwards, so both work from the last layout and do not see later
 * moves. Each item also keeps the geometry its graphic last produced, which is copied while its
 * key still matches. Enabling and disabling add the canvas to UiService and take it out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

namespace {

// Rectangles that do not meet give a zero size, not a negative one: 0..10 with 20..30 starts at 20
// with width 0, which FillDrawList treats as fully clipped.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The result is the axis-aligned box around the four transformed corners. For a rotated rectangle
// it is larger than the shape (a 2 by 2 square turned 45 degrees gives about 2.83 by 2.83), so a
// rotated mask clips to that box.
Rect ScreenBounds(const mat4& m, const Rect& r) {
    const vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    vec2 lo(1e30f), hi(-1e30f);
    for (const vec2& p : local) {
        const vec2 s(m * vec4(p, 0.0f, 1.0f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Rounds outwards so that partly covered pixels stay inside: 1.2 to 3.5 becomes 1 to 4, a width of
// 3.
render::IntRect ToIntRect(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
    const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Point in a local rectangle through a flat (2D) local -> screen matrix; false when degenerate.
bool HitLocal(const mat4& m, const Rect& r, const vec2& screen) {
    // Inverts just the 2x2 part and the translation. With scale 2 and translation (100, 50),
    // screen point (110, 60) becomes local (5, 5).
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const vec2 p = screen - vec2(m[3][0], m[3][1]);
    const vec2 l((d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det);
    // Lower edges count as inside and upper ones do not, so two rectangles sharing an edge are not
    // both hit there.
    return l.x >= r.xMin() && l.x < r.xMax() && l.y >= r.yMin() && l.y < r.yMax();
}

}  // namespace

// The rectangle and the scaler are set up before the Canvas is added, so its placement can use
// them. The closing UpdateLayout gives the caller a placed canvas without waiting for a frame.
GameObject* Canvas::Create(const std::string& name, int sortingOrder, float matchWidthOrHeight) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = matchWidthOrHeight;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->UpdateLayout({Screen::width(), Screen::height()});
    return go;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // Only layer 0 is replaced, so a layer chosen beforehand is kept; a negative lookup result
    // leaves the layer alone.
    if (gameObject().layer() == 0) {
        const int ui = LayerMask::NameToLayer("UI");
        if (ui >= 0) gameObject().SetLayer(ui);
    }
    screen_ = {Screen::width(), Screen::height()};
    PlaceOnScreen();
}

void Canvas::OnEnable() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<UiService>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (UiService* s = e->FindService<UiService>()) s->RemoveCanvas(this);
    // Drops the references to the graphics and their kept geometry, so nothing is drawn or hit
    // until the next layout.
    items_.clear();
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    // Stored before the service is told, so it can read the new order from the canvas.
    sortingOrder_ = order;
    if (Engine* e = Engine::CurrentOrNull())
        if (UiService* s = e->FindService<UiService>()) s->CanvasOrderChanged(this);
}

// An ancestor's Canvas counts even when it is disabled.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// The screen in canvas units: 1920 by 1080 at scale 1.5 is 1280 by 720.
vec2 Canvas::size() const {
    return vec2(screen_) / scale_;
}

// Canvas units have their origin at the screen centre: at scale 1.5 on a 1920 wide screen, x = 100
// lands on 960 + 150 = 1110.
mat4 Canvas::CanvasToScreenMatrix() const {
    const vec2 half = vec2(screen_) * 0.5f;
    return glm::scale(glm::translate(mat4(1.0f), vec3(half, 0.0f)), vec3(scale_, scale_, 1.0f));
}

void Canvas::PlaceOnScreen() {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_ = scaler ? scaler->ScaleFor(screen_) : 1.0f;
    // A nested canvas takes its scale but keeps its own rectangle, which the parent's layout
    // places.
    if (!isRootCanvas()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt) {
        // The canvas rectangle is the screen in reference units, centred on its pivot.
        if (rt->anchorMin() != vec2(0.0f) || rt->anchorMax() != vec2(0.0f))
            rt->SetAnchors(vec2(0.0f), vec2(0.0f));
        if (rt->pivot() != vec2(0.5f)) rt->SetPivot(vec2(0.5f));
        // As with the anchors and pivot, the setter is called only on a difference, so an
        // unchanged screen causes no writes.
        if (rt->sizeDelta() != size()) rt->SetSizeDelta(size());
    }
    // A root canvas may still sit under an object without a Canvas; its position and scale are
    // then left as they are. Otherwise z is kept and only x and y follow the screen.
    if (!transform().parent()) {
        const vec3 pos(vec2(screen_) * 0.5f, transform().localPosition().z);
        if (transform().localPosition() != pos) transform().SetLocalPosition(pos);
        const vec3 scale(scale_, scale_, 1.0f);
        if (transform().localScale() != scale) transform().SetLocalScale(scale);
    }
}

void Canvas::UpdateLayout(const ivec2& screenSize) {
    // A zero-sized screen counts as 1 by 1, so the layout never works with an empty one.
    screen_ = glm::max(screenSize, ivec2(1));
    PlaceOnScreen();
    depth_ = 0;
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt && gameObject().activeInHierarchy()) {
        rt->ApplyLayoutAsRoot();
        Visit(gameObject(), rt, CanvasToScreenMatrix(), Context{}, size(), rt->pivot());
    }
    // depth_ counted the records Visit wrote, so what lies beyond it is left from a longer earlier
    // layout. For an inactive canvas it is still 0 and the whole list goes.
    items_.erase(items_.begin() + depth_, items_.end());
}

// ctx is passed by value, so a group or mask affects its own subtree and not the siblings. A
// parent is recorded before its children and therefore lies beneath them.
void Canvas::Visit(GameObject& go, RectTransform* rt, const mat4& m, Context ctx, vec2 childParentSize,
                   vec2 childParentPivot) {
    if (rt) {
        const RectTransform::Parts& parts = rt->parts();
        if (CanvasGroup* g = parts.group; g && g->enabled() && !g->destroyPending()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. This runs before the graphic is
            // recorded, so a group also fades the graphic on its own object.
            ctx.alpha = g->ignoreParentGroups ? g->alpha() : ctx.alpha * g->alpha();
            ctx.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : (ctx.blocksRaycasts && g->blocksRaycasts);
        }
        if (Graphic* g = parts.graphic; g && g->enabled() && !g->destroyPending()) {
            // The record is rebuilt every layout and mostly holds the same graphics in the same
            // places: an item keeps its reference when it names the same graphic (taking a new
            // one costs two atomic operations per graphic per layout).
            const size_t at = static_cast<size_t>(depth_);
            if (at == items_.size()) items_.push_back({});
            Item& item = items_[at];
            if (item.graphic.get() != g) {
                item.graphic = Ref<Graphic>(g);
                item.written.valid = false;
            }
            item.localToScreen = m;
            item.rect = rt->cachedRect();
            item.alpha = ctx.alpha;
            item.blocksRaycasts = ctx.blocksRaycasts;
            item.clip = ctx.clip;
            item.clipRect = ctx.clipRect;
            item.depth = depth_++;
        }
        // Handled after the graphic is recorded, so a mask clips its descendants but not the
        // graphic on its own object. Nested masks narrow the clip to their common area.
        if (RectMask2D* mask = parts.mask; mask && mask->enabled() && !mask->destroyPending()) {
            const Rect bounds = ScreenBounds(m, rt->cachedRect());
            ctx.clipRect = ctx.clip ? Intersect(ctx.clipRect, bounds) : bounds;
            ctx.clip = true;
        }
        // Must come before the loop below, which applies each child's layout and reads its matrix.
        if (LayoutGroup* layout = parts.layout; layout && layout->enabled() && !layout->destroyPending())
            layout->ArrangeChildren(*rt);
        childParentSize = vec2(rt->cachedRect().width, rt->cachedRect().height);
        childParentPivot = rt->pivot();
    }
    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        // Skips the whole subtree, not just this object.
        if (!cg.activeSelf() || cg.destroyPending()) continue;
        RectTransform* crt = cg.GetComponent<RectTransform>();
        // Runs before localMatrix() is read below, so the matrix includes this layout. A child
        // without a RectTransform passes the size and pivot it was given on to its own children.
        if (crt) crt->ApplyLayout(childParentSize, childParentPivot);
        Visit(cg, crt, m * child->localMatrix(), ctx, childParentSize, childParentPivot);
    }
}

void Canvas::FillDrawList(render::DrawList2D& out) {
    UiGeometry g(out, scale_);
    GeometryKey key;
    for (Item& item : items_) {
        Graphic* gr = item.graphic.get();
        if (!gr || !gr->enabled()) continue;
        Color c = gr->color() * gr->currentTint();
        c.a *= item.alpha;
        if (c.a <= 0.0f) continue;
        if (item.clip && (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f ||
                          !Overlaps(ScreenBounds(item.localToScreen, item.rect), item.clipRect)))
            continue;
        const render::IntRect clipRect = ToIntRect(item.clipRect);
        Written& w = item.written;
        key.Clear();
        // When this returns false the geometry cannot be kept, and the graphic is populated on
        // every call.
        bool keyed = gr->AddGeometryKey(key, item.rect, scale_);
        if (keyed) {
            const mat4& m = item.localToScreen;
            // These six numbers are the 2D part of the matrix, so a moved graphic is populated
            // again. The clip is left out of the key because CopyWritten applies the current one.
            key.Add(m[0][0]), key.Add(m[0][1]), key.Add(m[1][0]), key.Add(m[1][1]), key.Add(m[3][0]),
                key.Add(m[3][1]);
            key.Add(item.rect), key.Add(c), key.Add(scale_);
            keyed = key.usable();
            if (w.valid && w.key == key) {
                CopyWritten(w, item.clip, clipRect, out);
                continue;
            }
        }
        const size_t firstVertex = out.vertices.size(), firstIndex = out.indices.size();
        const size_t commandsBefore = out.commands.size();
        // Populate may extend the last command instead of starting another, so its old count is
        // needed to tell the new indices apart: growth from 12 to 18 makes a first run of 6.
        const uint32_t lastCountBefore = commandsBefore ? out.commands.back().indexCount : 0;
        g.Begin(item.localToScreen, item.clip, clipRect);
        gr->Populate(g, item.rect, c);
        // Cleared before the keyed test, so geometry from an earlier key is not left marked valid.
        w.valid = false;
        if (!keyed) continue;
        // Keep what was written: its vertices, its indices from its first vertex, and which
        // texture each run of indices drew with.
        w.vertices.assign(out.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex),
                          out.vertices.end());
        // Indices are kept relative to the first vertex: 102 with first vertex 100 is stored as 2,
        // and CopyWritten turns it into 42 when its base is 40.
        w.indices.resize(out.indices.size() - firstIndex);
        for (size_t k = 0; k < w.indices.size(); ++k)
            w.indices[k] = out.indices[firstIndex + k] - static_cast<uint32_t>(firstVertex);
        w.runs.clear();
        if (commandsBefore && out.commands[commandsBefore - 1].indexCount > lastCountBefore)
            w.runs.push_back({out.commands[commandsBefore - 1].texture,
                              out.commands[commandsBefore - 1].indexCount - lastCountBefore});
        for (size_t k = commandsBefore; k < out.commands.size(); ++k)
            if (out.commands[k].indexCount)
                w.runs.push_back({out.commands[k].texture, out.commands[k].indexCount});
        w.key = key;
        w.valid = true;
    }
}

// Appends kept geometry under the current clip. The run counts add up to the number of kept
// indices, so src moves through them exactly once.
void Canvas::CopyWritten(const Written& w, bool clip, const render::IntRect& clipRect, render::DrawList2D& out) {
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), w.vertices.begin(), w.vertices.end());
    const uint32_t* src = w.indices.data();
    for (const Written::Run& run : w.runs) {
        out.SetState(run.texture, clip, clipRect);  // a new command starts at the indices' end
        const size_t at = out.indices.size();
        out.indices.resize(at + run.indexCount);
        uint32_t* dst = out.indices.data() + at;
        for (uint32_t k = 0; k < run.indexCount; ++k) dst[k] = src[k] + base;
        src += run.indexCount;
        out.commands.back().indexCount += run.indexCount;
    }
}

// Goes backwards so that the graphic drawn last, on top, comes first. Every hit is appended to
// out, not just the topmost.
void Canvas::Raycast(const vec2& screenPos, unsigned layerMask, std::vector<RaycastResult>& out) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Graphic* gr = it->graphic.get();
        // Checked again here because the graphic may have been disabled or destroyed since the
        // layout that recorded it.
        if (!gr || !gr->raycastTarget || !it->blocksRaycasts || !gr->isActiveAndEnabled()) continue;
        GameObject& go = gr->gameObject();
        // The range test comes first because shifting a 32-bit value by a negative amount or by 32
        // or more is undefined.
        if (go.layer() < 0 || go.layer() > 31 || !(layerMask & (1u << go.layer()))) continue;
        if (it->clip && !it->clipRect.Contains(screenPos)) continue;
        if (!HitLocal(it->localToScreen, it->rect, screenPos)) continue;
        RaycastResult r;
        r.gameObject = &go;
        r.graphic = gr;
        r.canvas = const_cast<Canvas*>(this);
        r.screenPosition = screenPos;
        r.sortingOrder = sortingOrder_;
        r.depth = it->depth;
        out.push_back(r);
    }
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<UiService>().UpdateLayouts();
}

}  // namespace engine::ui
