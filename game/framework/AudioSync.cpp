/*
 * Copies the target's pose to this object in the late update pass. SetSyncToTransform and OnEnable
 * subscribe to that pass when there is a target; OnDisable and a pass that finds no target
 * unsubscribe.
 */
#include "game/framework/AudioSync.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tw::Audio {

void AudioSync::SetSyncToTransform(engine::GameObject* target) {
    _syncToTransform = target;
    if (target) UpdateSys::UpdateSystem::StartLateUpdate(this);
}

void AudioSync::Start() {
    if (!engine::FindObjectOfType<engine::audio::AudioListener>(true))
        gameObject().AddComponent<engine::audio::AudioListener>();
}

void AudioSync::OnEnable() {
    Transform = _syncToTransform;
    if (_syncToTransform) UpdateSys::UpdateSystem::StartLateUpdate(this);
}

void AudioSync::OnDisable() { UpdateSys::UpdateSystem::StopLateUpdate(this); }

void AudioSync::OnSystemLateUpdate(float) {
    // SyncAudio dereferences the target unchecked and relies on this test. Setting a new target
    // subscribes again.
    if (!_syncToTransform) {
        UpdateSys::UpdateSystem::StopLateUpdate(this);
        return;
    }
    SyncAudio();
}

void AudioSync::SyncAudio() {
    const engine::Transform& target = _syncToTransform->transform();
    transform().SetPositionAndRotation(target.position(), target.rotation());
}

void AudioSyncTarget::OnEnable() {
    if (AudioSync* sync = AudioSync::InstanceNoVerbose.get()) sync->SetSyncToTransform(&gameObject());
}

}  // namespace tw::Audio
