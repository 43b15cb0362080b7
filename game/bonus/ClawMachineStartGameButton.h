// The claw machine's start control: pays one ticket (or, without tickets, one rewarded
// video) for a play. A paid play not yet used is kept over leaving and restarts.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "game/services/RewardedVideoZones.h"

namespace tw {

class ClawMachineGame;
class UIController;

class ClawMachineStartGameButton : public engine::Component {
public:
    static constexpr const char* IsPayedForStartClawMachineKey = "IsPayedForStartClawMachine";
    static constexpr float StartDelay = 0.1f;

    engine::Ref<engine::GameObject> ticketButton;
    engine::Ref<engine::GameObject> rvButton;
    std::string placement = "Claw_Machine_Game_Start";  // not read
    engine::Event<IRewardedVideoZone&> OnShouldGiveReward;  // never raised

    static bool IsPayedForStartClawMachine();
    static void SetIsPayedForStartClawMachine(bool value);
    ClawMachineGame* clawMachineGame() const;
    UIController* uiController() const;
    bool IsRewardedVideoAvailable() const;

    void Awake() override;
    void OnEnable() override;

    void StartGame();
    void PayForStartGame();
    void ChooseButtonVisual();

private:
    engine::Subscription click_;
};

}  // namespace tw
