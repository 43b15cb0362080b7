/*
 * Turns names into screen points and screen points into names or UI objects. Overlay sources live
 * in a per-engine service and are asked in the order they were added; a name lookup goes on to the
 * scene hierarchies when none of them gives an on-screen point. For scene objects, UI rectangles
 * are read directly in screen space, while other objects are projected through the main camera.
 * UiAt takes a separate path: it raycasts through the UI service with the event system's layer
 * mask.
 */
#include "engine/ui/ScreenTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

namespace {

// The range is half-open: on a 1920-wide screen x = 1919.5 is inside and x = 1920 is outside. A
// NaN coordinate fails the comparisons and counts as off screen.
bool OnScreen(const vec2& p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

std::optional<vec2> CentreOf(GameObject& go) {
    if (auto* rect = go.GetComponent<RectTransform>()) {
        Canvas* canvas = go.GetComponentInParent<Canvas>();
        // A UI element without an active canvas has no place on screen, so it gives none here
        // instead of falling through to the camera path.
        if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
        const vec2 c = rect->ScreenRect().center();
        return OnScreen(c) ? std::optional<vec2>(c) : std::nullopt;
    }
    render::Camera* camera = render::Camera::main();
    if (!camera) return std::nullopt;
    vec3 world = go.transform().position();
    // The bounds centre replaces the transform position because an object's origin can lie away
    // from its visible shape.
    if (auto* renderer = go.GetComponent<render::Renderer>()) world = renderer->bounds().center;
    const vec3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0.0f) return std::nullopt;  // behind the camera
    const vec2 c{s.x, s.y};
    return OnScreen(c) ? std::optional<vec2>(c) : std::nullopt;
}

class OverlaySources : public EngineService {
public:
    explicit OverlaySources(Engine&) {}
    std::vector<std::pair<int, ScreenTargets::Source>> sources;
    int nextId = 1;
};

OverlaySources* Sources() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->Service<OverlaySources>() : nullptr;
}

}  // namespace

int ScreenTargets::AddSource(Source source) {
    OverlaySources* all = Sources();
    // Ids start at 1, so 0 tells the caller that nothing was registered.
    if (!all) return 0;
    const int id = all->nextId++;
    all->sources.emplace_back(id, std::move(source));
    return id;
}

void ScreenTargets::RemoveSource(int id) {
    Engine* e = Engine::CurrentOrNull();
    if (OverlaySources* all = e ? e->FindService<OverlaySources>() : nullptr)
        std::erase_if(all->sources, [id](const auto& s) { return s.first == id; });
}

std::optional<std::string> ScreenTargets::OverlayNameAt(const vec2& screen) {
    Engine* e = Engine::CurrentOrNull();
    if (OverlaySources* all = e ? e->FindService<OverlaySources>() : nullptr)
        for (const auto& [id, source] : all->sources)
            if (source.nameAt)
                if (auto name = source.nameAt(screen)) return name;
    return std::nullopt;
}

std::optional<vec2> ScreenTargets::CentreOf(const std::string& name) {
    if (OverlaySources* all = Engine::Current().FindService<OverlaySources>())
        for (const auto& [id, source] : all->sources)
            if (source.centreOf)
                if (auto c = source.centreOf(name); c && OnScreen(*c)) return c;
    // Layouts are brought up to date first, because the walk below reads rectangles that depend on
    // them.
    UiService::Get().UpdateLayouts();
    for (Scene* scene : Engine::Current().scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::optional<vec2> found;
            root->ForEachInHierarchy([&](GameObject& go) {
                // The walk cannot stop early, so the test on found keeps the first hit. A matching
                // object that is off screen leaves found empty, and a later one of the same name
                // can still win.
                if (!found && go.activeInHierarchy() && !go.destroyPending() && go.name() == name)
                    found = ui::CentreOf(go);
            });
            if (found) return found;
        }
    return std::nullopt;
}

GameObject* ScreenTargets::UiAt(const vec2& screen) {
    // What the event system would hit: its layers (the "UI" layer when there is none).
    const EventSystem* events = UiService::Get().currentEventSystem();
    const int uiLayer = LayerMask::NameToLayer("UI");
    // Without an event system, a "UI" layer at index 5 gives the mask 32. A negative index must
    // not be shifted, so it selects every layer instead.
    const unsigned mask = events ? events->raycastLayerMask : uiLayer >= 0 ? 1u << uiLayer : ~0u;
    const auto hits = UiService::Get().RaycastAll(screen, mask);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace engine::ui
