// The whole game, headless, through the app's own loop (boot, entry scene, the first-start
// wheel spun and taken by scripted taps, hand-off to the shop level and from there to a new
// player's first order), with its preference store on disk and the connectivity probe
// answered by a local server. Timed: one frame of that first level while nothing is being
// played, which is the engine's and the game's standing cost per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptText.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderService.h"
#include "app/ScriptedPlay.h"
#include "game/boot/GameBoot.h"
#include "tests/app/LocalHttpServer.h"

namespace {

void BM_GameFrameFirstLevel(benchmark::State& state) {
    tw::test::LocalHttpServer server;
    const auto dir = std::filesystem::temp_directory_path() / ("tw-bench-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Log::SetQuiet(true);
    engine::Prefs::Use(std::make_shared<engine::SqlitePrefsStore>((dir / "prefs.db").string()));
    {
        engine::platform::AppHost host;
        engine::platform::HostConfig hostConfig;
        hostConfig.mode = engine::platform::Mode::Headless;
        std::string error;
        if (!host.Init(hostConfig, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::platform::Application::SetUserDataDir(dir.string());
        engine::EngineConfig cfg;
        cfg.fixedFrameDt = 1.0 / 60.0;
        {
            engine::Engine eng(cfg);
            host.Attach(eng);
            eng.AddHook(engine::Phase::FrameDone, [] { engine::Prefs::SaveIfDirty(); });
            tw::BootOptions boot;
            boot.probeUrl = server.url();
            boot.dataDir = dir.string();
            engine::LogCapture logs;
            tw::RegisterGame(eng, boot);
            tw::StartGame(eng);
            // Spin the first-start wheel and take the prize (once more in case it was not up yet).
            engine::InputScript taps;
            engine::ParseInputScript(
                "wait 8\ntap buttonSpin\nwait 6\ntap buttonGet\nwait 3\ntap buttonSpin\nwait 6\ntap buttonGet\n", taps);
            tw::app::PlayInputScript(eng, std::move(taps));
            constexpr const char* kLevel = "Level 'WorkshopNewToyLevel' created";
            int frames = 0;
            while (!logs.Contains(kLevel) && frames < 6000) {
                eng.Frame();
                ++frames;
            }
            if (!logs.Contains(kLevel)) {
                state.SkipWithError("the game did not reach the first order's level");
            } else {
                eng.RunFrames(1500);  // let the hand-off, the rest of the taps and the tweens settle
                for (auto _ : state) eng.Frame();
                state.counters["bootFrames"] = frames;
                // What a frame of the level holds, so a change in cost can be told from a change in content.
                auto& render = eng.Service<engine::render::RenderService>();
                state.counters["renderers"] = static_cast<double>(render.renderers().size());
                state.counters["visible"] = render.stats().visibleRenderers;
                state.counters["culled"] = render.stats().culledRenderers;
                state.counters["cameras"] = render.stats().cameras;
                state.counters["drawCalls"] = render.stats().drawCalls;
            }
            eng.SendApplicationQuit();
            engine::Prefs::Save();
            host.Detach();
        }
        host.Shutdown();
    }
    engine::Prefs::Use(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameFirstLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
