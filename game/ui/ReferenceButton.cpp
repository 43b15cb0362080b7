/*
 * Builds one looping sequence of 1.2 seconds on start: squash, return and rest, 0.4 seconds each.
 * It runs until StopAnimateButton kills it.
 */
#include "game/ui/ReferenceButton.h"

#include "engine/tween/Tweens.h"

namespace tw {

void ReferenceButton::Start() {
    engine::GameObject* go = buttonTransform.get();
    engine::Transform& t = go ? go->transform() : transform();
    // Only z is taken from the current scale; x and y return to 1 whatever they were before.
    const float z = t.localScale().z;
    seq = engine::tween::Sequence(gameObject());
    seq.Append(engine::tween::Scale(t, engine::vec3(1.2f, 0.85f, z), 0.4f).SetEase(engine::Ease::InSine))
        .Append(engine::tween::Scale(t, engine::vec3(1.0f, 1.0f, z), 0.4f).SetEase(engine::Ease::InSine))
        .AppendInterval(0.4f)
        .SetLoops(-1);
}

void ReferenceButton::StopAnimateButton() {
    seq.Kill();
}

}  // namespace tw
