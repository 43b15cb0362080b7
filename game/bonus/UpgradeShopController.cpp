/*
 * Keeps the room's objects in step with the levels in PlayerStorage and moves the camera between
 * the shop and the room. Start shows the stored state, then listens to the Hub; each upgrade event
 * carries no level, so the handler reads it from storage when the event fires. Floors and walls
 * treat the level as the index of the one look shown, interior items as the number already bought.
 * CapturePoses must have run before the camera moves, since both moves use the captured poses.
 */
#include "game/bonus/UpgradeShopController.h"

#include "game/bonus/ClawMachineController.h"
#include "game/framework/Hub.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
// Switching on an effect that is already on would change nothing, so it goes off first to start
// again.
void Replay(const engine::Ref<engine::GameObject>& effect) {
    engine::GameObject* g = effect.get();
    if (!g) return;
    g->SetActive(false);
    g->SetActive(true);
}
void AddMissionStep() {
    PlayerStorage::SetProgressMissionUpgradeInterior(
        PlayerStorage::SaturatingAdd(PlayerStorage::ProgressMissionUpgradeInterior(), 1));
}
}  // namespace

// The poses are copies, so they hold while the camera travels. Capturing again with the camera in
// the room view would make that the start pose. A missing camera leaves its pose as it was.
void UpgradeShopController::CapturePoses() {
    if (engine::render::Camera* c = camera.get()) {
        const CameraPose p = CameraPose::Of(*c);
        cameraStartPosition = p.position, cameraStartRotation = p.rotation, cameraStartFieldOfView = p.fieldOfView;
    }
    if (engine::render::Camera* c = upgradeCamera.get()) {
        const CameraPose p = CameraPose::Of(*c);
        cameraEndPosition = p.position, cameraEndRotation = p.rotation, cameraEndFieldOfView = p.fieldOfView;
    }
}

void UpgradeShopController::Start() {
    Init();
    // Tied to this room: the shop level is built anew every visit, and only the live room
    // hears a step.
    subscriptions_.Add(Hub::FloorRoomUpgrade.Subscribe(
        [this] { UpgradeInterior(listFloors, PlayerStorage::CurrentFloorLevel(), floorParticle); }));
    subscriptions_.Add(Hub::WallRoomUpgrade.Subscribe(
        [this] { UpgradeInterior(listWalls, PlayerStorage::CurrentWallLevel(), wallParticle); }));
    subscriptions_.Add(Hub::InteriorRoomUpgrade.Subscribe([this] { EnabledInteriorItem(PlayerStorage::CurrentInteriorLevel()); }));
    subscriptions_.Add(Hub::OpenUpgradeShopMode.Subscribe([this] { MoveCamera(true); }));
    subscriptions_.Add(Hub::CloseUpgradeShopMode.Subscribe([this] { MoveCamera(false); }));
}

// The handlers capture this, so they must not outlive the component.
void UpgradeShopController::OnDestroy() { subscriptions_.Clear(); }

void UpgradeShopController::Init() {
    SetProgressUpgradeInterior(listFloors, PlayerStorage::CurrentFloorLevel());
    SetProgressUpgradeInterior(listWalls, PlayerStorage::CurrentWallLevel());
    for (size_t i = 0; i < listInteriorItem.size(); ++i) {
        // Level 3 shows items 0, 1 and 2. The sparkle list may be shorter than the item list,
        // hence the size test.
        const bool bought = static_cast<int>(i) < PlayerStorage::CurrentInteriorLevel();
        if (i < listParticleInteriorItem.size()) Show(listParticleInteriorItem[i], false);
        Show(listInteriorItem[i], bought);
    }
}

void UpgradeShopController::SetProgressUpgradeInterior(std::vector<engine::Ref<engine::GameObject>>& listObgect,
                                                       int enableIndex) {
    // An empty list would give the clamp an upper bound of -1, below its lower one, which
    // std::clamp does not allow. Otherwise a level beyond the list shows the last look: 9 with six
    // looks shows index 5.
    if (listObgect.empty()) return;
    const int shown = std::clamp(enableIndex, 0, static_cast<int>(listObgect.size()) - 1);
    for (size_t i = 0; i < listObgect.size(); ++i) Show(listObgect[i], static_cast<int>(i) == shown);
}

// Expects the new level to be stored already: index 2 hides look 1 and shows look 2. Index 0 is
// the starting look, which no step leads to. The mission step counts even when the index has
// nothing to show.
void UpgradeShopController::UpgradeInterior(std::vector<engine::Ref<engine::GameObject>>& listInterior, int index,
                                            engine::Ref<engine::GameObject>& particle) {
    AddMissionStep();
    if (index <= 0 || index >= static_cast<int>(listInterior.size())) return;
    Show(listInterior[static_cast<size_t>(index - 1)], false);
    Show(listInterior[static_cast<size_t>(index)], true);
    Replay(particle);
}

// Expects the level from before the step: with three items bought, index 3 is the next one to
// appear.
void UpgradeShopController::EnabledInteriorItem(int index) {
    AddMissionStep();
    if (index < 0 || index >= static_cast<int>(listInteriorItem.size())) return;
    Show(listInteriorItem[static_cast<size_t>(index)], true);
    if (static_cast<size_t>(index) < listParticleInteriorItem.size())
        Replay(listParticleInteriorItem[static_cast<size_t>(index)]);
}

void UpgradeShopController::MoveCamera(bool toRoomView) {
    engine::render::Camera* c = camera.get();
    if (!c) return;
    const CameraPose shop{cameraStartPosition, cameraStartRotation, cameraStartFieldOfView};
    const CameraPose room{cameraEndPosition, cameraEndRotation, cameraEndFieldOfView};
    RoomCameraMover::Move(*this, *c, toRoomView ? shop : room, toRoomView ? room : shop, false);
}

}  // namespace tw
