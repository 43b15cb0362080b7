// The UI's per-engine state: the enabled canvases (and their place in the overlay drawing),
// the selectables whose tint follows their state, and the event systems. Each frame, after
// input, it lays the canvases out and lets the current event system dispatch the pointer;
// at render time each canvas is laid out again and fills its draw list through the
// renderer's overlay providers. A frame with no pointer input (no press, hold, release or
// move) hit-tests against the layout last drawn, which is what the player sees, instead of
// laying everything out twice.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Canvas;
class Selectable;
class EventSystem;

class UiService : public EngineService {
public:
    explicit UiService(Engine& engine);
    ~UiService() override;

    static UiService& Get() { return Engine::Current().Service<UiService>(); }

    // Root canvases that are enabled, in drawing order (ascending sorting order, then the
    // order they were enabled in).
    std::vector<Canvas*> RootCanvases() const;
    ivec2 screenSize() const;

    // Lays out every root canvas for the current screen size.
    void UpdateLayouts();
    // Every raycast target under a screen point on the layers of the mask, front to back.
    std::vector<RaycastResult> RaycastAll(const vec2& screenPos, unsigned layerMask,
                                          bool refreshLayout = true);
    // Draws every root canvas in order into one list (headless use; the renderer asks per canvas).
    void FillDrawList(render::DrawList2D& out);

    EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

    // Registration, by the components themselves.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void CanvasOrderChanged(Canvas* canvas);
    void AddSelectable(Selectable* s);
    void RemoveSelectable(Selectable* s);
    void AddEventSystem(EventSystem* es);
    void RemoveEventSystem(EventSystem* es);
    void UpdateSelectables();

private:
    struct CanvasEntry {
        Canvas* canvas;
        uint64_t sequence;
        int overlayId;
    };
    void AddOverlay(CanvasEntry& e);
    void RemoveOverlay(CanvasEntry& e);
    void BeginFrame();

    Engine& engine_;
    std::vector<CanvasEntry> canvases_;
    uint64_t nextSequence_ = 1;
    std::vector<Selectable*> selectables_;
    std::vector<EventSystem*> eventSystems_;
    int hook_ = 0;
    // Whether every canvas was laid out for drawing since the last frame began, and where the
    // pointer was then: a frame without pointer input keeps that layout for its hit tests.
    bool laidOutForDrawing_ = false;
    vec2 lastPointer_{-1.0f};
};

}  // namespace engine::ui
