// Effects of the workshop camera: the customer's reaction particles at the end of each
// stage and the camera zooms of the inflating and sticker stations. Lives on the camera
// object of a workshop level; reached as Singleton<CameraEffectsHolder>::Instance().
#pragma once

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/framework/ToyAccuracyReactionType.h"

namespace tw {

class CameraEffectsHolder : public engine::Component {
public:
    static CameraEffectsHolder* Instance();

    // How long a reaction or side effect stays on.
    static constexpr float EffectSeconds = 2.0f;
    static constexpr float ZoomSeconds = 0.3f;

    std::vector<engine::Ref<engine::GameObject>> particlesGood;
    std::vector<engine::Ref<engine::GameObject>> particlesNeutral;
    std::vector<engine::Ref<engine::GameObject>> particlesBad;
    engine::Ref<engine::render::Camera> thisCamera;
    engine::Ref<engine::GameObject> sideParticles;
    engine::quat startCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};  // world rotation when created
    float startZoomScale = 60.0f;                              // field of view when created
    engine::vec3 endCameraRotation{0.0f};                      // local Euler degrees (scene data)
    float endZoomScale = 60.0f;                                // field of view (scene data)
    engine::tween::Sequence cameraSeq;

    void Awake() override;

    // Shows one random effect of the reaction's list for 2 s. Good, Neutral and Bad only;
    // anything else throws NotImplementedException("reactionType=<name>").
    void ShowRandomEmotionParticle(ToyAccuracyReactionType reactionType);
    void ShowSideParticles();
    void ZoomIn();
    void ZoomOut();
    void StickeringZoomIn();
    void StickeringZoomOut();
    // Moves the field of view to `zoom` at 14 / time degrees per second, at the end of each
    // frame; ends at once when it is there already.
    engine::Routine AnimateZoom(float zoom, float time);

    // Seeds the choice among a reaction's effects (tests).
    void SeedRandom(unsigned seed) { rng_.seed(seed); }

private:
    void StartZoom(float zoom);
    void ShowFor(engine::GameObject& effect, float seconds);
    engine::vec3 StartLocalEuler() const;

    engine::RoutineHandle zoomRoutine_;
    std::mt19937 rng_{std::random_device{}()};
};

}  // namespace tw
