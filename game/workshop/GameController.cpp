/*
 * Runs a level from its first station to the return to the shop or trade level. Awake either takes
 * over the kept toy, in a level without stations, or prepares the display and starts GameCycle.
 * That routine runs one station at a time, waits for its completion event, creates the next from
 * the level's list and moves the belt. After the last one it places the winning spot and starts
 * Win, which spins the toy, saves and leaves the level. Both are coroutines, so objects held
 * across a wait are kept in Refs and checked again afterwards.
 */
#include "game/workshop/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/services/GAManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/SessionCounters.h"
#include "engine/services/PlatformServices.h"
#include "game/ui/UIController.h"
#include "game/workshop/BGDecor.h"
#include "game/workshop/Conveyor.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/WinningSpot.h"

namespace tw {

const engine::Color GameController::FogColor{0.1084906f, 0.1231057f, 1.0f, 1.0f};

namespace {
// One camera for the whole program. MainCamera looks it up again when the reference no longer
// holds one.
engine::Ref<engine::render::Camera>& CachedMainCamera() {
    static engine::Ref<engine::render::Camera> camera;
    return camera;
}
// The level flow's manager when there is one (never created from here).
GameManager* FindGameManager() {
    return Singleton<GameManager>::Exists() ? GameManager::Instance()
                                            : engine::FindObjectOfType<GameManager>(true);
}
bool IsRunningOrder(CustomersOrder::OrderType type) {
    return type == CustomersOrder::OrderType::ToyOrder || type == CustomersOrder::OrderType::ToyRepair;
}
}  // namespace

GameController* GameController::Instance() {
    return Singleton<GameController>::Instance();
}

engine::render::Camera* GameController::MainCamera() {
    auto& cached = CachedMainCamera();
    if (!cached) cached = engine::render::Camera::main();
    return cached.get();
}

// Counts the entries of the level's list, without the station that already stands in the level;
// GameCycle adds that one.
int GameController::SpotsCount() {
    GameManager* game = FindGameManager();
    return game ? static_cast<int>(game->currentLevelData.spots.size()) : 0;
}

void GameController::Awake() {
    UIController* ui = UIController::Instance();
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    // No stations means there is no order to work on: the toy is picked up and Awake returns
    // before the fog and the cycle.
    if (interactionSpots.empty()) {
        if (ui) {
            ui->HideTableGlows();
            ui->HideProgressBar();
        }
        if (levels && levels->bufferedToy) {
            engine::Component* buffered = levels->bufferedToy.get();
            // The buffered component may be the Toy itself or another component on the same
            // object, so both are tried.
            selectedToy = dynamic_cast<Toy*>(buffered);
            if (!selectedToy) selectedToy = buffered->GetComponent<Toy>();
        }
        // The collection room takes the kept toy out of play. Told by the template the level
        // was made from, not by its object's name.
        const LevelPrefab* marker = GetComponentInParent<LevelPrefab>();
        GameManager* game = FindGameManager();
        if (selectedToy && marker && game && marker->templateName == game->storageLevel)
            engine::Destroy(&selectedToy->gameObject());
        return;
    }
    if (ui) {
        if (levels && IsRunningOrder(levels->currentOrder.orderType)) ui->ShowToyReference();
        ui->ShowTableGlows();
        ui->ShowProgressBar();
    }
    engine::render::RenderSettings::SetFog(true);
    engine::render::RenderSettings::SetFogColor(FogColor);
    engine::render::RenderSettings::SetFogStartDistance(FogStart);
    engine::render::RenderSettings::SetFogEndDistance(FogEnd);
    // All stations start hidden; GameCycle shows the first.
    for (auto& spot : interactionSpots)
        if (InteractionSpot* s = spot.get()) s->gameObject().SetActive(false);
    StartRoutine(GameCycle());
}

void GameController::OnApplicationQuit() {
    PlayerStorage::SetPrevDateTime(engine::platform::PlatformServices::Clock().NowUtc());
}

void GameController::MoveBackground() {
    if (BGDecor* bg = bgDecor.get()) bg->MoveBack();
}

engine::Routine GameController::GameCycle() {
    const int level = PlayerStorage::CurrentAnalyticsLevel() + 1;
    engine::Log::Info("Level {} started", level);
    GAManager::SendLevelStartedEvent(level);

    // Drops the previous level's results before a station can add its own.
    if (LevelPrefabManager* levels = LevelPrefabManager::Instance()) {
        levels->accuracyToyStagesData.clear();
        levels->bonusForSpots.clear();
    }
    int i = 0;
    // The bar keeps the size of the list in force now; a station list switched later (the
    // toy choice) must have the same length, and spots beyond the bar are not shown.
    progressBarSpots_ = SpotsCount() + 1;
    if (UIController* ui = UIController::Instance()) ui->ResetProgressbar(progressBarSpots_);
    // Index 0 exists, since Awake starts this routine only when the list is not empty.
    if (InteractionSpot* first = interactionSpots[0].get()) first->gameObject().SetActive(true);

    // i is the running station; `next` the entry of the station list that comes after it. A
    // list entry this build has no station template for is skipped (its spot on the bar is
    // marked done), so the level plays on with the stations it has.
    size_t next = 0;
    int barSpots = 0;  // spots of the progress bar done (run or skipped)
    while (true) {
        InteractionSpot* spot =
            i < static_cast<int>(interactionSpots.size()) ? interactionSpots[i].get() : nullptr;
        if (!spot) {
            engine::Log::Error("Station {} of the level is missing", i + 1);
            break;
        }
        GAManager::SendStageStartedEvent(level, i + 1);
        bool completed = false;
        engine::Log::Info("Station {}: {}", i + 1, spot->gameObject().name());
        co_await engine::Seconds(StepSeconds);

        engine::Ref<InteractionSpot> running(spot);
        // The context is set before the station's cycle starts.
        spot->SetContext(StationContext::ForLevel(this));
        StartRoutine(spot->SpotCycle());
        engine::Subscription onCompleted =
            spot->OnSpotCompleted.Subscribe([&completed](InteractionSpot::Record record) {
                if (LevelPrefabManager* levels = LevelPrefabManager::Instance())
                    levels->accuracyToyStagesData.push_back(std::move(record));
                if (TableGlows* glows = TableGlows::Instance()) glows->canShowUI = false;
                completed = true;
            });
        // Taken before barSpots grows, so the same answer covers selecting and completing this
        // spot.
        const bool onBar = barSpots < progressBarSpots_;
        if (UIController* ui = UIController::Instance(); ui && onBar) ui->SelectSpot();

        co_await engine::Until([&completed] { return completed; });

        GAManager::SendStageCompletedEvent(level, i + 1);
        if (TableGlows* glows = TableGlows::Instance()) glows->OffGlows();
        if (UIController* ui = UIController::Instance(); ui && onBar) ui->CompleteSpot();
        ++barSpots;
        InteractionSpot* nextSpot = nullptr;
        // The list is read afresh on each pass, and a count above next also proves that the
        // manager exists. Say the list is A, X, B and X has no template: after A the loop marks X
        // done on the bar and goes on to B.
        while (!nextSpot && next < static_cast<size_t>(SpotsCount())) {
            const std::string name = FindGameManager()->currentLevelData.spots[next++];
            const engine::Prefab* prefab = engine::Prefab::Find(name);
            engine::Transform* parent = parrentForSpots ? &parrentForSpots->transform() : &transform();
            engine::GameObject* created = prefab ? prefab->Instantiate(parent) : nullptr;
            nextSpot = created ? created->GetComponent<InteractionSpot>() : nullptr;
            if (nextSpot) {
                // Placed by stations run, not by list entries, so a skipped entry leaves no gap.
                // In the example above B follows A directly, at twice the spacing.
                created->transform().SetLocalPosition(
                    engine::vec3(Conveyor::StationSpacing * static_cast<float>(i + 1), 0, 0));
                break;
            }
            engine::Log::Error("No station template named '{}': the level goes on without it", name);
            // A template that lacks an InteractionSpot is treated like a missing one, and its
            // object is removed.
            if (created) engine::Destroy(created);
            if (UIController* ui = UIController::Instance(); ui && barSpots < progressBarSpots_) {
                ui->SelectSpot();
                ui->CompleteSpot();
            }
            ++barSpots;
        }
        if (nextSpot) {
            interactionSpots.emplace_back(nextSpot);
            // Only reached when there is a next station. After the last one the belt waits for Win
            // to move it.
            co_await engine::Seconds(StepSeconds);
            if (Conveyor* c = conveyor.get()) c->MoveToNextPoint();
            Hub::PlaySFXConveyorloop.Fire();
            Hub::StopSoundSmooth.Fire(true);
            co_await engine::Seconds(Conveyor::MoveSeconds);
            // Hidden only once the belt has carried it off, so it does not vanish in view. The
            // reference is checked because the station may be gone by then.
            if (InteractionSpot* finished = running.get()) finished->gameObject().SetActive(false);
        }
        onCompleted.Dispose();
        ++i;
        if (!nextSpot) break;
    }

    MoveBackground();
    if (const engine::Prefab* prefab = engine::Prefab::Find(winningSpot)) {
        engine::Transform* parent = parrentForSpots ? &parrentForSpots->transform() : &transform();
        if (engine::GameObject* spot = prefab->Instantiate(parent)) {
            // By now i counts the stations finished, so after two stations, at 0 and 1, the
            // winning spot goes to twice the spacing.
            spot->transform().SetLocalPosition(
                engine::vec3(Conveyor::StationSpacing * static_cast<float>(i), 0, 0));
            winningSpotObject_ = engine::Ref<engine::GameObject>(spot);
        }
    } else {
        engine::Log::Error("No winning spot template named '{}'", winningSpot);
    }
    // Runs even when no winning spot was made; Win then just skips its effects.
    StartRoutine(Win());
}

engine::Routine GameController::Win() {
    SessionCounters::GamesPlayed += 1;
    Hub::PlaySFXConveyorloop.Fire();
    if (UIController* ui = UIController::Instance()) ui->HideToyReference();
    // Moved to this object with its world place kept, before the belt starts.
    if (engine::GameObject* p = platform.get()) p->transform().SetParent(&transform(), true);
    if (Conveyor* c = conveyor.get()) c->MoveToNextPoint();
    co_await engine::Seconds(Conveyor::MoveSeconds);

    Hub::StopSound.Fire();
    // The spot made above, wherever it was parented.
    if (WinningSpot* spot = winningSpotObject_ ? winningSpotObject_->GetComponentInChildren<WinningSpot>() : nullptr)
        if (engine::GameObject* effects = spot->levelCompletedEffects.get()) effects->SetActive(true);
    Hub::PlaySFXToyfinal.Fire();

    // One step now, then one at the end of each following frame.
    for (float spun = 0.0f; spun < SpinSeconds; spun += engine::Time::deltaTime()) {
        if (Toy* toy = selectedToy.get()) {
            engine::vec3 euler = toy->transform().eulerAngles();
            euler.y += SpinDegreesPerSecond * engine::Time::deltaTime();
            toy->transform().SetEulerAngles(euler);
        }
        co_await engine::NextFrame();
        co_await engine::EndOfFrame();
    }

    if (Toy* toy = selectedToy.get()) {
        const engine::vec3 euler = toy->transform().eulerAngles();
        // The spin ends wherever the last frame left it, so the yaw is set outright while the
        // other two angles stay.
        toy->transform().SetEulerAngles(engine::vec3(euler.x, FinalYaw, euler.z));
        // Detached with its world place kept, so that it is no longer part of the level's
        // hierarchy when the level goes.
        toy->transform().SetParent(nullptr, true);
    }
    // Saved before the manager is told that the level is complete.
    PlayerStorage::SaveDataOnPoints();
    if (GameManager* game = FindGameManager()) game->LevelCompleted();
    if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
    co_await engine::Seconds(1.0f);

    OnLevelCompleted.Invoke();
    const LevelPrefabManager* levels = LevelPrefabManager::Instance();
    // Without a level manager the order counts as a toy order, which leads back to the shop. An
    // order type not listed below loads nothing.
    const auto orderType = levels ? levels->currentOrder.orderType : CustomersOrder::OrderType::ToyOrder;
    switch (orderType) {
        case CustomersOrder::OrderType::AuctionInvite:
        case CustomersOrder::OrderType::PromotionOrder:
            if (UIController* ui = UIController::Instance()) ui->LoadTradeLevel();
            break;
        case CustomersOrder::OrderType::ToyOrder:
        case CustomersOrder::OrderType::ToyRepair:
            if (GameManager* game = FindGameManager())
                game->CurrentLevelStarted(game->shopLevel);  // destroys this level: touch nothing after
            break;
    }
}

}  // namespace tw
