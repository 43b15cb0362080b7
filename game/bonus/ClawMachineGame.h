// The claw machine's play: a paid play steers the carriage with a joystick drag and grabs
// with a tap; the claw drops on its rope, closes, rises, carries what it holds to the outlet
// corner and lets go. The machine is refilled to five capsules when fewer than three are left.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/routine/Routine.h"
#include "game/bonus/ClawMachineBubleItem.h"

namespace tw {

class ClawCaptureController;
class ClawMachineTutorial;

class ClawMachineGame : public engine::Component {
public:
    static constexpr int MaxCapsules = 5;
    static constexpr int RefillBelow = 3;
    static constexpr float SpawnInterval = 0.35f;
    static constexpr float LowerSeconds = 0.65f;
    static constexpr float TapSeconds = 0.25f;
    static constexpr float TapPixels = 10.0f;
    static constexpr float JoystickGain = 250.0f;

    engine::Ref<ClawMachineTutorial> clawMachineTutorial;
    std::vector<engine::Ref<ClawMachineBubleItem>> bubleItemsInClawMachine;
    std::vector<engine::Ref<engine::GameObject>> bubleItemsSpawnPoints;
    engine::Ref<engine::anim::Animator> ticketAnimator;
    engine::Ref<engine::GameObject> tryAgainTextTransform;
    float maxJoystickAngle = 30.0f;
    float maxSpeed = 0.6f;
    engine::vec2 clawConstraintsX{-0.4f, 0.4f};
    engine::vec2 clawConstraintsY{0.0f, 2.35f};
    engine::vec2 clawConstraintsZ{-0.4f, 0.4f};
    std::vector<engine::Ref<engine::GameObject>> clawToeTransforms;
    engine::Ref<engine::physics::Rigidbody> clawRigidbody;
    engine::Ref<engine::GameObject> lightRay;
    engine::Ref<engine::GameObject> movableJoystickTransform;
    engine::Ref<engine::GameObject> clawButtonTransform;
    engine::Ref<engine::GameObject> joystickColliderTransform;
    engine::Ref<engine::GameObject> buttonColliderTansform;
    engine::Ref<engine::GameObject> winParticles;
    engine::Ref<engine::GameObject> raycastedObject;
    engine::Ref<engine::physics::SpringJoint> clawRope;  // the rope the claw hangs on
    float cursorRope = 0.35f;                            // the rope's rest length, set every frame
    engine::Ref<ClawCaptureController> captrueController;

    bool isGameStarted = false;
    bool canPress = false;
    bool isRaycastedJoystick = false;
    float zCoord = 0.0f;
    float currentInputSeconds = 0.0f;
    engine::vec3 offset{0.0f}, startPos{0.0f}, endPos{0.0f};

    static ClawMachineGame* Instance();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void CheckBubleItemsInClawMachine();
    engine::Routine SpawnBubleItems(int count);
    void RemoveBubleItem(ClawMachineBubleItem* item);
    void PressClawButton();
    void MoveClaw(engine::vec2 velocityDirection);
    engine::vec3 GetMouseWorldPosition() const;
    engine::Routine CaptureClaw();
    void AnimateTicketInside();
    void ShowWinParticles();
    void ShowTryAgain();

    bool IsRefilling() const { return refilling_; }
    bool IsGrabbing() const { return grabbing_; }

private:
    void ReleaseJoystick();
    void FinishInterruptedRefill();
    int ReplaceOwnedCapsules();
    void ClampCarriage();

    bool refilling_ = false;
    bool grabbing_ = false;
    bool pressHandled_ = false;  // the current press started while input was taken
    std::vector<engine::Ref<ClawMachineBubleItem>> dropPending_;
    engine::RoutineHandle refillRoutine_;
};

}  // namespace tw
