// The upgradable room: one floor and one wall look per level, interior items added one by
// one, and the camera's view of the room while the upgrade panel is open.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"

namespace tw {

class UpgradeShopController : public engine::Component {
public:
    engine::Ref<engine::render::Camera> camera;
    engine::Ref<engine::render::Camera> upgradeCamera;
    engine::vec3 cameraStartPosition{0.0f}, cameraEndPosition{0.0f};
    engine::vec3 cameraStartRotation{0.0f}, cameraEndRotation{0.0f};
    float cameraStartFieldOfView = 60.0f, cameraEndFieldOfView = 60.0f;
    engine::Ref<engine::GameObject> floorParticle;
    std::vector<engine::Ref<engine::GameObject>> listFloors;
    engine::Ref<engine::GameObject> wallParticle;
    std::vector<engine::Ref<engine::GameObject>> listWalls;
    std::vector<engine::Ref<engine::GameObject>> listInteriorItem;
    std::vector<engine::Ref<engine::GameObject>> listParticleInteriorItem;

    // Start pose from `camera`, end pose from `upgradeCamera`.
    void CapturePoses();
    void Start() override;
    void OnDestroy() override;

    void Init();
    void SetProgressUpgradeInterior(std::vector<engine::Ref<engine::GameObject>>& listObgect, int enableIndex);
    void UpgradeInterior(std::vector<engine::Ref<engine::GameObject>>& listInterior, int index,
                         engine::Ref<engine::GameObject>& particle);
    void EnabledInteriorItem(int index);
    void MoveCamera(bool toRoomView);

private:
    engine::SubscriptionBag subscriptions_;
};

}  // namespace tw
