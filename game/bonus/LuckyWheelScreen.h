// The lucky wheel over the shop between levels: slots with accessories the player does not
// own yet (and money), one spin for a rewarded video (free when the social feed asked for
// the wheel), a stepped slow-down, and the slot nearest the pointer wins: 500 money or the
// accessory, paid and saved before the get button shows. No thanks leaves with one
// accessory offered as a consolation. Either way the wheel closes by starting the shop
// level again. The hub switches the screen's object on; each showing sets it up afresh.
#pragma once

#include <array>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/bonus/LuckyWheelRewardData.h"
#include "game/framework/CRandom.h"
#include "game/framework/IRewardedVideoZone.h"
#include "game/state/ContentKey.h"

namespace tw {

class RewardedVideoButton;

// A prize on the wheel: the picture of its content (the money slot's coin stack or an
// accessory in its owned look).
class WheelPrize : public engine::Component {
public:
    ContentKey contentKey = ContentKey::None;
};

class LuckyWheelScreen : public engine::Component {
public:
    static constexpr float MoneyPrize = 500.0f;
    static constexpr float MaxFullSpeedSeconds = 2.5f;
    static constexpr float TakeCloseSeconds = 0.5f;
    static constexpr float NoThanksCloseSeconds = 0.55f;

    // Where a showing is: spins and presses act only in the state they belong to.
    enum class Phase { Hidden, Idle, Turning, Presenting, WaitingForGet, Closing };

    engine::Ref<engine::GameObject> wheelPrefap;  // the wheel's root, shrunk when a prize is taken
    engine::Ref<engine::GameObject> wheelObject;  // the turning part
    engine::Ref<engine::GameObject> winPoint;     // the pointer
    engine::Ref<engine::GameObject> moveToPoint;  // where the won prize is presented
    engine::Ref<engine::ui::Image> imageFade;
    engine::Ref<engine::GameObject> particles;  // grows with the presentation
    engine::Ref<engine::GameObject> particle;   // sparkles while the wheel slows down
    const LuckyWheelRewardData* luckyWheelRewardData = nullptr;
    engine::Ref<engine::ui::Button> rewardSpinButton;
    engine::Ref<RewardedVideoButton> rewardedVideoButton;  // on rewardSpinButton
    engine::Ref<engine::ui::Button> freeSpinButton;
    engine::Ref<engine::GameObject> rewardedSpinButtonGameObject, freeSpinButtonGameObject;
    engine::Ref<engine::ui::Button> noThanks;
    engine::Ref<engine::ui::Button> getButton;
    engine::Ref<engine::GameObject> luckySpinHeader, rewardSpinHeader;
    std::vector<engine::Ref<engine::GameObject>> listSpawnPosition;  // the slots, in slot order

    float startSpeed = 720.0f;
    float stepSlowdown = 0.1f;
    float delaySlowdown = 0.15f;
    // The lamps round the rim: two groups lit in turn ("materials" 0 and 1).
    std::array<std::vector<engine::Ref<engine::ui::Image>>, 2> firstMaterial;
    engine::Color onFirstMatColor{1.0f, 0.93f, 0.5f, 1.0f}, offFirstMatColor{0.75f, 0.45f, 0.2f, 1.0f};
    engine::Color onSecondMatColor{1.0f, 1.0f, 1.0f, 1.0f}, offSecondMatColor{0.7f, 0.5f, 0.45f, 1.0f};
    float firstAnimDelay = 0.5f, secondAnimDelay = 0.08f, thirdAnimDelay = 0.12f;
    float delayGetReward = 0.4f;
    float fade = 0.75f;

    bool isTurn = false;
    float currentSpeed = 0.0f;
    engine::Ref<engine::GameObject> winSector;
    std::vector<ContentKey> listBuffer;  // the key of each slot, in slot order
    Utility::CRandom random;

    Phase phase() const { return phase_; }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void Init();
    void GetSpin(IRewardedVideoZone* zone);
    engine::Routine WheelRotate();
    engine::GameObject* WinSector();
    engine::Routine GetReward(engine::Ref<engine::GameObject> reward);
    void OnClickGetButton();
    void OnClickNoThanksButton();
    engine::Routine ScaleDown(engine::Ref<engine::GameObject> gm);
    engine::Routine ScaleUp();
    engine::Routine SwitchColorFirstAnimation();
    engine::Routine SwitchColorSecondAnimation();
    engine::Routine SwitchColorThirtAnimation();
    void Init2();
    void Init3();
    void Init4();

    // The screen, hidden, under `parent` (a canvas), with the game's prize and tunable assets.
    static LuckyWheelScreen* Build(engine::Transform& parent);
    // A prize's picture under `parent`: the catalogue accessory's look, or none without one.
    static engine::GameObject* CreatePrizeModel(ContentKey key, engine::Transform& parent);

private:
    void SetLamps(const engine::Color& first, const engine::Color& second);
    void DestroyPrizeModels();
    engine::Routine CloseAfter(float seconds, bool transitIn);
    bool IsFeedWheel() const { return feedMode_; }

    Phase phase_ = Phase::Hidden;
    bool feedMode_ = false;
    engine::Ref<engine::GameObject> presented_;
    engine::Subscription rewardSubscription_;
    engine::Subscription freeClick_, noThanksClick_, getClick_;
};

}  // namespace tw
