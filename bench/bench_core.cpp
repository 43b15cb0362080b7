// The engine's own per-frame costs: visiting idle and updating components, advancing
// tweens and routines, drawing many meshes, and making and destroying objects. Every case
// runs real engine frames at a fixed 60 Hz step; an empty frame is the baseline. Sizes go
// from 100 to 100k so a cost that grows faster than the count shows as a rising time per
// item.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

engine::EngineConfig Config() {
    return engine::EngineConfig{.fixedFrameDt = 1.0 / 60, .realClock = {}};
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
}

struct Idle : engine::Component {};

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += engine::Time::deltaTime(); }
};

struct Waiter : engine::Component {
    engine::Routine Wait(float seconds) {
        for (;;) co_await engine::Seconds(seconds);
    }
    engine::Routine OneFrame() { co_await engine::NextFrame{}; }
};

void BM_FrameEmpty(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    for (auto _ : state) e.Frame();
}
BENCHMARK(BM_FrameEmpty);

void BM_FrameIdleComponents(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
    e.Frame();  // awake and start everything first
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000);

void BM_FrameUpdatingComponents(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameUpdatingComponents)->Apply(Sizes);

void BM_FrameLiveTweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("tweened");
        engine::tween::Move(go->transform(), {1.0f, static_cast<float>(i % 7), 0.0f},
                            0.5f + 0.001f * static_cast<float>(i % 1000))
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLiveTweens)->Apply(Sizes);

// Routines asleep for a second or more: a frame should hardly notice them.
void BM_FrameWaitingRoutines(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Waiter* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Wait(1.0f + 0.001f * static_cast<float>(i % 1000)));  // staggered wake-ups
    }
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWaitingRoutines)->Apply(Sizes);

// N routines started together that all end in the same frame (a wave of one-shot effects).
void BM_RoutinesEndingTogether(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    Waiter* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    e.Frame();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) w->StartRoutine(w->OneFrame());
        e.Frame();  // every one of them resumes and ends here
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesEndingTogether)->Apply(Sizes);

void BM_CreateDestroyObjects(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> made(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            made[static_cast<size_t>(i)] = engine::GameObject::Create("temp");
            made[static_cast<size_t>(i)]->AddComponent<Idle>();
        }
        for (engine::GameObject* go : made) engine::Destroy(go);
        e.Frame();  // destruction happens at the end of the frame
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateDestroyObjects)->Apply(Sizes);

// The render pass's own work (culling, sorting, handing items over) for N mesh renderers
// on the null backend: what a frame costs the CPU before any GPU is involved.
void BM_FrameMeshRenderers(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 20, -40});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<engine::render::Camera>();
    const engine::render::MeshPtr meshes[] = {engine::render::CreateSphere(0.5f),
                                              engine::render::CreateRoundedBox(engine::vec3(0.8f), 0.15f)};
    std::vector<engine::render::MaterialPtr> materials;
    for (int i = 0; i < 8; ++i)
        materials.push_back(engine::render::Material::Create("Toon", engine::Color(0.1f * i, 0.5f, 0.8f)));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("Toy");
        go->transform().SetPosition({static_cast<float>(i % 100) - 50.0f, 0.0f, static_cast<float>(i / 100) * 0.3f});
        go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(meshes[i % 2]);
        go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
    }
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameMeshRenderers)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
