/*
 * Prepares scripted input and a controllable wall clock for an engine that is about to run frames.
 * A script is read and checked as a whole, then moved into the input service, where each tap is
 * logged with what DescribeHit finds under it. Both the script and the clock depend on per-frame
 * hooks, so they progress only while the engine runs frames.
 */
#include "app/ScriptedPlay.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScriptText.h"
#include "engine/input/InputService.h"
#include "engine/physics/Physics.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenTargets.h"

namespace tw::app {

std::optional<engine::InputScript> LoadInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file sets the fail bit on `text`, but str() still returns an empty string, so it
    // goes to the parser like any other.
    text << in.rdbuf();
    engine::InputScript script;
    // A result here means a bad line; the error then reads like "steps.txt:3: message".
    if (const auto bad = engine::ParseInputScript(text.str(), script)) {
        error = path + ":" + std::to_string(bad->line) + ": " + bad->message;
        return std::nullopt;
    }
    return script;
}

// Asks in a fixed order, overlay, then UI, then scene, and the first answer wins. Without a main
// camera, or when the ray's hit has no object, the result is "nothing".
std::string DescribeHit(const engine::vec2& screen) {
    if (auto overlay = engine::ui::ScreenTargets::OverlayNameAt(screen)) return "overlay '" + *overlay + "'";
    if (engine::GameObject* ui = engine::ui::ScreenTargets::UiAt(screen)) return "UI '" + ui->name() + "'";
    if (engine::render::Camera* camera = engine::render::Camera::main()) {
        const auto ray = camera->ScreenPointToRay(engine::vec3(screen, 0.0f));
        if (const auto hit = engine::physics::Physics::Raycast(ray))
            if (engine::GameObject* go = hit->gameObject()) return "scene '" + go->name() + "'";
    }
    return "nothing";
}

void PlayInputScript(engine::Engine& engine, engine::InputScript script) {
    engine::InputScript& live = engine.Service<engine::InputService>().Script();
    // The assignment replaces the whole live script, so the finder and the tap observer are set
    // after it, on the object that will play.
    live = std::move(script);
    live.SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
    live.SetTapObserver([](engine::vec2 at, const std::string& step) {
        engine::Log::Info("Input script {} at ({:.0f}, {:.0f}) hit {}", step, at.x, at.y, DescribeHit(at));
    });
    // Shared, so the flag outlives this call and every copy of the hook sees the same one; it
    // keeps the end from being logged again on each later idle frame.
    auto announced = std::make_shared<bool>(false);
    engine.AddHook(engine::Phase::FrameDone, [&engine, announced] {
        if (*announced || !engine.Service<engine::InputService>().Script().Idle()) return;
        *announced = true;
        engine::Log::Info("Input script played to its end");
    });
}

void StartClockAt(engine::Engine& engine, const ClockStart& start) {
    using engine::platform::UtcOffsetRule;
    // The same zone turns the start into UTC and later turns UTC back into local text: 12:00 at
    // +02:00 starts the clock at 10:00 UTC.
    const UtcOffsetRule zone = start.utcOffset ? UtcOffsetRule::Fixed(*start.utcOffset) : UtcOffsetRule::DeviceZone();
    auto clock = std::make_shared<engine::platform::ManualWallClock>(zone.ToUtc(start.local), zone);
    // The service and the frame hook hold the same clock, so advancing it in the hook changes the
    // time the service gives out.
    engine.Service<engine::platform::PlatformServices>().SetClock(clock);
    // First thing each frame, before anything reads the time.
    engine.AddHook(
        engine::Phase::BeginFrame, [&engine, clock] { clock->AdvanceSeconds(engine.time().unscaledDeltaTime); },
        -1000);
    engine::Log::Info("Wall clock starts at {}", clock->ToLocalText(clock->NowUtc()));
}

}  // namespace tw::app
