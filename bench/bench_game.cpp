// The whole game, headless, through the app's own loop (boot, entry scene, hand-off to the
// shop level), with its preference store on disk and the connectivity probe answered by a
// local server. Timed: one frame of the shop while nothing is being played, which is the
// engine's and the game's standing cost per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderService.h"
#include "game/boot/GameBoot.h"
#include "tests/app/LocalHttpServer.h"

namespace {

void BM_GameFrameInShop(benchmark::State& state) {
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
            int frames = 0;
            while (!logs.Contains("Level 'ShopLevel' created") && frames < 3000) {
                eng.Frame();
                ++frames;
            }
            if (!logs.Contains("Level 'ShopLevel' created")) {
                state.SkipWithError("the game did not reach the shop level");
            } else {
                eng.RunFrames(120);  // let the hand-off and its tweens settle
                for (auto _ : state) eng.Frame();
                state.counters["bootFrames"] = frames;
                // What a frame of the shop holds, so a change in cost can be told from a change in content.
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
BENCHMARK(BM_GameFrameInShop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
