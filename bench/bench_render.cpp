// Frame time of a busy scene: 200 meshes (toon, lit, fogged) plus a 300-quad 2D overlay,
// 540x960, in the offscreen GL context (Mesa's software renderer here) and headless.
// Then a scene shaped like the game's own: 200 spheres, each its own mesh and colour, under
// one light and fog, with a screen of 300 labelled 9-sliced buttons laid out by the UI; drawn
// whole, without its UI and as UI alone, so the UI's share of a frame shows.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::render;

namespace {

struct Spinner : Component {
    // Turns by a fixed step per call rather than by elapsed time, so the scene keeps changing from
    // frame to frame and the moved transforms have to be worked out again.
    void Update() override { transform().Rotate(vec3(0, 1.5f, 0)); }
};

// Fills the engine's scene for both the GL and the headless benchmark, so their figures describe
// the same content. The fog goes into static settings that outlive the engine, which is why the
// callers end with RenderSettings::Reset.
void BuildScene(Engine& engine) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.86f, 0.8f, 0.95f));
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(30.0f);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition(vec3(0, 13, -13));
    camGo->transform().LookAt(vec3(0, 0, 7));
    camGo->AddComponent<Camera>()->SetBackgroundColor(Color(0.86f, 0.8f, 0.95f));
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles(vec3(50, -30, 0));

    // Four meshes and five materials are shared by all 200 objects. Since 4 and 5 have no common
    // factor, the i % 4 and i % 5 picks below run through all 20 pairs, each used by ten objects.
    const MeshPtr meshes[] = {CreateSphere(0.45f), CreateRoundedBox(vec3(0.8f), 0.15f), CreateCapsule(0.3f, 1.0f),
                              CreateTorus(0.35f, 0.15f)};
    const Color paints[] = {{1, 0.35f, 0.4f}, {0.3f, 0.7f, 1}, {1, 0.85f, 0.25f}, {0.45f, 0.9f, 0.5f}, {0.8f, 0.5f, 1}};
    std::vector<MaterialPtr> materials;
    for (const Color& c : paints) materials.push_back(Material::Create("Toon", c));
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Toy");
        // Ten columns by twenty rows, centred on x = 0. The integer division i / 10 gives the row:
        // object 137 is in column 7, row 13, so x = 2.5 * 1.1 = 2.75 and z = 14.3.
        go->transform().SetPosition(vec3(((i % 10) - 4.5f) * 1.1f, 0.5f, (i / 10) * 1.1f));
        go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 4]);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 5]);
        // One object per row spins, 20 in all; the other 180 stay still.
        if (i % 10 == 0) go->AddComponent<Spinner>();
    }
    // A UI-like overlay: 300 rounded-button-sized quads in one batch.
    engine.Service<RenderService>().AddOverlayProvider(0, [](DrawList2D& list, ivec2 size) {
        const vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 300; ++i) {
            // Multiplying before the integer division keeps the cells even across the whole
            // surface. At 540x960 a cell is 36 by 48 pixels, so quad 16 (column 1, row 1) starts
            // at (36, 48) and the 30 by 20 quads don't overlap.
            const float x = static_cast<float>((i % 15) * size.x / 15), y = static_cast<float>((i / 15) * size.y / 20);
            const vec2 p[4] = {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}};
            list.AddQuad(p, uv, Color32(255, 255, 255, 90));
        }
    });
}

// Call after the timing loop and while the engine is still alive, since the stats are read by
// reference from its service. The fps counter is a rate: iterations over the benchmark's measured
// time, which is wall time with UseRealTime and CPU time without it.
void Report(benchmark::State& state, Engine& engine) {
    const RenderStats& s = engine.Service<RenderService>().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["drawCalls2D"] = s.drawCalls2D;
    state.counters["triangles"] = s.triangles;
    state.counters["culled"] = s.culledRenderers;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameOffscreenGL(benchmark::State& state) {
    Log::SetQuiet(true);
    platform::AppHost host;
    platform::HostConfig cfg;
    cfg.mode = platform::Mode::Offscreen;
    std::string error;
    // Without a context there is nothing to time, so the benchmark is marked as skipped and
    // returns before an engine is built.
    if (!host.Init(cfg, error)) {
        state.SkipWithError(("no offscreen OpenGL context: " + error).c_str());
        return;
    }
    {
        // The inner block destroys the engine while the host it is attached to still exists, and
        // before the render settings are reset.
        EngineConfig ec;
        ec.fixedFrameDt = 1.0 / 60.0;
        Engine engine(ec);
        host.Attach(engine);
        BuildScene(engine);
        // Three untimed frames take the first-use work out of the figures, and glFinish drains
        // what they queued so the first timed frame doesn't pay for it.
        engine.RunFrames(3);
        glFinish();
        for (auto _ : state) {
            engine.Frame();
            glFinish();  // count the GPU's work, not just the queueing of it
        }
        Report(state, engine);
        state.SetLabel(host.glRenderer());
    }
    RenderSettings::Reset();
}
// Wall time is used because rendering may happen outside this thread, where its CPU time would not
// be counted.
BENCHMARK(BM_FrameOffscreenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene with no host attached, so no glFinish is needed and the time is the engine's own
// work per frame.
void BM_FrameHeadless(benchmark::State& state) {
    Log::SetQuiet(true);
    EngineConfig ec;
    ec.fixedFrameDt = 1.0 / 60.0;
    Engine engine(ec);
    BuildScene(engine);
    engine.RunFrames(3);
    for (auto _ : state) engine.Frame();
    Report(state, engine);
    RenderSettings::Reset();
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

// The order matters: BM_ShopSceneGL casts its arguments 0, 1 and 2 straight to these values.
enum class ShopPart { Whole, WithoutUi, UiOnly };

// Builds the chosen variant; the caller must have constructed its Engine first. Fog and camera are
// set up in every variant, so the difference between Whole and WithoutUi is what the UI adds.
void BuildShopScene(ShopPart part) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.86f, 0.8f, 0.95f));
    RenderSettings::SetFogStartDistance(12.0f);
    RenderSettings::SetFogEndDistance(40.0f);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition(vec3(0, 24, -18));
    camGo->transform().LookAt(vec3(0, 0, 8));
    camGo->AddComponent<Camera>()->SetBackgroundColor(Color(0.86f, 0.8f, 0.95f));
    if (part != ShopPart::UiOnly) {
        GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles(vec3(50, -30, 0));
        for (int i = 0; i < 200; ++i) {
            auto* go = GameObject::Create("Ball");
            go->transform().SetPosition(vec3(((i % 8) - 3.5f) * 2.1f, 1.0f, (i / 8) * 1.3f - 4.0f));
            // Mesh and material are created inside the loop, so unlike in BuildScene no two
            // objects share either one.
            go->AddComponent<MeshFilter>()->SetSharedMesh(CreateSphere(1.0f, 32, 16));
            // h runs from 0 to just under 1, taking the three sines, a third of a turn apart, once
            // round the colour circle. Ball 0 gets about (0.5, 0.93, 0.06).
            const float h = static_cast<float>(i) / 200.0f;
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(
                Material::Create("Toon", Color(0.5f + 0.5f * std::sin(h * 6.28f), 0.5f + 0.5f * std::sin(h * 6.28f + 2.1f),
                                               0.5f + 0.5f * std::sin(h * 6.28f + 4.2f))));
        }
    }
    if (part == ShopPart::WithoutUi) return;
    GameObject* root = ui::Canvas::Create("Canvas");
    GameObject* grid = ui::RectTransform::CreateUIObject("Buttons", &root->transform());
    grid->GetComponent<ui::RectTransform>()->SetStretch();
    auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
    // With 15 columns the 300 cells make 20 rows: 15 * 64 + 14 * 8 = 1072 wide and 20 * 84 + 19 *
    // 12 = 1908 high, in canvas units.
    layout->cellSize = {64, 84};
    layout->spacing = {8, 12};
    layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 15;
    // One sprite serves all 300 backgrounds.
    const ui::SpritePtr panel = ui::ProceduralSprites::RoundedRect(16, 6);
    for (int i = 0; i < 300; ++i) {
        GameObject* b = ui::RectTransform::CreateUIObject(std::string("Button").append(std::to_string(i)), &grid->transform());
        auto* bg = b->AddComponent<ui::Image>();
        bg->SetSprite(panel);
        bg->type = ui::Image::Type::Sliced;
        bg->SetColor(Color(0.55f, 0.8f, 1.0f, 1.0f));
        b->AddComponent<ui::Button>();
        GameObject* label = ui::RectTransform::CreateUIObject("Label", &b->transform());
        // The label fills its button, so MiddleCenter below centres the text on the button itself.
        label->GetComponent<ui::RectTransform>()->SetStretch();
        auto* text = label->AddComponent<ui::Text>();
        text->SetText(std::string("B").append(std::to_string(i)));
        text->SetFontSize(28);
        text->outlineWidth = 2.0f;
        text->alignment = ui::TextAnchor::MiddleCenter;
    }
}

// Through the window's path: the offscreen host by default, a real window (under Xvfb, say)
// when TW_BENCH_WINDOW=1.
void BM_ShopSceneGL(benchmark::State& state) {
    const auto part = static_cast<ShopPart>(state.range(0));
    Log::SetQuiet(true);
    platform::AppHost host;
    platform::HostConfig cfg;
    const char* window = std::getenv("TW_BENCH_WINDOW");
    // The null test must come first, because a std::string can't be built from a null pointer.
    // Values other than exactly "1" keep the offscreen host.
    cfg.mode = window && std::string(window) == "1" ? platform::Mode::Window : platform::Mode::Offscreen;
    cfg.width = 540;
    cfg.height = 960;
    std::string error;
    if (!host.Init(cfg, error)) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    {
        EngineConfig ec;
        ec.fixedFrameDt = 1.0 / 60.0;
        Engine engine(ec);
        host.Attach(engine);
        BuildShopScene(part);
        engine.RunFrames(3);
        glFinish();
        double tf = 0, tg = 0;  // the engine's frame (with the GL calls) and the wait for the rasteriser
        for (auto _ : state) {
            auto a = std::chrono::steady_clock::now();
            engine.Frame();
            auto b = std::chrono::steady_clock::now();
            glFinish();
            auto c = std::chrono::steady_clock::now();
            tf += std::chrono::duration<double, std::milli>(b - a).count();
            tg += std::chrono::duration<double, std::milli>(c - b).count();
        }
        // Both totals are in milliseconds, so these are means per frame, and together they come
        // close to msPerFrame.
        state.counters["submitMs"] = tf / state.iterations();
        state.counters["finishMs"] = tg / state.iterations();
        Report(state, engine);
        // The rate is thousandths of a frame count per second, and inverting it gives milliseconds
        // per frame: 100 frames in 2 s give 0.1 / 2 = 0.05, inverted to 20.
        state.counters["msPerFrame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.SetLabel(part == ShopPart::Whole ? "whole" : part == ShopPart::WithoutUi ? "without UI" : "UI only");
    }
    // Clears the static fog settings so the next benchmark in this process doesn't inherit them.
    RenderSettings::Reset();
}
BENCHMARK(BM_ShopSceneGL)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
