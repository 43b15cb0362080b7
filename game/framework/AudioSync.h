// The listening point follows a target: each late pass it takes the target's world position
// and rotation. It adds a listener to its own object when the loaded scenes have none.
// AudioSyncTarget makes its object the target of AudioSync::InstanceNoVerbose, when one is set;
// PlaySound components can play at the last target seen (AudioSync::Transform).
#pragma once

#include "engine/core/Object.h"
#include "game/framework/Singleton.h"
#include "game/framework/UpdateSystem.h"

namespace tw::Audio {

class AudioSync : public Singleton<AudioSync>, public UpdateSys::ILateUpdatable {
public:
    static inline engine::Ref<AudioSync> InstanceNoVerbose;
    static inline engine::Ref<engine::GameObject> Transform;  // the target when a sync was last enabled

    engine::GameObject* SyncToTransform() const { return _syncToTransform.get(); }
    void SetSyncToTransform(engine::GameObject* target);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemLateUpdate(float deltaTime) override;

private:
    void SyncAudio();
    engine::Ref<engine::GameObject> _syncToTransform;
};

class AudioSyncTarget : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace tw::Audio
