/*
 * Gives a prize capsule its two behaviours: being held or released as a physics body, and opening
 * on the prize screen. Awake looks up the body and collider that SetCapture switches together. The
 * opening is one tween sequence that ends by starting a second, looping one, which turns the
 * prize.
 */
#include "game/bonus/ClawMachineBubleItem.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace tw {

void ClawMachineBubleItem::Awake() {
    itemRigidbody = GetComponent<engine::physics::Rigidbody>();
    itemCollider = GetComponent<engine::physics::Collider>();
}

void ClawMachineBubleItem::SetCapture(bool isCapture, engine::Transform* captureParent) {
    if (engine::physics::Collider* c = itemCollider.get()) c->SetEnabled(!isCapture);
    if (engine::physics::Rigidbody* body = itemRigidbody.get()) {
        body->SetIsKinematic(isCapture);
        if (isCapture) {
            // Speeds are cleared on capture so that a later release doesn't resume the motion the
            // capsule had when it was caught.
            body->SetVelocity(engine::vec3(0.0f));
            body->SetAngularVelocity(engine::vec3(0.0f));
        }
    }
    transform().SetParent(captureParent, true);
}

void ClawMachineBubleItem::SetUILayer() { gameObject().SetLayerRecursively(5); }

void ClawMachineBubleItem::AnimatePrize() {
    if (itemContentKeyInsideBuble == ContentKey::Money)
        AnimateMoneyContent();
    else
        AnimateDefaultContent();
}

void ClawMachineBubleItem::AnimateMoneyContent() { AnimateDefaultContent(); }

void ClawMachineBubleItem::AnimateDefaultContent() {
    namespace tw_ = engine::tween;
    using engine::Ease;
    engine::Transform& t = transform();
    // The start pose is set before the tweens are built: low, upright and at a tenth of full size,
    // so the first step can rise and grow from it.
    t.SetLocalPosition({0, -1, 0});
    t.SetLocalRotation(engine::quat(1, 0, 0, 0));
    t.SetLocalScale(engine::vec3(0.1f));
    auto open = tw_::Sequence(gameObject());
    open.Append(tw_::LocalJump(t, {0, 1, 0}, 3.0f, 1, 0.8f))
        .Join(tw_::Scale(t, 1.0f, 0.8f).SetEase(Ease::OutCubic))
        .Join(tw_::LocalRotate(t, {360.0f, 0, 0}, 0.8f, engine::tween::RotateMode::FastBeyond360).SetRelative());
    engine::GameObject* top = topCap.get();
    engine::GameObject* down = downCap.get();
    // With both halves present the opening takes 0.8 + 0.8 + 0.5 = 2.1 seconds before the turning
    // starts; with one missing, this step is left out and it takes 1.3.
    if (top && down) {
        const float z = down->transform().position().z;
        open.Append(tw_::Jump(top->transform(), {1.0f, 0.5f, z}, 2.5f, 1, 0.8f))
            .Join(tw_::Scale(top->transform(), 0.0f, 0.8f).SetEase(Ease::OutQuad))
            .Join(tw_::Jump(down->transform(), {-1.0f, -0.5f, down->transform().position().z}, -2.5f, 1, 0.8f))
            .Join(tw_::Scale(down->transform(), 0.0f, 0.8f).SetEase(Ease::OutQuad));
    }
    // The callback holds its own Refs and tests them, since a cap may no longer exist when it
    // runs.
    engine::Ref<engine::GameObject> topRef = topCap, downRef = downCap;
    open.AppendCallback([topRef, downRef] {
            if (engine::GameObject* g = topRef.get()) g->SetActive(false);
            if (engine::GameObject* g = downRef.get()) g->SetActive(false);
        })
        .AppendInterval(0.5f)
        .AppendCallback([this] {
            // A separate sequence, so that the loop count repeats the turn and not the opening: 50
            // turns of 2 seconds make 100 seconds. Resetting the rotation after a turn gives the
            // next relative turn the same start.
            tw_::Sequence(gameObject())
                .Append(tw_::LocalRotate(transform(), {0, 360.0f, 0}, 2.0f, engine::tween::RotateMode::FastBeyond360)
                            .SetRelative()
                            .SetEase(Ease::Linear))
                .AppendCallback([this] { transform().SetRotation(engine::quat(1, 0, 0, 0)); })
                .SetLoops(50);
        });
}

}  // namespace tw
