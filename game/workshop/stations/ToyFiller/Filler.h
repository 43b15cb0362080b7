// The filling machine of the inflating station: a lid that closes, a pump handle that goes
// down while the toy fills, and air particles that run only while the player holds (shown
// settled, frozen, otherwise). InsideFiller is a small part of the machine's mesh.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"

namespace tw {

class Filler : public engine::Component {
public:
    static constexpr float SettleSeconds = 3.0f;  // particles run this long on creation
    static constexpr float HandSpeed = 1.0f / 3.0f;  // units per second
    static constexpr float LidSeconds = 1.0f;
    static constexpr float OpenLidAngle = -105.0f;

    engine::Ref<engine::GameObject> fillerTop;  // the lid
    engine::Ref<engine::render::ParticleSystem> fillerParticle;
    engine::Ref<engine::GameObject> fillerHand;
    engine::tween::Sequence seq;
    float seconds = 0.0f;

    void Awake() override;
    void Start() override;

    // Particle simulation speed 1 (on) or 0 (frozen).
    void AnimateParticles(bool isOn);
    // While the hand's local y is above 0, it goes down by 1/3 unit a second.
    engine::Routine MoveDownHand();
    // Lid closed over 1 s (the name is not used).
    void AnimateFiller(const std::string& name);
    void OpenFiller();

private:
    engine::Routine SettleParticles();
};

class InsideFiller : public engine::Component {
public:
    float scale = 1.0f;
    void Awake() override;
};

}  // namespace tw
