/*
 * Keeps the registered canvases, selectables and event systems, and drives them from two places: a
 * begin-frame hook for layout, pointer dispatch and tints, and one overlay provider per canvas for
 * drawing. The two meet in laidOutForDrawing_: a provider sets it after laying out its canvas, and
 * BeginFrame reads it to decide whether that layout can serve the hit tests, then clears it. The
 * lists hold raw pointers, so a component has to be removed here before it is destroyed.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// After input is read (input hooks run at lower orders), before components update.
constexpr int kBeginFrameOrder = 100;
}  // namespace

UiService::UiService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(
        Phase::BeginFrame, [this] { BeginFrame(); }, kBeginFrameOrder);
}

// The hook and the overlay callbacks capture this, so both have to be unregistered before the
// members go away.
UiService::~UiService() {
    engine_.RemoveHook(hook_);
    for (CanvasEntry& e : canvases_) RemoveOverlay(e);
}

ivec2 UiService::screenSize() const {
    return {Screen::width(), Screen::height()};
}

std::vector<Canvas*> UiService::RootCanvases() const {
    std::vector<const CanvasEntry*> entries;
    for (const CanvasEntry& e : canvases_)
        if (e.canvas->isRootCanvas() && e.canvas->isActiveAndEnabled()) entries.push_back(&e);
    // Sequence numbers are unique, so equal sorting orders resolve to the canvas added first:
    // (order 5, sequence 1), (0, 3), (0, 2) comes out as sequences 2, 3, 1.
    std::stable_sort(entries.begin(), entries.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortingOrder() != b->canvas->sortingOrder())
            return a->canvas->sortingOrder() < b->canvas->sortingOrder();
        return a->sequence < b->sequence;
    });
    std::vector<Canvas*> out;
    for (const CanvasEntry* e : entries) out.push_back(e->canvas);
    return out;
}

void UiService::UpdateLayouts() {
    const ivec2 size = screenSize();
    for (Canvas* c : RootCanvases()) c->UpdateLayout(size);
}

std::vector<RaycastResult> UiService::RaycastAll(const vec2& screenPos, unsigned layerMask,
                                                 bool refreshLayout) {
    if (refreshLayout) UpdateLayouts();
    std::vector<RaycastResult> out;
    const std::vector<Canvas*> order = RootCanvases();
    // Walks the drawing order backwards, so the canvas drawn last, which lies on top, adds its
    // hits first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->Raycast(screenPos, layerMask, out);
    return out;
}

void UiService::FillDrawList(render::DrawList2D& out) {
    for (Canvas* c : RootCanvases()) c->FillDrawList(out);
}

void UiService::AddCanvas(Canvas* canvas) {
    for (const CanvasEntry& e : canvases_)
        if (e.canvas == canvas) return;
    // The entry is stored before AddOverlay runs, because that call writes the overlay id into the
    // stored entry. A canvas removed and added again gets a new sequence and so goes behind its
    // equals in the list order.
    canvases_.push_back({canvas, nextSequence_++, 0});
    laidOutForDrawing_ = false;  // not drawn yet: the next frame lays it out for its input
    AddOverlay(canvases_.back());
}

void UiService::RemoveCanvas(Canvas* canvas) {
    for (auto it = canvases_.begin(); it != canvases_.end(); ++it)
        if (it->canvas == canvas) {
            RemoveOverlay(*it);
            canvases_.erase(it);
            return;
        }
}

// The renderer was given the sorting order as a value at registration, so a change needs a new
// registration. The entry keeps its sequence.
void UiService::CanvasOrderChanged(Canvas* canvas) {
    for (CanvasEntry& e : canvases_)
        if (e.canvas == canvas) {
            RemoveOverlay(e);
            AddOverlay(e);
        }
}

void UiService::AddOverlay(CanvasEntry& e) {
    Canvas* canvas = e.canvas;
    // The callback captures the canvas and not the entry, since growing or erasing from canvases_
    // moves entries. Root and enabled state are tested at draw time, so a nested canvas keeps its
    // provider but draws nothing.
    e.overlayId = engine_.Service<render::RenderService>().AddOverlayProvider(
        canvas->sortingOrder(), [this, canvas](render::DrawList2D& list, ivec2 size) {
            if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) return;
            canvas->UpdateLayout(size);
            canvas->FillDrawList(list);
            laidOutForDrawing_ = true;
        });
}

void UiService::RemoveOverlay(CanvasEntry& e) {
    if (e.overlayId)
        if (auto* rs = engine_.FindService<render::RenderService>()) rs->RemoveOverlayProvider(e.overlayId);
    e.overlayId = 0;
}

void UiService::AddSelectable(Selectable* s) {
    if (std::find(selectables_.begin(), selectables_.end(), s) == selectables_.end())
        selectables_.push_back(s);
}

void UiService::RemoveSelectable(Selectable* s) {
    selectables_.erase(std::remove(selectables_.begin(), selectables_.end(), s), selectables_.end());
}

// Removing first moves a known event system to the back, where currentEventSystem looks: with [A,
// B], adding A gives [B, A] and A becomes current.
void UiService::AddEventSystem(EventSystem* es) {
    RemoveEventSystem(es);
    eventSystems_.push_back(es);
}

void UiService::RemoveEventSystem(EventSystem* es) {
    eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), es), eventSystems_.end());
}

void UiService::UpdateSelectables() {
    // The copy keeps the loop valid while the list changes, and the lookup before each call avoids
    // using a pointer removed meanwhile. One added during the loop waits for the next update.
    const std::vector<Selectable*> list = selectables_;  // a state change may disable one
    for (Selectable* s : list)
        if (std::find(selectables_.begin(), selectables_.end(), s) != selectables_.end())
            s->UpdateVisualState();
}

void UiService::BeginFrame() {
    const vec3 p = Input::mousePosition();
    const vec2 pointer(p.x, p.y);
    const bool input = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ||
                       pointer != lastPointer_;
    lastPointer_ = pointer;
    // Layout comes before the event system so that hit tests see current rectangles, and the tints
    // come last so that they show this frame's pointer changes.
    if (input || !laidOutForDrawing_) UpdateLayouts();
    laidOutForDrawing_ = false;
    if (EventSystem* es = currentEventSystem()) es->ProcessFrame();
    UpdateSelectables();
}

}  // namespace engine::ui
