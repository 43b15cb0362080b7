// Advances every enabled animator once per frame, after the components' updates and the
// routines (so a trigger set in Update is taken the same frame), before tweens.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace engine::anim {

class Animator;

class AnimatorService : public EngineService {
public:
    explicit AnimatorService(Engine& engine);
    ~AnimatorService() override;

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return animators_.size(); }

private:
    void Update();
    Engine& engine_;
    std::vector<Animator*> animators_;
    int hook_ = 0;
};

}  // namespace engine::anim
