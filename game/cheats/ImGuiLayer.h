// Dear ImGui over our engine: one ImGui context fed from the InputService (pointer, typed
// text, Backspace and Return) and drawn through the renderer's 2D overlays, above the UI.
// Presses that begin on one of the windows claimed in the last frame belong to the layer: the
// game never sees them. Positions given out are screen pixels with the origin bottom-left.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/render/Draw2D.h"

struct ImGuiContext;
struct ImDrawData;

namespace tw::cheats {

class ImGuiLayer {
public:
    static constexpr int OverlayOrder = 30000;  // over every canvas
    static constexpr float ReferenceHeight = 1920.0f;

    explicit ImGuiLayer(engine::Engine& engine);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Screen pixels per reference unit (the screen's height over 1920); never 0.
    float scale() const { return scale_; }

    // Makes this layer's context current and starts its frame from this frame's input.
    void NewFrame();
    // Ends the frame and keeps its triangles for the overlay.
    void Render();

    // Inside a window between Begin and End: the window takes the presses that begin on it
    // from the next frame on.
    void ClaimCurrentWindow();
    // The last item's rectangle, screen pixels, origin bottom-left.
    engine::Rect LastItemRect() const;
    // From ImGui's top-left pixels to the screen's bottom-left ones and back.
    engine::vec2 ToScreen(float x, float y) const;
    engine::vec2 FromScreen(engine::vec2 screen) const;
    bool Claims(engine::vec2 screen) const;

    const engine::render::DrawList2D& drawList() const { return list_; }

private:
    void Convert(const ImDrawData& data);

    engine::Engine& engine_;
    ImGuiContext* context_ = nullptr;
    engine::render::TexturePtr fontTexture_;
    engine::render::DrawList2D list_;
    std::vector<engine::Rect> claimed_, claiming_;
    float scale_ = 1.0f;
    float height_ = 1.0f;
    int overlayId_ = 0;
    int captureId_ = 0;
    bool inFrame_ = false;
};

}  // namespace tw::cheats
