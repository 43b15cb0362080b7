// The engine's own per-frame costs: visiting idle and updating components, advancing
// tweens and waiting routines, and making and destroying objects. Every case runs real
// engine frames at a fixed 60 Hz step; an empty frame is the baseline.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

engine::EngineConfig Config() {
    return engine::EngineConfig{.fixedFrameDt = 1.0 / 60, .realClock = {}};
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
BENCHMARK(BM_FrameUpdatingComponents)->Arg(1000);

void BM_FrameLiveTweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine::GameObject::Create("tweened");
        engine::tween::Move(go->transform(), {1.0f, static_cast<float>(i % 7), 0.0f},
                            0.5f + 0.001f * static_cast<float>(i))
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLiveTweens)->Arg(1000);

void BM_FrameWaitingRoutines(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine e(Config());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Waiter* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Wait(1.0f + 0.001f * static_cast<float>(i)));  // staggered wake-ups
    }
    e.Frame();
    for (auto _ : state) e.Frame();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000);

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
BENCHMARK(BM_CreateDestroyObjects)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
