// The engine service that advances tweens in the frame's Tweens phase (after updates and
// routines), with scaled time unless a tween asks for unscaled time. Tweens created while
// tweens are being advanced join from the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::tween {

class TweenCore;

class TweenManager : public EngineService {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Get() { return Engine::Current().Service<TweenManager>(); }

    void Add(std::shared_ptr<TweenCore> core);
    // Advances every top-level tween by this frame's time (the Tweens phase calls it).
    void Update();
    // Top-level tweens not yet killed (nested ones belong to their sequence).
    size_t ActiveCount() const;
    // Visits top-level live tweens; `fn` may kill or complete them.
    void ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn);
    // Deterministic random numbers in [0, 1) for shakes, so a run repeats exactly.
    float Random01();

private:
    static bool Gone(const std::shared_ptr<TweenCore>& c);

    Engine& engine_;
    int hook_ = 0;
    bool updating_ = false;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> joining_;  // created during Update
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine::tween
