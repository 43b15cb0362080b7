// The window and GL context (SDL2), or an offscreen GL context (SDL's offscreen driver, no
// display needed), or nothing at all (headless). Attached to an engine it feeds the window's
// events to input and application hooks at the start of each frame, and shows each
// rendered frame.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine::render {
class GLBackend;
}

namespace engine::platform {

enum class Mode { Window, Offscreen, Headless };

struct HostConfig {
    Mode mode = Mode::Window;
    int width = 540;
    int height = 960;
    std::string title = "Toy Workshop";
    bool vsync = false;
};

class AppHost {
public:
    AppHost();
    ~AppHost();  // shuts down
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Window: a resizable, high-DPI aware portrait window with an OpenGL 3.3 core context.
    // Offscreen: the same context without a display. Headless: no SDL, no GL. On failure the
    // host stays headless (and can still be attached) and `error` says why.
    bool Init(const HostConfig& config, std::string& error);
    // Installs the GL backend in the engine's render service (when there is GL) and the
    // frame hooks: events at the start of each frame, present and swap after rendering.
    void Attach(Engine& engine);
    // Removes the hooks and gives the render service back its null backend.
    void Detach();
    // Writes the last frame (3D and overlays) as a PNG (blank at the screen size when headless).
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Detaches, then closes the context and the window. Safe to call twice.
    void Shutdown();

    Mode mode() const { return mode_; }
    bool hasGpu() const { return glContext_ != nullptr; }
    // "llvmpipe (LLVM ...)", "" without GL.
    const std::string& glRenderer() const { return glRenderer_; }
    ivec2 drawableSize() const;

    // Reads pending window events now (the BeginFrame hook does this each frame).
    void PumpEvents();
    SDL_Window* window() const { return window_; }

private:
    friend struct HostLink;
    void HandleEvent(const SDL_Event& e);
    void Present();
    void UpdateScreenSize();
    vec2 WindowToPixels(float x, float y) const;

    HostConfig config_;
    Mode mode_ = Mode::Headless;
    bool sdlVideo_ = false;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::string glRenderer_;
    Engine* engine_ = nullptr;
    std::unique_ptr<render::GLBackend> pending_;  // made by Init, handed over by Attach
    render::GLBackend* backend_ = nullptr;         // then owned by the engine's render service
    int beginHook_ = 0, presentHook_ = 0;
    long long activeFinger_ = -1;
    bool haveFinger_ = false;
    std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace engine::platform
