/*
 * Drives one visit to the shop, from Start to the handover to a level. Start picks the path: a
 * level straight away, the delivery of the toy kept from the last level, or the decision step,
 * RunLevelCycle, where a delivery also ends. That step gives the visit to a screen or sends a
 * customer, whose order lands in `order` and waits for the play button. Routes into a level meet
 * in StartGame, which passes the order to LevelPrefabManager before GameManager starts the level.
 * The routines share `currentCustomer` and read it again after a wait, since it may be gone by
 * then.
 */
#include "game/shop/ShopController.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Hub.h"
#include "game/framework/NotImplementedException.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/Singleton.h"
#include "game/services/AppRating.h"
#include "game/services/GAManager.h"
#include "game/services/GameAnalyticsRemoteConfigs.h"
#include "game/shop/AnnouncerController.h"
#include "game/shop/CustomerAnimator.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/InstagramController.h"
#include "game/shop/PromotionScreen.h"
#include "game/shop/ShopIcons.h"
#include "game/shop/ShopBonusSeams.h"
#include "game/state/DaysSettings.h"
#include "game/state/GameExtensions.h"
#include "game/state/GameManager.h"
#include "game/state/IStartupWheel.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/ui/DayStage.h"
#include "game/ui/UIController.h"
#include "game/workshop/ToyAccuracy.h"
#include "game/workshop/ToyAccuracyStageData.h"
#include "game/workshop/ToyAccuracyStageResult.h"

namespace tw {

const engine::Color ShopController::FogColor{0.5058824f, 0.8901961f, 0.9843138f, 1.0f};

namespace {
// The claw lesson is offered until this pref holds 1; a missing pref counts as 0.
constexpr const char* kClawTutorialPassedKey = "IsClawMachineTutorialPassed";

// Seeded once, on first use, and shared by the pause after a delivery and the choice of phone
// camera.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// The enabled shop, set in OnEnable and emptied in OnDisable; Instance() gives null in between.
engine::Ref<ShopController>& Current() {
    static engine::Ref<ShopController> current;
    return current;
}

const StorageSettings* Storage() {
    return SingletonScriptableObject<StorageSettings>::Instance();
}

// Logs the failure itself, so callers just stop on null. A customer routine that stops this way
// shows no play button.
const CustomersSettings* Customers() {
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    if (!settings) engine::Log::Error("No customers: {} did not load", CustomersSettings::ResourcePath);
    return settings;
}
}  // namespace

ShopController* ShopController::Instance() {
    return Current().get();
}

// The wheel becomes due after any task, but the queue moves only for the tasks that took a
// customer from it; the auction uses the fixed auctioneer.
void ShopController::LevelCompleted(Day::Task task) {
    isFortuneWheelReady = true;
    if (task == Day::Task::ToyRepair || task == Day::Task::ToyOrder)
        CustomersSettings::UpdateCustomersQueue();
}

UIController* ShopController::uiController() const {
    return UIController::Instance();
}

// The score starts at -2, so Good stages must outnumber Bad ones by 3 for Good and by 2 for
// Neutral. Good, Good, Good, Neutral gives 1 and so Good; Good, Good, Bad gives -1 and so Bad. No
// results at all also end as Bad.
ToyAccuracyReactionType ShopController::Reaction(const std::vector<ToyAccuracyStageResult>& results) {
    int score = -2;
    for (const ToyAccuracyStageResult& r : results) {
        if (r.reactionType == ToyAccuracyReactionType::Good)
            ++score;
        else if (r.reactionType == ToyAccuracyReactionType::Bad)
            --score;
    }
    if (score >= 1) return ToyAccuracyReactionType::Good;
    if (score >= 0) return ToyAccuracyReactionType::Neutral;
    return ToyAccuracyReactionType::Bad;
}

void ShopController::OnEnable() {
    Current() = this;
    // The flag is static and StartGame leaves it true, so a new visit has to clear it.
    isGameStarted = false;
    UIController* ui = uiController();
    if (engine::ui::Button* play = ui ? ui->playButtonInShop.get() : nullptr) {
        // Reads `order` at the moment of the click, so the button starts whatever the latest
        // customer asked for.
        play->onClick.Add([this] { StartGame(order); });
        play->SetInteractable(true);
    }
    promotionSubscription_ =
        PromotionScreen::OnRewardedGet.Subscribe([this](const PromotionData& data) { StartGame(data.promotionOrder); });
}

void ShopController::OnDisable() {
    UIController* ui = UIController::Instance();
    // Removes every click handler of the button, not just this shop's. The handler and the
    // promotion subscription capture `this`, so both must go before the shop does.
    if (engine::ui::Button* play = ui ? ui->playButtonInShop.get() : nullptr) play->onClick.Clear();
    promotionSubscription_.Dispose();
    // If another shop has been enabled meanwhile, its entry is left alone.
    if (Current().get() == this) Current().Reset();
}

void ShopController::Start() {
    const StorageSettings* storage = Storage();
    // Day index 0 has its own plan; later days share the repeating one. Without storage currentDay
    // keeps its value.
    if (storage)
        currentDay = PlayerStorage::CurrentDayIndex() == 0 ? storage->firstDay : storage->repetativeDay;
    engine::render::RenderSettings::SetFogColor(FogColor);
    engine::render::RenderSettings::SetFogStartDistance(FogStart);
    engine::render::RenderSettings::SetFogEndDistance(FogEnd);

    // While this pref is 0 there is no customer and no choice: the auction order starts at once,
    // and the day bar is not updated. The pref is only read here, so another visit with it still
    // at 0 takes the same path.
    if (engine::Prefs::GetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 0) == 0) {
        startPath_ = StartPath::FirstOrder;
        if (const CustomersSettings* customers = Customers()) StartGame(customers->auctionOrder);
        return;
    }
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    if (StartupWheelOrder::order) {
        startPath_ = StartPath::WheelOrder;
        // Copied out so that the order does not depend on the optional, which is emptied
        // afterwards: a wheel order serves one visit.
        const CustomersOrder wheelOrder = *StartupWheelOrder::order;
        StartGame(wheelOrder);
        StartupWheelOrder::order.reset();
    } else if (!levels || !levels->bufferedToy) {
        startPath_ = StartPath::DecisionStep;
        // A task without logic ends the decision step with a logged error instead of an exception
        // leaving Start.
        try {
            RunLevelCycle();
        } catch (const NotImplementedException& e) {
            engine::Log::Error("{}", e.what());
        }
    } else {
        startPath_ = StartPath::Delivery;
        // Runs over many frames and calls RunLevelCycle itself at the end, so the decision step
        // must not be started here too.
        StartRoutine(ToyDeliveryCycle());
    }
    UpdateDayStages();
}

// The order of the steps is their priority: one that takes the visit returns, while the claw
// lesson and the bubbles only add to it. Can throw NotImplementedException for an unknown task, so
// callers have to catch it.
void ShopController::RunLevelCycle() {
    UIController* ui = uiController();
    // 1. Content unlocked since the last visit is announced first.
    if (!PlayerStorage::AnnouncerContentKeys().empty()) {
        AnnouncerController::StartAnnouncerCycle(*this);
        return;
    }
    // 2. A promotion; one refused is skipped by the step that follows the refusal.
    if (PromotionScreen* promotion = PromotionScreen::Current();
        promotion && promotion->CanPromoteSomething() && !PromotionScreen::IsShowed) {
        promotion->ShowPromotionScreen(*this);
        return;
    }
    // A set flag skips the promotion for this one pass; cleared here, it lets the next pass offer
    // one again.
    PromotionScreen::IsShowed = false;
    // 4 and 5 first decided: a visit they take leaves the claw lesson to the next one.
    const bool dailyBonus = DailyBonusStep::IsBonusAvailable();
    // Needs all four conditions. The ready flag is set by LevelCompleted, so coming back to the
    // shop without finishing a level brings no second wheel.
    const bool bonusWheel = PlayerStorage::CurrentDayIndex() > 0 &&
                            PlayerStorage::CurrentLocalLevelIndex() == 2 && isFortuneWheelReady &&
                            GameAnalyticsRemoteConfigs::CanShowBonusWheel();
    // Does not look at the ready flag: the feed's wheel is due on its own request.
    const bool feedWheel = PlayerStorage::IsNeededLuckyWheelForInstagram() &&
                           GameAnalyticsRemoteConfigs::CanShowInstagramWheel();
    // 3. The claw-machine lesson comes over the shop a moment later; the steps below go on.
    if (PlayerStorage::CurrentLevelIndex() == 4 && engine::Prefs::GetInt(kClawTutorialPassedKey, 0) != 1 &&
        !dailyBonus && !bonusWheel && !feedWheel) {
        // The hub is looked up when the delay ends, because the one known now may be gone by then.
        engine::tween::Sequence(gameObject()).AppendInterval(ClawTutorialDelay).AppendCallback([] {
            if (UIController* hub = UIController::Instance()) hub->OpenClawMachineGame();
        });
    }
    // 4. The daily bonus takes the whole visit.
    if (dailyBonus) {
        DailyBonusStep::AttemptStartNewCalendar();
        if (ui) ui->HideShopPanel();
        GAManager::SendDailyRewardEntryEvent();
        if (Module::Ui::AnimatorScreen* calendar = ui ? ui->uiDailyBonusScreen.get() : nullptr) calendar->Show();
        // With a real calendar screen this returns at once. Without one it takes the gift and
        // restarts the shop level, as there is no screen to lead the player on.
        DailyBonusStep::ShowCalendar();
        return;
    }
    // 5. The bonus wheel: once per finished level on a day's last stage, or for the feed.
    if (bonusWheel || feedWheel) {
        StartRoutine(NewGiftCycle());
        // Used up until the next finished level, also when the wheel came for the feed.
        isFortuneWheelReady = false;
        return;
    }
    // 6. Bonus bubbles from the second level on.
    if (PlayerStorage::CurrentLevelIndex() > 0 && !dailyBonus)
        BubbleBonusRequests::RequestBubbleGroupSpawn(true);
    // 7-9. The day plan's customer.
    const Day::Task task = currentDay.TaskAt(PlayerStorage::CurrentLocalLevelIndex());
    // The panel goes up before the task is tested, so it is visible even when the task has no
    // logic.
    if (ui) ui->ShowShopPanel();
    if (task != Day::Task::ToyOrder && task != Day::Task::ToyRepair && task != Day::Task::AuctionInvite)
        throw NotImplementedException("No logic for dayTask=" + std::string(TaskName(task)));
    if (AppRating* rating = AppRating::Instance()) rating->RateAndReview();
    StartRoutine(CustomerCycle(task));
}

engine::Routine ShopController::CustomerCycle(Day::Task task) {
    switch (task) {
        case Day::Task::ToyOrder:
            co_await NewCustomerCycleWithCreateOrder();
            break;
        case Day::Task::ToyRepair:
            co_await NewCustomerCycleWithRepairOrder();
            break;
        // Only the auction invitation arrives here, since RunLevelCycle has already turned other
        // tasks away.
        default:
            co_await NewAuctionistCycle();
            break;
    }
}

// A missing spawn point falls back to the shop's own position with no rotation. currentCustomer
// then means the newcomer, while the previous customer may still be walking away after a delivery.
Customer* ShopController::SpawnCustomer(const CustomerLook& look, engine::GameObject* at) {
    const engine::vec3 position = at ? at->transform().position() : transform().position();
    const engine::quat rotation = at ? at->transform().rotation() : engine::quat(1, 0, 0, 0);
    Customer* customer = Customer::Create(look, &transform(), position, rotation);
    currentCustomer = customer;
    return customer;
}

// The order is complete before the walk begins, but it reaches `order` only after the arrival
// time, just before the play button appears. Keep that sequence: the button's handler starts
// whatever `order` holds.
engine::Routine ShopController::NewCustomerCycleWithCreateOrder() {
    const CustomersSettings* customers = Customers();
    if (!customers) co_return;
    int index = 0;
    const CustomerLook& look = customers->GetNextCustomer(index);
    Customer* customer = SpawnCustomer(look, customerSpawnPoint.get());
    // Chosen by the count of completed orders, not by the level. Repairs have their own count, as
    // in the walk of ShopAssets::CheckOrdersOverDayPlan.
    customer->currentOrder = customers->FindCustomerOrder(PlayerStorage::OrdersCompletedCount());
    // Kept across the level so that ToyDeliveryCycle can bring back the same customer to collect
    // the toy.
    if (LevelPrefabManager* levels = LevelPrefabManager::Instance()) levels->bufferedCustomberIndex = index;
    // Has to follow the assignment of currentOrder, because the toy to lend is read from the
    // current customer.
    if (GameExtensions::IsRewardedVideoContent(customer->currentOrder.toyKey)) TemporaryUnlockRewardToy();
    MoveCustomerToTable();
    co_await engine::Seconds(CustomerArrivalSeconds);
    if (Customer* c = currentCustomer.get()) order = c->currentOrder;
    if (UIController* ui = uiController()) ui->ShowPlayButtonInShop();
}

// Works like the create-order cycle, except that the customer carries the broken toy in, so the
// toy must be in place before the walk starts.
engine::Routine ShopController::NewCustomerCycleWithRepairOrder() {
    const CustomersSettings* customers = Customers();
    if (!customers) co_return;
    int index = 0;
    const CustomerLook& look = customers->GetNextCustomer(index);
    Customer* customer = SpawnCustomer(look, customerSpawnPoint.get());
    customer->currentOrder = customers->FindRepairOrder(PlayerStorage::RepairsCompletedCount());
    if (LevelPrefabManager* levels = LevelPrefabManager::Instance()) levels->bufferedCustomberIndex = index;
    // For male customers the toy hangs on the first child of the two-hand point, if there is one;
    // otherwise on the point itself.
    engine::GameObject* toyParent = customer->toyPointTwoHands.get();
    if (toyParent && customer->isMale && !toyParent->transform().children().empty())
        toyParent = &toyParent->transform().children().front()->gameObject();
    PrepareToy(customer->currentOrder, toyParent ? &toyParent->transform() : nullptr);
    if (GameExtensions::IsRewardedVideoContent(customer->currentOrder.toyKey)) TemporaryUnlockRewardToy();
    MoveCustomerWithToyToTable();
    co_await engine::Seconds(CustomerArrivalSeconds);
    if (Customer* c = currentCustomer.get()) order = c->currentOrder;
    if (UIController* ui = uiController()) ui->ShowPlayButtonInShop();
}

// Takes the auctioneer's own look, so neither the customer queue nor the buffered customer index
// is touched.
engine::Routine ShopController::NewAuctionistCycle() {
    const CustomersSettings* customers = Customers();
    if (!customers) co_return;
    Customer* customer = SpawnCustomer(customers->auctioneer, customerSpawnPoint.get());
    customer->currentOrder = customers->auctionOrder;
    // The auctioneer's bubble carries the invitation itself.
    if (engine::ui::Image* invitation = customer->referenceImage.get())
        invitation->SetSprite(ShopIcons::Get("Day_Auction_Active"));
    MoveCustomerToTable();
    co_await engine::Seconds(CustomerArrivalSeconds);
    if (Customer* c = currentCustomer.get()) order = c->currentOrder;
    if (UIController* ui = uiController()) ui->ShowPlayButtonInShop();
}

engine::Routine ShopController::NewGiftCycle() {
    if (UIController* ui = uiController()) {
        ui->HideShopPanel();
        ui->ShowWheelFortune();
    }
    // The wait is what makes this function a coroutine; the wheel is already up when it is
    // reached.
    co_await engine::NextFrame();
}

// Lends an unowned toy for the order by obtaining it and noting it in the buffer. For a toy with
// bound content A (video), B (free) and C (paid), the toy and A are lent, B and C are not. Does
// nothing before a customer exists.
void ShopController::TemporaryUnlockRewardToy() {
    const Customer* customer = currentCustomer.get();
    const UnlockContentSettings* unlock = UnlockContentManager::Settings();
    if (!customer || !unlock) return;
    const ContentKey toyKey = customer->currentOrder.toyKey;
    // Only content the player does not own is lent, so taking it back never takes bought content.
    auto lend = [](ContentKey key) {
        if (PlayerStorage::IsContentObtained(key)) return;
        UnlockContentManager::ObtainContent({key});
        PlayerStorage::BufferContent({key});
    };
    // A toy without a bind entry is not lent, the same rule as OwnedContent::Lent in the asset
    // check; change both together.
    for (const UnlockContentSettings::BindContentData& entry : unlock->BindContentDataArray()) {
        if (entry.mainKey != toyKey) continue;
        lend(entry.mainKey);
        for (ContentKey key : entry.dependedKeys)
            if (GameExtensions::IsRewardedVideoContent(key)) lend(key);
    }
}

void ShopController::PrepareToy(const CustomersOrder& currentOrder, engine::Transform* toyParent) {
    const StorageSettings* storage = Storage();
    const StorageSettings::ToyData* data = storage ? storage->FindToyData(currentOrder.toyKey) : nullptr;
    // Any gap in the chain (no storage, no catalogue entry, no toy name) ends as a null prefab and
    // is handled by the one test below.
    const engine::Prefab* prefab = data && !data->toy.empty() ? engine::Prefab::Find(data->toy) : nullptr;
    if (!prefab || !toyParent) {
        engine::Log::Error("No toy to repair for key {} (order {}); the customer comes empty-handed",
                           ContentKeyName(currentOrder.toyKey), currentOrder.name);
        return;
    }
    engine::GameObject* toy = prefab->Instantiate(toyParent);
    toy->transform().SetLocalPosition(engine::vec3(0.0f));
    // The same scale the finished toy gets in ToyDeliveryCycle.
    toy->transform().SetLocalScale(engine::vec3(0.1f));
}

// The level starts about a second later, once the camera transition has had time to run. The flag
// goes up at once, which tells the UI hub through isShopGameStarted that a start is under way.
void ShopController::StartGame(const CustomersOrder& startOrder) {
    isGameStarted = true;
    UIController* ui = uiController();
    // Stops a second click from queuing another start during the transition.
    if (engine::ui::Button* play = ui ? ui->playButtonInShop.get() : nullptr) play->SetInteractable(false);
    Hub::PlaySFXUiclick.Fire();
    // The argument can be a reference to `order` or to a promotion's data, and either may change
    // before the delayed callback runs, so the sequence carries its own copy.
    const CustomersOrder chosen = startOrder;
    engine::tween::Sequence(gameObject())
        .AppendCallback([] {
            if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
        })
        .AppendInterval(1.0f)
        .AppendCallback([chosen] {
            // Set before LevelStarted, so the level finds its order in place.
            if (LevelPrefabManager* levels = LevelPrefabManager::Instance()) levels->currentOrder = chosen;
            UIController* hub = UIController::Instance();
            if (hub) {
                hub->HideShopPanel();
                hub->HidePlayButtonInShop();
            }
            if (GameManager* game = GameManager::Instance()) game->LevelStarted(false);
        });
}

// Picture i belongs to task i of the day. At stage 1 of three tasks, picture 0 is done, 1 active
// and 2 inactive.
void ShopController::UpdateDayStages() {
    UIController* ui = uiController();
    const DaysSettings* days = DaysSettings::asset.Value();
    if (!ui || !days) return;
    const int stage = PlayerStorage::CurrentLocalLevelIndex();
    for (size_t i = 0; i < ui->dayStages.size(); ++i) {
        DayStage* image = ui->dayStages[i].get();
        if (!image) continue;
        // An image beyond the plan keeps its old picture; tasks beyond the images are not shown.
        if (i >= currentDay.dayTasks.size()) {
            engine::Log::Warning("Day bar image {} has no task in the day plan", i);
            continue;
        }
        const DaysSettings::UIData* data = days->FindData(currentDay.dayTasks[i]);
        if (!data) {
            engine::Log::Error("No day bar pictures for task {} in {}", TaskName(currentDay.dayTasks[i]),
                               DaysSettings::ResourcePath);
            continue;
        }
        const int index = static_cast<int>(i);
        const std::string& name = index < stage ? data->done : index == stage ? data->active : data->inactive;
        image->UpdateImage(ShopIcons::Get(name));
    }
}

// Plays the return of the toy made in the last level: reaction, hand-over, photo, walk away. If
// something is missing it logs an error and still goes on to the decision step, so the visit does
// not get stuck.
engine::Routine ShopController::ToyDeliveryCycle() {
    ++deliveries_;
    UIController* ui = uiController();
    if (ui) ui->HideDayBar();
    GAManager::SendGiveAwayStartedEvent(PlayerStorage::CurrentAnalyticsLevel() + 1);
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    const CustomersSettings* customers = Customers();
    engine::Ref<engine::GameObject> toy;
    // Held as a Ref because the toy can be destroyed during the waits below; it is tested again
    // before each use.
    if (levels && levels->bufferedToy) toy = &levels->bufferedToy->gameObject();
    if (customers && toy) {
        // A wheel order that no customer brought leaves the index at -1: the modulo still names one.
        SpawnCustomer(customers->GetCustomer(levels->bufferedCustomberIndex), pointNearTable.get());
        engine::Transform& t = toy->transform();
        t.SetLocalScale(engine::vec3(0.1f));
        if (engine::GameObject* place = toyPosition.get()) t.SetParent(&place->transform(), true);
        t.SetLocalPosition(engine::vec3(0.0f));
        t.SetLocalRotation(engine::quat(1, 0, 0, 0));
        co_await engine::Seconds(1.0f);

        const StorageSettings* storage = Storage();
        // The level index already points at the next level: at index 5 the toy came from level 4.
        // The task of that earlier level decides how its stages are judged.
        const int played = PlayerStorage::CurrentLevelIndex() - 1;
        const Day::Task task =
            storage ? storage->GetCurrentTask(played / Day::StagesPerDay, played % Day::StagesPerDay)
                    : Day::Task::ToyOrder;
        std::vector<ToyAccuracyStageResult> results;
        for (const auto& record : levels->accuracyToyStagesData)
            results.push_back(ToyAccuracy::GetToyStageResult(record.get(), task));
        // Starts the reaction without waiting for it; the loop below watches the animator instead.
        ShowEmotion(Reaction(results));

        // The hand-over starts from the reaction's end pose; a controller that never gets
        // there must not hold the shop for ever.
        const double deadline = engine::Time::timeAsDouble() + GiftPoseTimeoutSeconds;
        auto inGiftPose = [this](float minTime) {
            Customer* c = currentCustomer.get();
            engine::anim::Animator* a = c ? c->customerAnimator.get() : nullptr;
            // A customer without an animator never counts as ready, so the hand-over then waits
            // for the full timeout.
            if (!a) return false;
            const auto info = a->GetCurrentAnimatorStateInfo(0);
            return info.IsTag(CustomerAnimator::GiftStartTag) && info.normalizedTime >= minTime;
        };
        // Checked on each poll with the customer looked up anew, so a customer that disappears
        // runs into the deadline and not into a dead pointer.
        co_await engine::Until([&] { return inGiftPose(0.8f) || engine::Time::timeAsDouble() >= deadline; });
        // Tells the two ways out of the wait apart: still not in the pose means that the deadline
        // ended it.
        if (!inGiftPose(0.8f))
            engine::Log::Warning("Customer never reached \"{}\" in {} s; the toy is handed over anyway",
                                 CustomerAnimator::GiftStartTag, GiftPoseTimeoutSeconds);

        Customer* customer = currentCustomer.get();
        if (customer && toy && customer->toyPointTwoHands) ReceiveToy(*toy, *customer->toyPointTwoHands);
        // Longer than the 1.0 s given to the jump in ReceiveToy, so the toy is in the hands before
        // the photo.
        co_await engine::Seconds(1.2f);
        co_await PhotoCycle(toy);
        co_await engine::Seconds(0.4f);
        MoveCustomerAwayWithToy();
        // A random pause of up to half a second before the next step, so departure and arrival do
        // not always follow at the same interval.
        co_await engine::Seconds(std::uniform_real_distribution<float>(0.0f, 0.5f)(Rng()));
    } else {
        engine::Log::Error("Nothing to deliver: {}", customers ? "the kept toy is gone" : "no customers");
    }
    GAManager::SendGiveAwayCompletedEvent(PlayerStorage::CurrentAnalyticsLevel() + 1);
    // Caught here so that an unknown task still lets the day bar, hidden at the start, come back.
    try {
        RunLevelCycle();
    } catch (const NotImplementedException& e) {
        engine::Log::Error("{}", e.what());
    }
    UpdateDayStages();
    if (UIController* hub = uiController()) hub->ShowDayBar();
}

// Prepares the feed, has the customer take the photo and holds the delivery until the feed is
// closed. Failing to find a camera, customer or toy removes the feed and lets the delivery
// continue.
engine::Routine ShopController::PhotoCycle(engine::Ref<engine::GameObject> toy) {
    UIController* ui = uiController();
    if (ui) {
        ui->CreateInstagram();
        if (!ui->currentInstagram) {
            // No feed screen to build: the photo still goes somewhere, so the visit goes on.
            engine::GameObject* parent = ui->instagramParent ? ui->instagramParent.get() : &ui->gameObject();
            engine::GameObject* feed =
                engine::ui::RectTransform::CreateUIObject("Instagram", &parent->transform());
            feed->GetComponent<engine::ui::RectTransform>()->SetStretch();
            ui->currentInstagram = feed;
        }
        InstagramController::Ensure(*ui->currentInstagram);
    }
    Customer* customer = currentCustomer.get();
    PhoneCamera* camera = nullptr;
    // The test is needed before drawing a number: with no cameras, size() - 1 would wrap round to
    // a huge index.
    if (!phoneCameras.empty())
        camera = phoneCameras[std::uniform_int_distribution<size_t>(0, phoneCameras.size() - 1)(Rng())].get();
    if (!camera || !customer || !toy) {
        // Nothing would ever close the feed: no photo this time.
        if (!camera)
            engine::Log::Error("No phone camera in the shop room: no photo");
        else
            engine::Log::Error("No customer or toy for the photo");
        if (ui) ui->DeleteInstagram();
        co_return;
    }
    customer->TakePhoto(*camera, *toy);
    // Ends when the feed is hidden or destroyed, or when the hub itself is gone. The hub is
    // fetched on each poll, so a reload of the UI cannot leave a stale pointer.
    co_await engine::While([] {
        UIController* hub = UIController::Instance();
        engine::GameObject* feed = hub ? hub->currentInstagram.get() : nullptr;
        return feed && feed->activeInHierarchy();
    });
    if (UIController* hub = UIController::Instance()) hub->DeleteInstagram();
}

// The emotion runs as a routine of the shop and is not awaited. Only the Good reaction has a
// voice, chosen by isMale.
void ShopController::ShowEmotion(ToyAccuracyReactionType reactionType) {
    Customer* customer = currentCustomer.get();
    if (!customer) return;
    switch (reactionType) {
        case ToyAccuracyReactionType::Neutral:
            StartRoutine(customer->ShowNeutralEmotion());
            break;
        case ToyAccuracyReactionType::Good:
            StartRoutine(customer->ShowGoodEmotion());
            (customer->isMale ? Hub::PlaySFXBoyEmotion : Hub::PlaySFXGirlEmotion).Fire();
            break;
        default:
            StartRoutine(customer->ShowBadEmotion());
            break;
    }
}

// The hand's position is read once, so the toy flies to where the hand is now. Being parented to
// it, the toy then leaves with the customer.
void ShopController::ReceiveToy(engine::GameObject& toy, engine::GameObject& pointToAnimate) {
    engine::tween::Jump(toy.transform(), pointToAnimate.transform().position(), 0.2f, 1, 1.0f).SetTarget(toy);
    toy.transform().SetParent(&pointToAnimate.transform(), true);
}

// Only starts the walk and does not report its end; the arrival routines wait a fixed
// CustomerArrivalSeconds, which has to fit the length of the path.
void ShopController::MoveCustomerToTable() {
    if (Customer* c = currentCustomer.get()) c->MoveOnPath(pathToTable, Customer::MovingType::ToTable);
}

// Same path as the empty-handed walk; the moving type alone tells the customer that a broken toy
// is being carried.
void ShopController::MoveCustomerWithToyToTable() {
    if (Customer* c = currentCustomer.get())
        c->MoveOnPath(pathToTable, Customer::MovingType::ToTableWithBrokenToy);
}

// Called after the photo, when the toy already hangs on the customer's hand.
void ShopController::MoveCustomerAwayWithToy() {
    if (Customer* c = currentCustomer.get())
        c->MoveOnPath(pathAwayFromTable, Customer::MovingType::FromTableWithToy);
}

void ShopController::MoveCustomerAway() {
    if (Customer* c = currentCustomer.get())
        c->MoveOnPath(pathAwayFromTable, Customer::MovingType::FromTableWithoutToy);
}

}  // namespace tw
