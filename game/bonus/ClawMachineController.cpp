/*
 * Glides the camera between a captured shop pose and a captured machine pose when the hub's open
 * and close events arrive. Awake subscribes to them and OnDestroy drops the subscriptions.
 * RoomCameraMover keeps its state in an engine service, so its callers share one move and a new
 * one cancels the last. The play object is switched on before the move in, and off by the callback
 * that ends the move out.
 */
#include "game/bonus/ClawMachineController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/framework/Hub.h"

namespace tw {

namespace {
struct MoveState : engine::EngineService {
    explicit MoveState(engine::Engine&) {}
    engine::RoutineHandle running;
    // The component that started `running`, since a routine is stopped through its owner; a Ref
    // because that owner may be gone by then.
    engine::Ref<engine::Component> owner;
    bool moving = false;
};

engine::Routine MoveRoutine(engine::render::Camera* camera, engine::Ref<engine::render::Camera> cameraRef, CameraPose from,
                            CameraPose to, bool slerp, std::function<void()> done) {
    MoveState& state = engine::Engine::Current().Service<MoveState>();
    state.moving = true;
    const engine::quat a = engine::EulerToQuat(from.rotation), b = engine::EulerToQuat(to.rotation);
    float progress = 0.0f;
    do {
        // Advances before placing, so the first pose shown is 5% along, not `from` itself. The
        // clamp below keeps a rounded sum just over 1 from passing `to`.
        progress += RoomCameraMover::Step;
        const float t = std::clamp(progress, 0.0f, 1.0f);
        // A destroyed camera ends the loop, but the lines after it still clear `moving` and call
        // `done`.
        if (!cameraRef) break;
        engine::Transform& tr = camera->transform();
        tr.SetPosition(from.position + t * (to.position - from.position));
        // b and -b are the same rotation; flipping the sign on a negative dot product makes the
        // plain lerp take the short way round.
        tr.SetRotation(slerp ? glm::slerp(a, b, t) : glm::normalize(glm::lerp(a, glm::dot(a, b) < 0 ? -b : b, t)));
        camera->SetFieldOfView(from.fieldOfView + t * (to.fieldOfView - from.fieldOfView));
        co_await engine::Seconds(RoomCameraMover::StepSeconds);
    } while (progress < 1.0f);
    state.moving = false;
    if (done) done();
}
}  // namespace

CameraPose CameraPose::Of(const engine::render::Camera& camera) {
    return {camera.transform().position(), engine::QuatToEuler(camera.transform().rotation()), camera.fieldOfView()};
}

void RoomCameraMover::Move(engine::Component& owner, engine::render::Camera& camera, const CameraPose& from,
                           const CameraPose& to, bool slerp, std::function<void()> done) {
    MoveState& state = engine::Engine::Current().Service<MoveState>();
    // A stopped routine never reaches its end, so its `done` is not called and `moving` has to be
    // cleared here.
    if (engine::Component* previous = state.owner.get()) previous->StopRoutine(state.running);
    state.moving = false;
    state.owner = &owner;
    state.running = owner.StartRoutine(MoveRoutine(&camera, engine::Ref<engine::render::Camera>(&camera), from, to, slerp,
                                                   std::move(done)));
}

bool RoomCameraMover::IsMoving() { return engine::Engine::Current().Service<MoveState>().moving; }

void ClawMachineController::CapturePoses() {
    if (engine::render::Camera* c = camera.get()) {
        const CameraPose p = CameraPose::Of(*c);
        cameraStartPosition = p.position, cameraStartRotation = p.rotation, cameraStartFieldOfView = p.fieldOfView;
    }
    if (engine::render::Camera* c = upgradeCamera.get()) {
        const CameraPose p = CameraPose::Of(*c);
        cameraEndPosition = p.position, cameraEndRotation = p.rotation, cameraEndFieldOfView = p.fieldOfView;
    }
}

void ClawMachineController::Awake() {
    subscriptions_.Add(Hub::OpenMachineClawGame.Subscribe([this] { GoToGame(); }));
    subscriptions_.Add(Hub::CloseMachineClawGame.Subscribe([this] { GoToShop(); }));
}

void ClawMachineController::OnDestroy() { subscriptions_.Clear(); }

void ClawMachineController::GoToGame() {
    if (ClawMachineGame* game = clawMachineGame.get()) game->gameObject().SetActive(true);
    engine::render::Camera* c = camera.get();
    if (!c) return;
    RoomCameraMover::Move(*this, *c, {cameraStartPosition, cameraStartRotation, cameraStartFieldOfView},
                          {cameraEndPosition, cameraEndRotation, cameraEndFieldOfView}, true);
}

void ClawMachineController::GoToShop() {
    engine::render::Camera* c = camera.get();
    engine::Ref<ClawMachineGame> game = clawMachineGame;
    // Runs when the move out ends, so the machine stays on while in view. If GoToGame cuts that
    // move short, this is dropped and the machine stays on.
    auto off = [game] {
        if (ClawMachineGame* g = game.get()) g->gameObject().SetActive(false);
    };
    if (!c) {
        off();
        return;
    }
    RoomCameraMover::Move(*this, *c, {cameraEndPosition, cameraEndRotation, cameraEndFieldOfView},
                          {cameraStartPosition, cameraStartRotation, cameraStartFieldOfView}, true, off);
}

}  // namespace tw
