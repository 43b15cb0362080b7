// The cheat panel: a scrolling window of widgets built from a page's descriptions, opened by
// a small draggable button and closed by its own button, with the frame rate on top. It is
// drawn with Dear ImGui over the game; presses it takes never reach the game, and each
// widget's rectangle is offered to scripted taps by its text (ScreenTargets).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cheats/CheatContent.h"
#include "game/cheats/OpenCheatMenuButton.h"
#include "game/cheats/WidgetsContainer.h"

namespace tw {
class FPSDisplay;
}

namespace tw::cheats {

class ImGuiLayer;

class CheatMenuCanvas : public engine::Component {
public:
    static constexpr const char* ResourcePath = "CheatMenuCanvas";
    static constexpr const char* CloseText = "Close";
    static constexpr const char* PanelTitle = "Cheats";

    CheatMenuCanvas();
    ~CheatMenuCanvas() override;

    // Registers the panel's template (once per engine).
    static void RegisterTemplate();

    std::string eventSystemPrefab = "EventSystem";  // made when the scene has none
    OpenCheatMenuButton openButton;
    float openButtonAlpha = 1.0f;  // the open button's and the panel's canvas-group alpha
    float cheatPanelAlpha = 1.0f;
    bool cheatPanelRootActive = false;
    WidgetsContainer widgetsContainer = WidgetsContainer::Default();
    std::vector<std::unique_ptr<Widget>> widgets;
    std::shared_ptr<CheatContent> cheatContent;
    engine::Ref<engine::GameObject> createdEventSystem;
    engine::Ref<FPSDisplay> fpsDisplay;

    void Initialize(std::shared_ptr<CheatContent> content);
    void ShowCheatPanel();
    void HideCheatPanel();
    void SetOpenButtonAlpha(float alpha);
    void SetCheatPanelAlpha(float alpha);

    // Where a widget (or the open or close button) was drawn last, by its text; only what
    // is on screen now.
    std::optional<engine::Rect> RectOf(const std::string& text) const;
    std::optional<std::string> TextAt(engine::vec2 screen) const;
    // The frame-rate line shown on top.
    std::string FpsLine() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateWidgets();
    void Unsubscribe();
    void DrawOpenButton();
    void DrawPanel();

    std::unique_ptr<ImGuiLayer> layer_;
    WidgetRects rects_, drawing_;
    engine::Subscription openAlpha_, panelAlpha_;
    int targetSource_ = 0;
    bool dragging_ = false;
    bool listening_ = false;  // the open and close buttons answer while the panel is enabled
};

}  // namespace tw::cheats
