/*
 * Runs one endless sequence of punch rotations on a target and remembers its rest rotation so that
 * it can be restored.
 */
#include "game/framework/ShakeLoop.h"

#include "engine/tween/Tweens.h"

namespace tw {

void ShakeLoop::Start(const engine::Object& owner, engine::Transform& shaking, const engine::vec3& angle) {
    // Must come before the rotation is read: a shake still running on the same object would
    // otherwise leave a mid-punch angle as initialRotation.
    Stop();
    shakingTransform = &shaking.gameObject();
    initialRotation = shaking.localRotation();
    seq = engine::tween::Sequence(owner);
    seq.AppendInterval(3.0f);
    for (const float sign : {1.0f, -1.0f, 1.0f, -1.0f})
        seq.Append(engine::tween::PunchRotation(shaking, angle * sign, 0.1f, 1, 1.0f).SetEase(engine::Ease::Linear));
    seq.SetLoops(-1);
}

void ShakeLoop::Stop() {
    if (seq.IsActive()) {
        seq.SetLoops(0);
        seq.Pause();
        seq.Kill();
    }
    seq = {};
    if (engine::GameObject* go = shakingTransform.get()) go->transform().SetLocalRotation(initialRotation);
    shakingTransform.Reset();
}

}  // namespace tw
