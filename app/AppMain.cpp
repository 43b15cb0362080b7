#include "app/AppMain.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/ScriptedPlay.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/services/BackgroundJobs.h"
#include "engine/services/LocalNotificationService.h"
#include "game/boot/GameBoot.h"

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

    std::optional<engine::InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = LoadInputScript(o.inputScript, error);
        if (!script) {
            std::cerr << "toyworkshop: " << error << "\n";
            return 2;
        }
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
        // Stored text that is not UTF-8 comes out escaped, never as an abort.
        std::cout << store->Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }
    if (o.dumpNotifications) {
        std::cout << engine::platform::LocalNotificationService::DumpStored() << "\n";
        return 0;
    }

    // Bad designers' data stops the game here, before anything reads it lazily (the checks'
    // level templates live in an engine of their own, gone before the game's starts).
    {
        engine::Engine checks;
        if (const std::vector<std::string> problems = CheckShippedAssets(checks); !problems.empty()) {
            for (const std::string& problem : problems) std::cerr << "toyworkshop: bad game data: " << problem << "\n";
            return 1;
        }
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::platform::AppHost host;
    engine::platform::HostConfig hostConfig;
    hostConfig.mode = o.mode == DisplayMode::Headless    ? engine::platform::Mode::Headless
                      : o.mode == DisplayMode::Offscreen ? engine::platform::Mode::Offscreen
                                                         : engine::platform::Mode::Window;
    hostConfig.width = o.width;
    hostConfig.height = o.height;
    hostConfig.vsync = false;
    std::string error;
    if (!host.Init(hostConfig, error)) {
        std::cerr << "toyworkshop: cannot open the display: " << error << "\n";
        if (hostConfig.mode == engine::platform::Mode::Window)
            std::cerr << "toyworkshop: run without a display with --headless, or take pictures with --offscreen\n";
        return 1;
    }
    engine::platform::Application::SetUserDataDir(dataDir);
    // The game's frame rate: 60 frames per second, no vertical sync (window mode paces).
    engine::platform::Application::SetTargetFrameRate(60);

    engine::EngineConfig cfg;
    cfg.fixedFrameDt = o.fixedDt;
    // With a fixed frame time the run is repeatable: headless frames run far faster than real
    // time, so the services' answers (the connectivity probe, the remote values) are waited
    // for where they are asked and reach the game on the next frame, however busy the machine.
    struct JobsWaitedFor {
        explicit JobsWaitedFor(bool on) { engine::platform::BackgroundJobs::SetWaitForEachJob(on); }
        ~JobsWaitedFor() { engine::platform::BackgroundJobs::SetWaitForEachJob(false); }
    } jobsWaitedFor(o.fixedDt.has_value());
    int exitCode = 0;
    {
        engine::Engine eng(cfg);
        host.Attach(eng);
        // Sound through the audio device in a window; silent offscreen and headless.
        if (hostConfig.mode == engine::platform::Mode::Window) eng.Service<engine::audio::AudioService>().UseSdlBackend();
        eng.AddHook(engine::Phase::FrameDone, [] { engine::Prefs::SaveIfDirty(); });
        if (!o.clock.empty()) StartClockAt(eng, *ParseClockStart(o.clock));
        if (script) PlayInputScript(eng, std::move(*script));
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
        if (!o.screenshot.empty()) {
            if (host.SaveScreenshot(o.screenshot, error))
                engine::Log::Info("Screenshot written to {}", o.screenshot);
            else {
                engine::Log::Error("Screenshot failed: {}", error);
                exitCode = 1;
            }
        }
        eng.SendApplicationQuit();
        // No frame waits on the last save: it may wait for another program's lock a while.
        store->SetBusyWait(2000);
        engine::Prefs::Save();
        if (store->IsDirty() && store->IsHeldForSavePoint())
            engine::Log::Error("Prefs: the changes since the last save could not be written before exit");
        host.Detach();
    }
    host.Shutdown();
    engine::Prefs::Use(nullptr);
    return exitCode;
}

}  // namespace tw::app
