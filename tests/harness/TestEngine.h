// Headless test harness: an engine with a fixed time step, quiet logs, and helpers to
// advance frames or seconds.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace tw::test {

class TestEngine {
public:
    explicit TestEngine(double dt = 0.02);
    ~TestEngine();
    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    void Frames(int n) { engine_->RunFrames(n); }
    void Seconds(double s) { engine_->RunFor(s); }
    // Scripted pointer input (pixels, origin bottom-left), played over the next frames.
    engine::InputScript& Pointer() { return engine_->Service<engine::InputService>().Script(); }
    // Runs frames until the scripted input has all been played.
    void PlayInput(int maxFrames = 10000) {
        for (int i = 0; i < maxFrames && !Pointer().Idle(); ++i) engine_->Frame();
    }
    engine::GameObject* Create(const std::string& name = "GameObject", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tw::test
