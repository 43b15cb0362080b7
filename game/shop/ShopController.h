// The shop loop between levels. On creation it either starts the first order at once,
// delivers the toy just finished to the customer who ordered it, or runs the decision step
// RunLevelCycle: the side screens that are due, then the day plan's next customer. The play
// button hands the order to the level flow. Its process-wide flags outlive shop instances.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/path/BezierPath.h"
#include "engine/routine/Routine.h"
#include "game/framework/ToyAccuracyReactionType.h"
#include "game/shop/Customer.h"
#include "game/shop/PhoneCamera.h"
#include "game/state/CustomersOrder.h"
#include "game/state/Day.h"

namespace tw {

class UIController;
struct ToyAccuracyStageResult;

class ShopController : public engine::Component {
public:
    static inline bool isGameStarted = false;
    // Set after every finished level; cleared when the shop shows the bonus wheel.
    static inline bool isFortuneWheelReady = false;

    static constexpr float CustomerArrivalSeconds = 2.5f;
    static constexpr float ClawTutorialDelay = 0.3f;
    static constexpr float GiftPoseTimeoutSeconds = 5.0f;
    static const engine::Color FogColor;
    static constexpr float FogStart = 7.78f, FogEnd = 53.1f;

    Customer::Path pathToTable, pathAwayFromTable;
    engine::Ref<Customer> currentCustomer;
    engine::Ref<engine::GameObject> customerSpawnPoint, pointNearTable, toyPosition;
    std::vector<engine::Ref<PhoneCamera>> phoneCameras;
    CustomersOrder order;
    Day currentDay;

    // The shop's part of the end-of-level bookkeeping (GameManager::OnLevelCompleted): the
    // bonus wheel is due, and a finished order or repair lets the next customer in.
    static void LevelCompleted(Day::Task task);

    static ShopController* Instance();
    UIController* uiController() const;

    // The customer's reaction to the stage results: -2, +1 per Good, -1 per Bad.
    static ToyAccuracyReactionType Reaction(const std::vector<ToyAccuracyStageResult>& results);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RunLevelCycle();
    void StartGame(const CustomersOrder& order);
    void UpdateDayStages();

    engine::Routine NewCustomerCycleWithCreateOrder();
    engine::Routine NewCustomerCycleWithRepairOrder();
    engine::Routine NewAuctionistCycle();
    engine::Routine NewGiftCycle();
    engine::Routine ToyDeliveryCycle();
    engine::Routine PhotoCycle(engine::Ref<engine::GameObject> toy);

    void ShowEmotion(ToyAccuracyReactionType reactionType);
    void ReceiveToy(engine::GameObject& toy, engine::GameObject& pointToAnimate);
    // The broken toy of a repair order in the customer's hands; a missing toy is logged and skipped.
    void PrepareToy(const CustomersOrder& currentOrder, engine::Transform* toyParent);
    // Lends the order's rewarded-video toy (and its bound video content) for this order.
    void TemporaryUnlockRewardToy();

    void MoveCustomerToTable();
    void MoveCustomerWithToyToTable();
    void MoveCustomerAwayWithToy();
    void MoveCustomerAway();

    // Where this shop's run went at creation (for tests and logs).
    enum class StartPath { None, FirstOrder, WheelOrder, DecisionStep, Delivery };
    StartPath startPath() const { return startPath_; }
    int deliveries() const { return deliveries_; }

private:
    Customer* SpawnCustomer(const CustomerLook& look, engine::GameObject* at);
    engine::Routine CustomerCycle(Day::Task task);

    StartPath startPath_ = StartPath::None;
    int deliveries_ = 0;
    engine::Subscription promotionSubscription_;
};

}  // namespace tw
