/*
 * Moves the machine's working parts. Particles are frozen through their simulation speed rather
 * than stopped, so those in the air stay visible; the handle sinks in a per-frame routine and the
 * lid turns by tweens.
 */
#include "game/workshop/stations/ToyFiller/Filler.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace tw {

void Filler::Awake() {
    seq = engine::tween::Sequence(gameObject());
}

void Filler::Start() {
    StartRoutine(SettleParticles());
}

engine::Routine Filler::SettleParticles() {
    if (engine::render::ParticleSystem* ps = fillerParticle.get()) {
        ps->main.simulationSpeed = 1.0f;
        ps->Play();
    }
    co_await engine::Seconds(SettleSeconds);
    AnimateParticles(false);
}

void Filler::AnimateParticles(bool isOn) {
    if (engine::render::ParticleSystem* ps = fillerParticle.get()) ps->main.simulationSpeed = isOn ? 1.0f : 0.0f;
}

// The step is deltaTime / 3, so a handle starting at 0.6 takes about 1.8 s to reach 0.
engine::Routine Filler::MoveDownHand() {
    while (engine::GameObject* hand = fillerHand.get()) {
        engine::Transform& t = hand->transform();
        if (!(t.localPosition().y > 0.0f)) break;
        t.Translate(engine::vec3(0.0f, 1.0f, 0.0f) * -(engine::Time::deltaTime() * HandSpeed));
        co_await engine::EndOfFrame();
    }
}

void Filler::AnimateFiller(const std::string&) {
    if (engine::GameObject* top = fillerTop.get())
        engine::tween::LocalRotate(top->transform(), engine::vec3(0.0f), LidSeconds).SetEase(engine::Ease::Linear);
}

void Filler::OpenFiller() {
    if (engine::GameObject* top = fillerTop.get())
        engine::tween::LocalRotate(top->transform(), engine::vec3(OpenLidAngle, 0.0f, 0.0f), LidSeconds);
}

// The built scale must be read before the reset to 1, or it would be lost.
void InsideFiller::Awake() {
    scale = transform().localScale().x;
    transform().SetLocalScale(engine::vec3(1.0f));
}

}  // namespace tw
