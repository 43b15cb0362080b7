/*
 * Puts a cheat page on screen with Dear ImGui and ties it to the component's life. Update runs one
 * whole ImGui frame, drawing either the open button or the panel; widgets draw themselves and may
 * run their callbacks inside that frame. The rectangles recorded on the way gather in drawing_ and
 * become rects_ at the end, which RectOf and TextAt read for scripted taps. The page's alpha
 * events come back through two subscriptions that Initialize renews and OnDestroy drops.
 */
#include "game/cheats/CheatMenuCanvas.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenTargets.h"
#include "game/cheats/ImGuiLayer.h"
#include "game/framework/FPSDisplay.h"

namespace tw::cheats {

using engine::vec2;

namespace {
constexpr float kMargin = 30.0f;       // reference units around the panel
constexpr float kPanelHeight = 0.72f;  // of the screen
constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

vec2 ScreenSize() {
    return vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}
}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// ImGuiLayer, and unique_ptr needs the complete type to delete it.
CheatMenuCanvas::CheatMenuCanvas() = default;
CheatMenuCanvas::~CheatMenuCanvas() = default;

void CheatMenuCanvas::RegisterTemplate() {
    engine::Prefab::Register(ResourcePath, [](engine::GameObject& root) {
        auto* canvas = root.AddComponent<CheatMenuCanvas>();
        canvas->fpsDisplay = root.AddComponent<FPSDisplay>();
    });
}

void CheatMenuCanvas::Awake() {
    layer_ = std::make_unique<ImGuiLayer>(engine::Engine::Current());
    HideCheatPanel();
}

// While enabled, the canvas answers lookups in both directions: a text gives the centre of its
// rectangle, and a point gives the text drawn there. The lambdas hold this, so the source has to
// be removed before the canvas goes.
void CheatMenuCanvas::OnEnable() {
    listening_ = true;
    targetSource_ = engine::ui::ScreenTargets::AddSource(
        {[this](const std::string& name) -> std::optional<vec2> {
             if (auto r = RectOf(name)) return r->center();
             return std::nullopt;
         },
         [this](const vec2& p) { return TextAt(p); }});
}

void CheatMenuCanvas::OnDisable() {
    listening_ = false;
    engine::ui::ScreenTargets::RemoveSource(targetSource_);
    targetSource_ = 0;
    // Forgets the last frame's rectangles, so enabling the canvas again offers nothing until a new
    // frame has been drawn.
    rects_.clear();
}

// An event system already in the scene is left alone. Otherwise the registered prefab is tried
// first, and a bare object with the component is made when there is no prefab or it yields
// nothing. The result survives scene loads and is remembered, so that OnDestroy removes only the
// one made here.
void CheatMenuCanvas::Start() {
    if (engine::FindObjectOfType<engine::ui::EventSystem>(true)) return;
    engine::GameObject* es = nullptr;
    if (const engine::Prefab* prefab = engine::Prefab::Find(eventSystemPrefab)) es = prefab->Instantiate();
    if (!es) {
        es = engine::GameObject::Create(eventSystemPrefab);
        es->AddComponent<engine::ui::EventSystem>();
    }
    engine::DontDestroyOnLoad(es);
    createdEventSystem = es;
    engine::Log::Warning("[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created");
}

void CheatMenuCanvas::OnDestroy() {
    widgets.clear();
    if (createdEventSystem) engine::Destroy(createdEventSystem.get());
    createdEventSystem = {};
    Unsubscribe();
    // OnDisable sets the id to 0, so a source it has already removed is not removed a second time.
    if (targetSource_) engine::ui::ScreenTargets::RemoveSource(targetSource_);
    targetSource_ = 0;
    layer_.reset();
}

void CheatMenuCanvas::Initialize(std::shared_ptr<CheatContent> content) {
    // The old page's subscriptions go first, so its sliders no longer move this canvas's alphas,
    // even when the new page is null.
    Unsubscribe();
    cheatContent = std::move(content);
    CreateWidgets();
    if (!cheatContent) return;
    openAlpha_ = cheatContent->OnShouldSetOpenButtonAlpha.Subscribe([this](float a) { SetOpenButtonAlpha(a); });
    panelAlpha_ = cheatContent->OnShouldSetCheatPanelAlpha.Subscribe([this](float a) { SetCheatPanelAlpha(a); });
}

void CheatMenuCanvas::CreateWidgets() {
    if (!cheatContent) return;
    for (const WidgetDataPtr& data : cheatContent->data) {
        std::unique_ptr<Widget> widget = widgetsContainer.GetWidget(data);
        // A description for which the container has no widget is skipped; the others keep the
        // page's order.
        if (!widget) continue;
        widget->Initialize(data);
        widgets.push_back(std::move(widget));
    }
}

void CheatMenuCanvas::Unsubscribe() {
    openAlpha_.Dispose();
    panelAlpha_.Dispose();
}

void CheatMenuCanvas::ShowCheatPanel() { cheatPanelRootActive = true; }
void CheatMenuCanvas::HideCheatPanel() { cheatPanelRootActive = false; }
void CheatMenuCanvas::SetOpenButtonAlpha(float alpha) { openButtonAlpha = std::clamp(alpha, 0.0f, 1.0f); }
void CheatMenuCanvas::SetCheatPanelAlpha(float alpha) { cheatPanelAlpha = std::clamp(alpha, 0.0f, 1.0f); }

std::string CheatMenuCanvas::FpsLine() const {
    const FPSDisplay* fps = fpsDisplay.get();
    return fps ? fps->Line() : std::string();
}

// A recorded rectangle is not enough: the layer must also claim its centre, otherwise the text
// counts as not on screen.
std::optional<engine::Rect> CheatMenuCanvas::RectOf(const std::string& text) const {
    if (!isActiveAndEnabled()) return std::nullopt;
    const auto it = rects_.find(text);
    if (it == rects_.end() || !layer_ || !layer_->Claims(it->second.center())) return std::nullopt;
    return it->second;
}

// Where rectangles overlap, the smallest one wins, so an inner item is found before the one around
// it. With a 400x40 row and an 80x40 button inside it, a point on the button compares 16000 with
// 3200 and returns the button's text. On equal areas the first in map order stays.
std::optional<std::string> CheatMenuCanvas::TextAt(vec2 screen) const {
    if (!isActiveAndEnabled() || !layer_ || !layer_->Claims(screen)) return std::nullopt;
    const std::string* best = nullptr;
    float bestArea = 0.0f;
    for (const auto& [text, r] : rects_)
        if (r.Contains(screen) && (!best || r.width * r.height < bestArea)) {
            best = &text;
            bestArea = r.width * r.height;
        }
    return best ? std::optional<std::string>(*best) : std::nullopt;
}

void CheatMenuCanvas::Update() {
    if (!layer_) return;
    layer_->NewFrame();
    drawing_.clear();
    if (cheatPanelRootActive)
        DrawPanel();
    else
        DrawOpenButton();
    layer_->Render();
    // Swapped only once the frame is complete, so a lookup made from a widget's callback still
    // sees the whole previous frame, not a half-filled map.
    rects_.swap(drawing_);
}

void CheatMenuCanvas::DrawOpenButton() {
    const float s = layer_->scale();
    const vec2 screen = ScreenSize();
    openButton.KeepOnScreen(s, screen);
    const vec2 size = openButton.size * s;
    // The button's position is its bottom-left corner in unscaled units, while ImGui wants the
    // top-left. At scale 2, position (10, 20) and size (100, 50) give the screen point (20, 140),
    // which the layer then converts.
    const vec2 topLeft = layer_->FromScreen(openButton.anchoredPosition * s + vec2(0.0f, size.y));
    ImGui::SetNextWindowPos(ImVec2(topLeft.x, topLeft.y));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(openButtonAlpha, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    if (ImGui::Begin("##CheatOpenButton", nullptr,
                     kFixed | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground)) {
        layer_->ClaimCurrentWindow();
        const bool clicked = ImGui::Button(OpenCheatMenuButton::Text, ImVec2(size.x, size.y));
        drawing_[OpenCheatMenuButton::Text] = layer_->LastItemRect();
        if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
            if (!dragging_) {
                dragging_ = true;
                openButton.OnBeginDrag();
            }
            const ImVec2 d = ImGui::GetIO().MouseDelta;
            // ImGui's y grows downwards and the button's position grows upwards, so the vertical
            // movement changes sign.
            openButton.OnDrag(vec2(d.x, -d.y), s, screen);
        }
        // Tested before the drag is ended: ImGui reports a click on the frame of the release, the
        // same frame that calls OnEndDrag, so clickable is read as the drag left it.
        if (clicked && openButton.clickable && listening_) ShowCheatPanel();
        if (dragging_ && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
            dragging_ = false;
            openButton.OnEndDrag();
        }
    }
    // ImGui requires End after every Begin, even one that returned false, and the pop must match
    // the two style pushes above.
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void CheatMenuCanvas::DrawPanel() {
    const float s = layer_->scale();
    const vec2 screen = ScreenSize();
    const float margin = kMargin * s;
    // At scale 2 the margin is 60 pixels: the panel starts at (60, 180) and is the screen's width
    // less 120.
    ImGui::SetNextWindowPos(ImVec2(margin, margin * 3.0f));
    ImGui::SetNextWindowSize(ImVec2(screen.x - 2.0f * margin, screen.y * kPanelHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::max(cheatPanelAlpha, 0.0f));
    if (ImGui::Begin("##CheatPanel", nullptr, kFixed | ImGuiWindowFlags_NoTitleBar)) {
        layer_->ClaimCurrentWindow();
        ImGui::TextUnformatted(PanelTitle);
        ImGui::SameLine();
        ImGui::TextDisabled("%s", FpsLine().c_str());
        const float closeWidth = ImGui::CalcTextSize(CloseText).x + ImGui::GetStyle().FramePadding.x * 4.0f;
        // Places the button against the right edge: with the content ending at 900 and a button 90
        // wide, it starts at 810.
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - closeWidth);
        const bool close = ImGui::Button(CloseText, ImVec2(closeWidth, 0.0f));
        drawing_[CloseText] = layer_->LastItemRect();
        ImGui::Separator();
        if (ImGui::BeginChild("##CheatWidgets")) {
            for (size_t i = 0; i < widgets.size(); ++i) {
                // Widgets of one kind share labels such as "##slider" and "Apply". The index keeps
                // their ImGui ids apart; without it, two sliders would react as one.
                ImGui::PushID(static_cast<int>(i));
                widgets[i]->Draw(*layer_, drawing_);
                ImGui::PopID();
            }
        }
        ImGui::EndChild();
        if (close && listening_) HideCheatPanel();
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

}  // namespace tw::cheats
