// The whole game, headless, through the app's own loop, with its preference store on disk and
// the connectivity probe answered by a local server. Timed: one frame while nothing is being
// played, which is the engine's and the game's standing cost per frame, in two places:
// - a new player's first order: boot, entry scene, the first-start wheel spun and taken by
//   scripted taps, the hand-off through the shop level to the first order's workshop level;
// - the shop: a returning player's save, booted into the shop with a customer waiting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptText.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/RenderService.h"
#include "app/ScriptedPlay.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyBonus.h"
#include "game/boot/GameBoot.h"
#include "game/shop/CustomersSettings.h"
#include "game/state/PlayerStorage.h"
#include "tests/app/LocalHttpServer.h"

namespace {

struct Road {
    std::function<void()> save;  // writes the save the game boots from (none: a new player)
    std::string script;          // scripted taps on the way
    std::string level;           // the level template the timed frames are in
};

void TimeFramesIn(benchmark::State& state, const Road& road) {
    tw::test::LocalHttpServer server;
    const auto dir = std::filesystem::temp_directory_path() / ("tw-bench-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Log::SetQuiet(true);
    engine::Prefs::Use(std::make_shared<engine::SqlitePrefsStore>((dir / "prefs.db").string()));
    tw::PlayerStorage::ResetForTests();
    if (road.save) road.save();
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
            if (!road.script.empty()) {
                engine::InputScript taps;
                engine::ParseInputScript(road.script, taps);
                tw::app::PlayInputScript(eng, std::move(taps));
            }
            const std::string created = "Level '" + road.level + "' created";
            int frames = 0;
            while (!logs.Contains(created) && frames < 6000) {
                eng.Frame();
                ++frames;
            }
            if (!logs.Contains(created)) {
                state.SkipWithError(("the game did not reach " + road.level).c_str());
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
    tw::PlayerStorage::ResetForTests();
    engine::Prefs::Use(nullptr);
    std::filesystem::remove_all(dir);
}

void BM_GameFrameFirstLevel(benchmark::State& state) {
    // Spin the first-start wheel and take the prize (once more in case it was not up yet).
    TimeFramesIn(state, {nullptr,
                         "wait 8\ntap buttonSpin\nwait 6\ntap buttonGet\nwait 3\ntap buttonSpin\nwait 6\ntap buttonGet\n",
                         "WorkshopNewToyLevel"});
}
BENCHMARK(BM_GameFrameFirstLevel)->Unit(benchmark::kMicrosecond);

void BM_GameFrameShop(benchmark::State& state) {
    // A player back for the second order: the customer comes in and waits at the counter.
    TimeFramesIn(state, {[] {
                             tw::PlayerStorage::SetHighScoreLevelIndex(1);
                             tw::PlayerStorage::SetCurrentLevelIndex(1);
                             tw::PlayerStorage::SetCurrentAnalyticsLevel(1);
                             tw::PlayerStorage::IncrementOrdersCompletedCount(0);
                             tw::PlayerStorage::SaveDataOnPoints();
                             tw::PlayerStorage::ResetForTests();
                             engine::Prefs::SetInt(tw::CustomersSettings::NextShopCustomerIndexKey, 0);
                             engine::Prefs::SetInt(tw::PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
                             tw::DailyBonus::SetLastReceivedDate(tw::BonusClock::NowUtc());
                             engine::Prefs::Save();
                         },
                         "", "ShopLevel"});
}
BENCHMARK(BM_GameFrameShop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
