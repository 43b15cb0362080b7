// Headless test harness: an engine with a fixed time step, quiet logs, and helpers to
// advance frames or seconds.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw::test {

class TestEngine {
public:
    explicit TestEngine(double dt = 0.02);
    ~TestEngine();
    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    void Frames(int n) { engine_->RunFrames(n); }
    void Seconds(double s) { engine_->RunFor(s); }
    engine::GameObject* Create(const std::string& name = "GameObject", engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tw::test
