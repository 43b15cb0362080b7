// The host in headless and offscreen modes: frames, screenshots, and window events turned
// into input and application hooks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::platform;

namespace {

// The process id in the name keeps test runs going on at the same time from overwriting each
// other's files. Callers remove what they write.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tw_host_" + std::to_string(::getpid()) + "_" + name)).string();
}

// Puts both hooks into one list, so a test can check the order between them as well as their
// values.
struct AppEvents : Component {
    std::vector<std::string> log;
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
};

TEST(AppHostHeadless, RunsFramesAndWritesABlankScreenshotOfTheConfiguredSize) {
    AppHost host;
    HostConfig cfg;
    cfg.mode = Mode::Headless;
    cfg.width = 320;
    cfg.height = 480;
    std::string error;
    ASSERT_TRUE(host.Init(cfg, error)) << error;
    EXPECT_FALSE(host.hasGpu());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 480);
    tw::test::TestEngine t;
    // The host must be initialised before this, since attaching passes its mode on to the engine's
    // render service.
    host.Attach(t.engine());
    EXPECT_TRUE(t->Service<render::RenderService>().headless());
    t.Create("cam")->AddComponent<render::Camera>();
    t.Frames(3);
    const std::string path = TempFile("headless.png");
    ASSERT_TRUE(host.SaveScreenshot(path, error)) << error;
    const render::Image img = render::LoadPngFile(path);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 480);
    std::filesystem::remove(path);
    // A folder that does not exist must give a failure with a message, not a silent success.
    EXPECT_FALSE(host.SaveScreenshot("/no/such/dir/x.png", error));
    EXPECT_FALSE(error.empty());
    // The screen size is static state that outlives the host, so the usual 540 by 960 is put back
    // for the tests that follow.
    Screen::SetSize(540, 960);
}

class AppHostOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        HostConfig cfg;
        cfg.mode = Mode::Offscreen;
        cfg.width = 240;
        cfg.height = 400;
        std::string error;
        // A machine without an offscreen context skips these tests instead of failing them.
        // GoogleTest still calls TearDown after a skip here, so Shutdown also runs on a host whose
        // Init failed.
        if (!host.Init(cfg, error)) GTEST_SKIP() << "no offscreen OpenGL context: " << error;
        host.Attach(t.engine());
    }
    // Shutdown runs while the engine is still alive; the members are destroyed only after this
    // returns.
    void TearDown() override {
        host.Shutdown();
        Screen::SetSize(540, 960);
    }
    // Takes the event by value so it can stamp the time on its own copy. SDL_PushEvent returns 1
    // when the event is queued, 0 when a filter dropped it and a negative number on error, so
    // exactly 1 is required. The event then waits in SDL's queue until a frame is run.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Builds a left-button event in window coordinates, with y counted down from the top. Passing
    // SDL_TOUCH_MOUSEID as which marks it as derived from a touch.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(host.window());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(host.window());
        e.window.event = what;
        return e;
    }
    tw::test::TestEngine t;
    AppHost host;
};

TEST_F(AppHostOffscreen, DrawsFramesAndSavesThem) {
    EXPECT_TRUE(host.hasGpu());
    EXPECT_FALSE(host.glRenderer().empty());
    EXPECT_EQ(Screen::width(), 240);
    EXPECT_EQ(Screen::height(), 400);
    EXPECT_FALSE(t->Service<render::RenderService>().headless());
    auto* cam = t.Create("cam")->AddComponent<render::Camera>();
    cam->SetBackgroundColor(Color(1, 0.5f, 0, 1));
    t.Frames(2);
    const std::string path = TempFile("offscreen.png");
    std::string error;
    ASSERT_TRUE(host.SaveScreenshot(path, error)) << error;
    const render::Image img = render::LoadPngFile(path);
    std::filesystem::remove(path);
    ASSERT_EQ(img.width, 240);
    ASSERT_EQ(img.height, 400);
    // The centre pixel, which shows plain background. Half green is 0.5 * 255 = 127.5 and may land
    // on either neighbour, hence the tolerance of 1; full red and zero blue are exact.
    const Color32 c = img.GetPixel(120, 200);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 0);
}

TEST_F(AppHostOffscreen, MouseEventsBecomeThePointerWithTheOriginBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30));
    t.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(vec2(Input::mousePosition()), vec2(10, 400 - 30));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(host.window());
    move.motion.x = 50;
    move.motion.y = 100;
    Push(move);
    t.Frames(1);
    // The y axis is flipped against the window height: 400 - 100 = 300.
    EXPECT_EQ(vec2(Input::mousePosition()), vec2(50, 300));
    // The mouse also appears as touch 0, so code that reads touches sees a drag as well.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Push(Mouse(SDL_MOUSEBUTTONUP, 50, 100));
    t.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Mouse events SDL makes up from touches are dropped: the finger events carry them.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    t.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(AppHostOffscreen, OneFingerIsThePointerOthersAreIgnored) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    };
    // SDL gives finger positions as fractions of the window, measured from the top left. Here x =
    // 0.25 * 240 = 60 and y = 400 - 0.25 * 400 = 300.
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    t.Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(60, 300));
    // The ignored finger lifts first. That must not end the touch of finger 7, which moves on to
    // (120, 200) and still holds mouse button 0.
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(120, 200));
    EXPECT_TRUE(Input::GetMouseButton(0));
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    t.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(AppHostOffscreen, KeysFocusResizeAndQuit) {
    auto* app = t.Create("app")->AddComponent<AppEvents>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    // The key press and the focus loss arrive in the same frame. The press is still seen as down
    // in that frame, and the release is reported one frame later although no SDL_KEYUP is pushed.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    t.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    t.Frames(1);
    // The focus hook comes before the pause hook both on leaving and on returning.
    EXPECT_EQ(app->log, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "losing focus lets go of held keys";

    // This resizes the real window instead of pushing a made-up event. One frame brings Screen up
    // to date; another is drawn before the screenshot is measured, so the image has the new width.
    SDL_SetWindowSize(host.window(), 300, 500);
    t.Frames(1);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    t.Frames(1);
    EXPECT_EQ(t->Service<render::RenderService>().Screenshot().width, 300);

    EXPECT_FALSE(t->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    t.Frames(1);
    EXPECT_TRUE(t->quitRequested());
}

TEST(AppHostLifetime, EngineMayGoBeforeOrAfterTheHost) {
    {
        AppHost host;
        HostConfig cfg;
        cfg.mode = Mode::Offscreen;
        std::string error;
        if (!host.Init(cfg, error)) GTEST_SKIP() << error;
        {
            // The inner scope destroys this engine while the host is still running, so the host
            // must be able to outlive it and accept another.
            tw::test::TestEngine t;
            host.Attach(t.engine());
            t.Frames(1);
        }  // the engine goes first
        tw::test::TestEngine t2;
        host.Attach(t2.engine());  // a second engine gets a fresh renderer
        EXPECT_FALSE(t2->Service<render::RenderService>().headless());
        t2.Frames(1);
        // Shutting down takes the renderer away from a living engine. Its render service falls
        // back to headless, and the next frame must still run.
        host.Shutdown();  // the host goes first
        EXPECT_TRUE(t2->Service<render::RenderService>().headless());
        t2.Frames(1);
    }
    Screen::SetSize(540, 960);
}

TEST(ApplicationTest, FactsAndRequests) {
    EXPECT_EQ(Application::AppVersion(), TW_APP_VERSION);
    EXPECT_GT(Application::SystemMemoryMB(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);

    const std::string dir = TempFile("data");
    // TempFile only makes up a path, so the directory found afterwards was created by this call.
    Application::SetUserDataDir(dir);
    EXPECT_EQ(Application::UserDataDir(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);
    Application::SetUserDataDir("");

    Log::SetQuiet(true);
    LogCapture log;
    // While opening addresses is not allowed, OpenURL returns false and leaves the address in the
    // log, where the capture finds it.
    EXPECT_FALSE(Application::openUrlAllowed());
    EXPECT_FALSE(Application::OpenURL("https://example.org/store"));
    EXPECT_TRUE(log.Contains("https://example.org/store"));
}

}  // namespace
