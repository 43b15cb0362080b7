// The driver of a level. In a workshop level it shows the order's reference picture,
// switches the workshop fog on, runs the stations one after another while the conveyor
// carries the toy 12 units from station to station, scores nothing itself but collects
// each station's stage record, and ends with the win sequence (spin, save, book the level,
// close the transition, back to the shop or on to the trade level). In a level without
// stations it only takes over the toy kept from the previous level. Reached as
// Singleton<GameController>::Instance().
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/state/ILevelCycle.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/Toy.h"

namespace tw {

class BGDecor;
class Conveyor;

class GameController : public engine::Component, public ILevelCycle {
public:
    static GameController* Instance();
    // The scene's main camera, cached until it is destroyed.
    static engine::render::Camera* MainCamera();

    static constexpr float StepSeconds = 0.3f;
    static constexpr float SpinSeconds = 1.5f;
    static constexpr float SpinDegreesPerSecond = 240.0f;
    static constexpr float FinalYaw = 180.0f;
    static const engine::Color FogColor;
    static constexpr float FogStart = 9.2f, FogEnd = 16.9f;

    engine::Ref<Toy> selectedToy;
    engine::Ref<engine::GameObject> platform;         // stops following the conveyor at the win
    engine::Ref<engine::GameObject> parrentForSpots;  // parent of the stations and the winning spot
    std::string winningSpot = "WinningSpot";          // template created after the last station
    engine::Ref<engine::GameObject> middlePoint;      // where the toy sits on the conveyor
    std::vector<engine::Ref<InteractionSpot>> interactionSpots;  // running order
    engine::Ref<Conveyor> conveyor;
    engine::Ref<BGDecor> bgDecor;

    engine::Component* SelectedToy() const override { return selectedToy.get(); }

    void Awake() override;
    void OnApplicationQuit() override;

    engine::Routine GameCycle();
    engine::Routine Win();

    // Spots of the progress bar built when the cycle started.
    int ProgressBarSpots() const { return progressBarSpots_; }

private:
    static int SpotsCount();
    void MoveBackground();

    int progressBarSpots_ = 0;
    engine::Ref<engine::GameObject> winningSpotObject_;  // the spot created after the last station
};

}  // namespace tw
