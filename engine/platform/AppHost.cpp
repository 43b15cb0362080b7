/*
 * Opens an SDL window or an offscreen surface with an OpenGL context, or neither, and ties it to
 * one engine at a time. Init builds from the bottom up: video subsystem, window, context, then a
 * GL backend held in pending_. Attach moves that backend into the engine's render service and adds
 * two frame hooks, one that feeds SDL events to input and one that presents. The raw pointer
 * backend_ stays behind so that Detach can recognise the backend. Shutdown goes in reverse,
 * because the backend has to be released while its context still exists and is current.
 */
#include "engine/platform/AppHost.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>

#include <thread>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/platform/Application.h"
#include "engine/render/GLBackend.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"

namespace engine::platform {

// Lives in the attached engine: if the engine goes first, the host forgets it.
struct HostLink : EngineService {
    explicit HostLink(Engine&) {}
    // Runs while the engine is being destroyed. With engine_ null, a later Detach or Shutdown
    // returns early instead of removing hooks from a dead engine. The backend is not deleted here,
    // since the render service owns it.
    ~HostLink() override {
        if (!host) return;
        host->engine_ = nullptr;
        host->backend_ = nullptr;
        host->beginHook_ = host->presentHook_ = 0;
    }
    // Set by Attach and nulled by Detach, so an engine that outlives its host does not write into
    // freed memory.
    AppHost* host = nullptr;
};

namespace {
// Translates the few keys the input service is told about. Keypad Enter counts as Return, and the
// system Back key counts as Escape. When it returns false, `out` has not been written and must not
// be read.
bool MapKey(SDL_Keycode k, KeyCode& out) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = KeyCode::Escape;
            return true;
        case SDLK_SPACE:
            out = KeyCode::Space;
            return true;
        case SDLK_BACKSPACE:
            out = KeyCode::Backspace;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = KeyCode::Return;
            return true;
        default:
            return false;
    }
}

// The GL driver's libraries stay loaded once used: a later Init reuses them, and memory the
// driver keeps for the process stays visible to leak checkers instead of turning into leaks
// of an unloaded module.
void PinGraphicsDrivers() {
    // The callback returns 0 each time because any other value would end the walk over the loaded
    // libraries early.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* n = info->dlpi_name;
            // The main program is reported with an empty name, so there is no path to open.
            if (!n || !*n) return 0;
            for (const char* part : {"/dri/", "libEGL", "libGL", "glapi", "libLLVM", "libgallium"})
                if (std::strstr(n, part)) {
                    // RTLD_NOLOAD loads nothing new and only finds a library that is already in
                    // the process; RTLD_NODELETE then marks that one as never to be unloaded. The
                    // handle is deliberately not kept.
                    dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
}

// SDL numbers the buttons left 1, middle 2, right 3, while input gets left 0, right 1, middle 2,
// so subtracting one would swap the last two. Other buttons give -1, which the caller drops.
int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

AppHost::AppHost() = default;

AppHost::~AppHost() {
    Shutdown();
}

// Starting again is allowed: the old window, context and engine link go first, so the engine has
// to be attached anew afterwards.
bool AppHost::Init(const HostConfig& config, std::string& error) {
    Shutdown();
    config_ = config;
    // A zero or negative size becomes 1, so a request for 0x960 opens as 1x960.
    config_.width = std::max(1, config.width);
    config_.height = std::max(1, config.height);
    Screen::SetSize(config_.width, config_.height);
    Screen::SetDpi(96.0f);
    mode_ = Mode::Headless;
    if (config.mode == Mode::Headless) return true;

    // The driver hint is read when the video subsystem starts, so it has to be set before that.
    // Override priority beats an SDL_VIDEODRIVER environment variable, and the reset in the other
    // branch removes what an earlier offscreen Init left behind.
    if (config.mode == Mode::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Returns directly rather than through `fail`, as there is nothing to undo yet.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    sdlVideo_ = true;
    // Callers build `why` before the call, so SDL's error text is copied before Shutdown makes
    // further SDL calls that could replace it.
    auto fail = [&](const std::string& why) {
        error = why;
        Shutdown();
        return false;
    };

    // The attributes must be in place before the window is created, because SDL picks the window's
    // pixel format from them. The reset clears values left from an earlier context.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.mode == Mode::Window)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config_.width, config_.height, flags);
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) return fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    if (config.mode == Mode::Window) SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (const GLubyte* r = glGetString(GL_RENDERER)) glRenderer_ = reinterpret_cast<const char*>(r);
    // Comes after context creation, when the driver's libraries are already loaded and can be
    // found.
    PinGraphicsDrivers();

    // The backend is started here, before any engine exists for it, so that a renderer failure is
    // reported as an Init error.
    pending_ = std::make_unique<render::GLBackend>();
    std::string why;
    if (!pending_->Init(why)) return fail("the OpenGL renderer cannot start: " + why);

    mode_ = config.mode;
    // On a high-DPI display the drawable can be larger than the requested size, so Screen is
    // corrected to real pixels.
    UpdateScreenSize();
    if (mode_ == Mode::Window) {
        // The 96 set above stays when SDL cannot tell the density or reports zero.
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 &&
            ddpi > 0.0f)
            Screen::SetDpi(ddpi);
    }
    // Applies a wish made before the video subsystem was up, which until now was only stored.
    Application::KeepScreenOn(Application::keepScreenOn());
    lastPresent_ = std::chrono::steady_clock::now();
    Log::Info("Display: {} {}x{} ({})", mode_ == Mode::Window ? "window" : "offscreen", Screen::width(),
              Screen::height(), glRenderer_);
    return true;
}

// Moves the host to this engine, leaving the previous one first. It also works headless, where the
// hooks are added but find no video or window to work on.
void AppHost::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    auto& rs = engine.Service<render::RenderService>();
    engine.Service<InputService>();
    if (glContext_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
        // Init's backend is used up by the first Attach, so a later one builds its own on the same
        // context. If that fails, the engine keeps the backend it has.
        if (!pending_) {
            pending_ = std::make_unique<render::GLBackend>();
            std::string why;
            if (!pending_->Init(why)) {
                Log::Error("The OpenGL renderer cannot start: {}", why);
                pending_.reset();
            }
        }
        if (pending_) {
            // The address is taken before the move, which leaves pending_ empty.
            backend_ = pending_.get();
            rs.SetBackend(std::move(pending_));
        }
    }
    engine.Service<HostLink>().host = this;
    beginHook_ = engine.AddHook(
        Phase::BeginFrame, [this] { PumpEvents(); }, -100);
    presentHook_ = engine.AddHook(
        Phase::Render, [this] { Present(); }, 100);
}

// Does nothing when no engine is attached, which makes repeated calls harmless.
void AppHost::Detach() {
    if (!engine_) return;
    Engine& e = *engine_;
    if (beginHook_) e.RemoveHook(beginHook_);
    if (presentHook_) e.RemoveHook(presentHook_);
    beginHook_ = presentHook_ = 0;
    if (auto* link = e.FindService<HostLink>()) link->host = nullptr;
    if (backend_) {
        auto* rs = e.FindService<render::RenderService>();
        // Only the backend installed by this host is removed; one that somebody else has set since
        // stays. The context is made current first because replacing the backend can release GL
        // objects.
        if (rs && &rs->backend() == backend_) {
            if (glContext_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
            rs->SetBackend(nullptr);
        }
    }
    backend_ = nullptr;
    engine_ = nullptr;
}

// Each step checks its own handle and clears it, so this also cleans up after an Init that stopped
// halfway. A backend that was never attached is still in pending_ and goes before its context.
void AppHost::Shutdown() {
    Detach();
    if (glContext_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    pending_.reset();
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    glContext_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo_ = false;
    glRenderer_.clear();
    haveFinger_ = false;
    mode_ = Mode::Headless;
}

// The size in pixels, at least 1 each way. Without a window it is the size Init gave to Screen.
ivec2 AppHost::drawableSize() const {
    if (!window_) return {Screen::width(), Screen::height()};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

void AppHost::UpdateScreenSize() {
    const ivec2 s = drawableSize();
    Screen::SetSize(s.x, s.y);
}

// Scales window units to pixels and flips y, since SDL counts from the top and the engine from the
// bottom. In a 540x960 window with a 1080x1920 drawable, (100, 200) becomes (200, 1520).
vec2 AppHost::WindowToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const ivec2 d = drawableSize();
    const float sx = static_cast<float>(d.x) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(d.y) / static_cast<float>(std::max(1, wh));
    return {x * sx, (static_cast<float>(wh) - y) * sy};
}

// Events read while no engine is attached are taken off the queue and dropped by HandleEvent.
void AppHost::PumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void AppHost::HandleEvent(const SDL_Event& e) {
    if (!engine_) return;
    Engine& engine = *engine_;
    InputService& input = engine.Service<InputService>();
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_APP_LOWMEMORY:
            Application::ReportLowMemory();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One resize can raise both events. The size is read afresh each time, so handling
                // it twice gives the same result.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SendApplicationFocus(true);
                    engine.SendApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Input is released first, so the focus and pause handlers run after it.
                    // Losing focus also counts as a pause.
                    input.ReleaseAll();
                    engine.SendApplicationFocus(false);
                    engine.SendApplicationPause(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry touches
            const int b = MapButton(e.button.button);
            if (b < 0) break;
            const vec2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.OnPointerDown(p, b);
            else
                input.OnPointerUp(p, b);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also turns touches into mouse motion; without this check a dragging finger would
            // move the pointer twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.OnPointerMove(
                WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One pointer: the first finger down owns it until it lifts; others are ignored.
            const long long id = static_cast<long long>(e.tfinger.fingerId);
            // Finger positions are fractions of the window from its top left. On a 1920 pixel high
            // drawable, y = 0.25 becomes 0.75 * 1920 = 1440.
            const ivec2 d = drawableSize();
            const vec2 p(e.tfinger.x * static_cast<float>(d.x),
                         (1.0f - e.tfinger.y) * static_cast<float>(d.y));
            if (e.type == SDL_FINGERDOWN) {
                if (haveFinger_) break;
                haveFinger_ = true;
                activeFinger_ = id;
                input.OnPointerDown(p, 0);
            } else if (haveFinger_ && id == activeFinger_) {
                if (e.type == SDL_FINGERMOTION) {
                    input.OnPointerMove(p);
                } else {
                    input.OnPointerUp(p, 0);
                    // A second finger still resting on the screen does not take over; the next
                    // finger to go down does.
                    haveFinger_ = false;
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.OnTextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat in SDL, but input gets one down per press.
            if (e.key.repeat) break;
            KeyCode k;
            if (!MapKey(e.key.keysym.sym, k)) break;
            if (e.type == SDL_KEYDOWN)
                input.OnKeyDown(k);
            else
                input.OnKeyUp(k);
            break;
        }
        default:
            break;
    }
}

void AppHost::Present() {
    if (!window_ || !glContext_ || !engine_) return;
    if (mode_ != Mode::Window) {
        // Nothing is shown offscreen, but the frame's commands must still be handed to the
        // driver: unflushed frames queue up and hold their memory.
        glFlush();
        return;
    }
    if (auto* rs = engine_->FindService<render::RenderService>()) rs->backend().Present(drawableSize());
    SDL_GL_SwapWindow(window_);
    const int fps = Application::targetFrameRate();
    const auto now = std::chrono::steady_clock::now();
    if (fps > 0) {
        // At 60 frames per second the next frame is due about 16.7 ms after the last. If that was
        // at 100 ms and it is now 110, this sleeps until 116.7.
        const auto next = lastPresent_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(1.0 / fps));
        if (now < next) {
            std::this_thread::sleep_until(next);
            // Stores the due time, not the wake-up time, so oversleeping does not add up from
            // frame to frame.
            lastPresent_ = next;
            return;
        }
    }
    // A late frame restarts the schedule from now, so the following frames do not rush to catch
    // up.
    lastPresent_ = now;
}

bool AppHost::SaveScreenshot(const std::string& path, std::string& error) {
    render::Image img;
    if (engine_)
        img = engine_->Service<render::RenderService>().Screenshot();
    else
        img = render::Image(Screen::width(), Screen::height(), Color32(0, 0, 0, 255));
    return render::WritePng(img, path, &error);
}

}  // namespace engine::platform
