// Moves the main camera between the shop and the claw machine, switching the machine's
// play on before the move in and off after the move out. Also the shared camera move of the
// room's bonus views: a new move stops the one still running.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"

namespace tw {

class ClawMachineGame;

// One camera pose: position, Euler angles in degrees and field of view.
struct CameraPose {
    engine::vec3 position{0.0f};
    engine::vec3 rotation{0.0f};
    float fieldOfView = 60.0f;
    static CameraPose Of(const engine::render::Camera& camera);
};

// Runs the 20-step camera moves of the room; one at a time for every caller.
class RoomCameraMover {
public:
    static constexpr float Step = 0.05f;
    static constexpr float StepSeconds = 0.01f;
    // Stops the running move (of any caller) and starts this one on `owner`.
    static void Move(engine::Component& owner, engine::render::Camera& camera, const CameraPose& from,
                     const CameraPose& to, bool slerp, std::function<void()> done = {});
    static bool IsMoving();
};

class ClawMachineController : public engine::Component {
public:
    engine::Ref<ClawMachineGame> clawMachineGame;
    engine::Ref<engine::render::Camera> camera;
    engine::Ref<engine::render::Camera> upgradeCamera;
    engine::vec3 cameraStartPosition{0.0f}, cameraEndPosition{0.0f};
    engine::vec3 cameraStartRotation{0.0f}, cameraEndRotation{0.0f};
    float cameraStartFieldOfView = 60.0f, cameraEndFieldOfView = 60.0f;

    // Captures the shop pose from `camera` and the machine pose from `upgradeCamera`.
    void CapturePoses();
    void Awake() override;
    void OnDestroy() override;
    void Init() {}
    void GoToGame();
    void GoToShop();

private:
    engine::SubscriptionBag subscriptions_;
};

}  // namespace tw
