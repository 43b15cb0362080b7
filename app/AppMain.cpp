#include "app/AppMain.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/platform/services/LocalNotificationService.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/GameBoot.h"

namespace tw::app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }
}  // namespace

int AppMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "toyworkshop: " << parsed.error << "\n";
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }

    const std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "toyworkshop: cannot create the data folder '" << dataDir << "': " << ec.message() << "\n";
        return 2;
    }
    if (o.dumpPrefs || o.dumpNotifications) engine::Log::SetQuiet(true);
    auto store = std::make_shared<engine::SqlitePrefsStore>(dataDir + "/prefs.db");
    engine::Prefs::Use(store);
    if (o.dumpPrefs) {
        std::cout << store->Dump().dump(2) << "\n";
        return 0;
    }
    if (o.dumpNotifications) {
        std::cout << engine::platform::LocalNotificationService::DumpStored() << "\n";
        return 0;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::EngineConfig cfg;
    cfg.fixedFrameDt = o.fixedDt;
    int exitCode = 0;
    {
        engine::Engine eng(cfg);
        eng.AddHook(engine::Phase::FrameDone, [] { engine::Prefs::SaveIfDirty(); });
        BootOptions boot;
        boot.probeUrl = o.probeUrl;
        boot.dataDir = dataDir;
        RegisterGame(eng, boot);
        StartGame(eng);
        int frame = 0;
        while (!eng.quitRequested() && !g_stop && (!o.frames || frame < *o.frames)) {
            eng.Frame();
            ++frame;
        }
        eng.SendApplicationQuit();
        engine::Prefs::Save();
    }
    engine::Prefs::Use(nullptr);
    return exitCode;
}

}  // namespace tw::app
