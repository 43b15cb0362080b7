/*
 * Switches effect objects on for a short time and moves the camera between a start and an end
 * pose. Awake records the start pose that zooming out returns to, so it has to run before any
 * zoom. A zoom has two parts running side by side: a tween in cameraSeq turns the camera, and a
 * routine in zoomRoutine_ changes the field of view. Every zoom stops both before it starts its
 * own, so two zooms do not pull at the camera together.
 */
#include "game/framework/CameraEffectsHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/NotImplementedException.h"
#include "game/framework/Singleton.h"

namespace tw {

CameraEffectsHolder* CameraEffectsHolder::Instance() {
    return Singleton<CameraEffectsHolder>::Instance();
}

void CameraEffectsHolder::Awake() {
    cameraSeq = engine::tween::Sequence(gameObject());
    // A camera assigned beforehand is kept; only an empty reference is filled from this object.
    if (!thisCamera) thisCamera = GetComponent<engine::render::Camera>();
    startCameraRotation = transform().rotation();
    if (thisCamera) startZoomScale = thisCamera->fieldOfView();
}

void CameraEffectsHolder::ShowRandomEmotionParticle(ToyAccuracyReactionType reactionType) {
    const std::vector<engine::Ref<engine::GameObject>>* list = nullptr;
    switch (reactionType) {
        case ToyAccuracyReactionType::Good:
            list = &particlesGood;
            break;
        case ToyAccuracyReactionType::Neutral:
            list = &particlesNeutral;
            break;
        case ToyAccuracyReactionType::Bad:
            list = &particlesBad;
            break;
        default:
            throw NotImplementedException("reactionType=" + ToyAccuracyReactionTypeName(reactionType));
    }
    // Must come before the pick: with an empty list, size() - 1 would wrap to the largest size_t
    // and the index would be out of range.
    if (list->empty()) {
        engine::Log::Warning("No FX for reactionType {}", ToyAccuracyReactionTypeName(reactionType));
        return;
    }
    std::uniform_int_distribution<size_t> pick(0, list->size() - 1);
    // If the chosen entry refers to no object, nothing is shown and no other entry is tried.
    if (engine::GameObject* effect = (*list)[pick(rng_)].get()) ShowFor(*effect, EffectSeconds);
}

void CameraEffectsHolder::ShowSideParticles() {
    if (engine::GameObject* effect = sideParticles.get()) ShowFor(*effect, EffectSeconds);
}

void CameraEffectsHolder::ShowFor(engine::GameObject& effect, float seconds) {
    effect.SetActive(true);
    // The delayed call holds a Ref and tests it, because the effect may be destroyed before the
    // time is up.
    engine::Ref<engine::GameObject> ref(effect);
    engine::tween::DelayedCall(seconds, [ref] {
        if (ref) ref->SetActive(false);
    }).SetLink(effect);
}

// The start rotation is stored in world space but LocalRotate needs a local one, so the parent's
// present rotation is taken out. With the parent at 90 degrees about y and a start of 120, the
// local angle is 30. A parent that has turned since Awake is thereby allowed for.
engine::vec3 CameraEffectsHolder::StartLocalEuler() const {
    const engine::Transform* parent = transform().parent();
    const engine::quat local =
        parent ? glm::inverse(parent->rotation()) * startCameraRotation : startCameraRotation;
    return engine::QuatToEuler(local);
}

void CameraEffectsHolder::StartZoom(float zoom) {
    StopRoutine(zoomRoutine_);
    zoomRoutine_ = StartRoutine(AnimateZoom(zoom, ZoomSeconds));
}

void CameraEffectsHolder::ZoomIn() {
    StopRoutine(zoomRoutine_);
    cameraSeq.Kill();
    cameraSeq = engine::tween::Sequence(gameObject());
    cameraSeq.Append(engine::tween::LocalRotate(transform(), endCameraRotation, ZoomSeconds)
                         .SetEase(engine::Ease::Linear));
    StartZoom(endZoomScale);
}

void CameraEffectsHolder::ZoomOut() {
    StopRoutine(zoomRoutine_);
    cameraSeq.Kill();
    cameraSeq = engine::tween::Sequence(gameObject());
    cameraSeq.Append(engine::tween::LocalRotate(transform(), StartLocalEuler(), ZoomSeconds)
                         .SetEase(engine::Ease::Linear));
    StartZoom(startZoomScale);
}

// Ends any running turn where it stands and changes only the field of view; the new sequence stays
// empty.
void CameraEffectsHolder::StickeringZoomIn() {
    StopRoutine(zoomRoutine_);
    cameraSeq.Kill();
    cameraSeq = engine::tween::Sequence(gameObject());
    StartZoom(endZoomScale);
}

void CameraEffectsHolder::StickeringZoomOut() {
    ZoomOut();
}

engine::Routine CameraEffectsHolder::AnimateZoom(float zoom, float time) {
    // The speed fits a change of 14 degrees in the given time. With 0.3 s it is about 46.7 degrees
    // per second, so a change of 28 degrees takes about 0.6 s. A time of zero or less gives a
    // speed so high that the next ordinary frame reaches the target.
    const float speed = time > 0.0f ? 14.0f / time : 1e9f;
    while (true) {
        // Looked up again each frame, so the routine ends if the camera is gone after a wait.
        engine::render::Camera* camera = thisCamera.get();
        // The test is for exact equality, so the loop relies on MoveTowards landing on the target
        // itself.
        if (!camera || camera->fieldOfView() == zoom) co_return;
        camera->SetFieldOfView(
            engine::Mathf::MoveTowards(camera->fieldOfView(), zoom, engine::Time::deltaTime() * speed));
        co_await engine::EndOfFrame();
    }
}

}  // namespace tw
