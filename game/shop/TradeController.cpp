/*
 * Runs the auction as a small state machine that moves from Waiting to Offering to Ended. SetUp
 * fills the queue of bidders, NextOffer lets the front one bid, and Dismiss takes that bidder off
 * the queue, so the front of the queue is the current bidder and later the winner. The hub's
 * buttons and the feed reach the stage through hooks that OnEnable installs and OnDisable removes.
 * Accepting a bid or running out of bidders leads to PhotoCycle, which waits for the feed to
 * close, and then to EndAuction, which removes the sold toy before it starts the shop level.
 */
#include "game/shop/TradeController.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CameraTransition.h"
#include "game/services/Analytics.h"
#include "game/services/GAManager.h"
#include "game/services/GameAnalyticsRemoteConfigs.h"
#include "game/shop/Auctionist.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/InstagramController.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubLinks.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyAccuracy.h"

namespace tw {

const engine::Color TradeController::FogColor{0.3378426f, 0.3721514f, 0.9811321f, 1.0f};

namespace {
// Seeded once, on the first draw, and then shared by later auctions, so a new stage continues the
// sequence instead of restarting it.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

engine::Ref<TradeController>& Current() {
    static engine::Ref<TradeController> current;
    return current;
}

// Both callers set the state to Ended before calling this, and neither gets here from Ended, so
// one auction sends a single decision: "accept" or "skip".
void SendTradeToy(const char* decision) {
    Analytics::SendEvent(AnalyticsEvent::trade_toy,
                         {{"level_id", PlayerStorage::CurrentAnalyticsLevel()}, {"decision", decision}});
}
}  // namespace

TradeController* TradeController::Instance() { return Current().get(); }

int TradeController::RandomOffer(int spread, float stageMoney) {
    // The distribution includes both ends, hence spread - 1. A spread of zero or less would give
    // it an invalid range, so the random part is then 0.
    const int r = spread > 0 ? std::uniform_int_distribution<int>(0, spread - 1)(Rng()) : 0;
    // The fraction of the stage money is cut off, not rounded: a spread of 10 with 45.9 of stage
    // money gives an offer from 45 to 54.
    return r + static_cast<int>(stageMoney);
}

void TradeController::OnEnable() {
    Current() = this;
    UIHubLinks& links = UIHubLinks::Current();
    // The hooks look the controller up on each call instead of capturing this, so a call made with
    // no stage current finds null and does nothing. For this one, no stage means that a next offer
    // counts as available.
    links.isNextOfferAvailable = [] {
        TradeController* trade = Instance();
        return !trade || trade->IsNextOfferAvailable();
    };
    links.acceptPerson = [] {
        if (TradeController* trade = Instance()) trade->AcceptPerson();
    };
    links.chooseAnotherPerson = [] {
        if (TradeController* trade = Instance()) trade->ChooseAnotherPerson();
    };
    // The feed pays the offer while this stage lives.
    Toy::lastOfferMoney = [] {
        TradeController* trade = Instance();
        // No value is given while the state is Waiting, so the feed can tell "no bid yet" from a
        // bid of zero. Ended still reports the amount, because the photo is taken after the
        // auction has closed.
        return trade && trade->state_ != State::Waiting ? std::optional<float>(lastOfferMoney) : std::nullopt;
    };
}

void TradeController::OnDisable() {
    // If another controller has been enabled since, the hooks now belong to it, and clearing them
    // here would cut its buttons and its pay.
    if (Current().get() != this) return;
    Current().Reset();
    UIHubLinks& links = UIHubLinks::Current();
    links.isNextOfferAvailable = nullptr;
    links.acceptPerson = nullptr;
    links.chooseAnotherPerson = nullptr;
    Toy::lastOfferMoney = nullptr;
}

void TradeController::Start() {
    SetUp();
    // PhotoCycle adds the same 1 for the completed event, so the two events carry the same number
    // as long as the level does not change in between.
    GAManager::SendAuctionStartedEvent(PlayerStorage::CurrentAnalyticsLevel() + 1);
}

void TradeController::SetUp() {
    engine::render::RenderSettings::SetFog(true);
    engine::render::RenderSettings::SetFogColor(FogColor);
    engine::render::RenderSettings::SetFogStartDistance(FogStart);
    engine::render::RenderSettings::SetFogEndDistance(FogEnd);

    // A short list is only logged. The auction goes on with fewer bidders, and one who finds no
    // walk-off path left is dismissed with an empty one.
    if (customersSpawnPoints.size() < Bidders)
        engine::Log::Error("Trade level: {} bidder spawn points, {} are needed", customersSpawnPoints.size(), Bidders);
    if (customerPaths.size() < Bidders)
        engine::Log::Error("Trade level: {} walk-off paths, {} are needed", customerPaths.size(), Bidders);
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    if (settings && !settings->customerGroups.empty()) {
        const CustomersSettings::Group& group = settings->GetNextCustomerGroup();
        peopleBetsOverrides = settings->GetPeopleBetsOverrides();
        // The smallest of the three sizes keeps both indexes in range: a group of 7 with 4 spawn
        // points gives 4 bidders.
        const size_t count = std::min({group.customers.size(), customersSpawnPoints.size(), size_t(Bidders)});
        for (size_t i = 0; i < count; ++i) {
            engine::GameObject* at = customersSpawnPoints[i].get();
            if (!at) continue;
            Customer* person = Customer::Create(group.customers[i], &at->transform(), at->transform().position(),
                                                at->transform().rotation());
            // The side follows the index of the spawn point, not the place in the queue. If point
            // 0 is null, the bidder at point 1 is first in the queue and still gets the
            // left-looking canvas.
            if (CustomerBidCanvasController* bids = person->BidCanvasController())
                bids->isLeftLookingCanvas = i == 1 || i == 3;
            people.emplace_back(*person);
        }
    } else {
        engine::Log::Error("Trade level: no bidder groups in {}", CustomersSettings::ResourcePath);
    }
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    engine::Component* toy = levels ? levels->bufferedToy.get() : nullptr;
    GameController* game = GameController::Instance();
    engine::GameObject* holder = game ? game->middlePoint.get() : nullptr;
    // The toy gets a neutral pose under the holder, so whatever moves the holder moves the toy.
    // ConfigurePhotoPose relies on this when it puts the holder, not the toy, in the winner's
    // hand.
    if (toy && holder) {
        engine::Transform& t = toy->transform();
        t.SetParent(&holder->transform(), false);
        t.SetLocalPosition(engine::vec3(0.0f));
        t.SetLocalRotation(engine::quat(1, 0, 0, 0));
        t.SetLocalScale(engine::vec3(1.0f));
    } else {
        engine::Log::Error("Trade level: no finished toy to show");
    }
    // The state stays Waiting during this second, which is why the buttons have no effect until
    // the first bid.
    engine::tween::Sequence(gameObject()).AppendInterval(1.0f).AppendCallback([this] { NextOffer(); });
}

// The toy's own stagesResult is used when it is set; otherwise the stored stage records are scored
// under the same auction task. Only one source is summed, so no stage is paid twice. Without a
// level manager the sum is 0 and an offer is just its random part.
float TradeController::AuctionStageMoney() const {
    float sum = 0.0f;
    LevelPrefabManager* levels = LevelPrefabManager::Instance();
    const Toy* toy = levels ? dynamic_cast<const Toy*>(levels->bufferedToy.get()) : nullptr;
    if (toy && toy->stagesResult) {
        for (const auto& r : toy->stagesResult(Day::Task::AuctionInvite)) sum += r.money;
    } else if (levels) {
        for (const auto& record : levels->accuracyToyStagesData)
            sum += ToyAccuracy::GetToyStageResult(record.get(), Day::Task::AuctionInvite).money;
    }
    return sum;
}

// Takes the current bidder out of the auction. Bidder, walk-off path and bet override are each
// consumed from the front, which keeps the three lists in step: with overrides 50 and 80, the
// first bidder asks 50, the second 80 and the third a random amount. With no current bidder
// nothing is consumed.
void TradeController::Dismiss() {
    Customer* person = lastPerson.get();
    if (!person) return;
    Customer::Path path;
    if (!customerPaths.empty()) {
        path = customerPaths.front();
        customerPaths.erase(customerPaths.begin());
    }
    person->HideOffer(path);
    // References to bidders that no longer exist are dropped in the same pass, so they can't come
    // up as the next one.
    people.erase(std::remove_if(people.begin(), people.end(), [person](const engine::Ref<Customer>& p) {
                     return !p || p.get() == person;
                 }),
                 people.end());
    if (!peopleBetsOverrides.empty()) peopleBetsOverrides.erase(peopleBetsOverrides.begin());
    lastPerson.Reset();
}

void TradeController::ChooseAnotherPerson() {
    // A skip pressed before the first offer, or once the auction is over, changes nothing.
    if (state_ != State::Offering) return;
    Dismiss();
    NextOffer();
}

void TradeController::NextOffer() {
    if (state_ == State::Ended) return;
    // The last bidder has been skipped, or none was ever created. The stage still goes through the
    // photo, half a second later, so that it ends by the same route as an accepted offer.
    if (people.empty()) {
        state_ = State::Ended;
        SendTradeToy("skip");
        if (UIController* ui = UIController::Instance()) ui->HideTradeLevelUI();
        engine::tween::Sequence(gameObject()).AppendInterval(0.5f).AppendCallback([this] { StartRoutine(PhotoCycle()); });
        return;
    }
    const int spread = GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange();
    int offer = RandomOffer(spread, AuctionStageMoney());
    // A preset bet replaces the computed offer completely; neither the spread nor the stage money
    // is added. It stays in the list until Dismiss removes it.
    if (!peopleBetsOverrides.empty()) offer = peopleBetsOverrides.front();
    lastOfferMoney = static_cast<float>(offer);
    Customer* bidder = people.front().get();
    if (!bidder) return;
    bidder->ShowOffer(lastOfferMoney);
    lastPerson = bidder;
    // Set once the bid is shown and lastPerson is known, since accept and skip both act on
    // lastPerson.
    state_ = State::Offering;
    if (Auctionist* host = Auctionist::Instance()) host->PointOnPerson(*bidder);
}

void TradeController::AcceptPerson() {
    if (state_ != State::Offering) return;
    // Closing the state first makes a second press, or a skip during the cheers, do nothing.
    state_ = State::Ended;
    SendTradeToy("accept");
    if (Auctionist* host = Auctionist::Instance()) host->HappyReact();
    // The winner gets no walk-off path and stays in the queue, because the photo takes its front
    // entry as the person to pose.
    if (Customer* person = lastPerson.get()) person->HideOffer(nullptr);
    if (UIController* ui = UIController::Instance()) ui->HideTradeLevelUI();
    // Index 0 is the winner, because skipped bidders have already left. If A is skipped and B
    // accepted from A to E, B cheers for itself and C, D and E cheer for B.
    for (size_t i = 0; i < people.size(); ++i)
        if (Customer* p = people[i].get()) i == 0 ? p->SelfCheers() : p->Cheers();
    if (engine::GameObject* effects = levelCompletedEffects.get()) effects->SetActive(true);
    engine::tween::Sequence(gameObject()).AppendInterval(3.0f).AppendCallback([this] { StartRoutine(PhotoCycle()); });
}

void TradeController::ConfigurePhotoPose() {
    // With every bidder dismissed there is no winner to pose: the photo shows the toy alone.
    Customer* winner = people.empty() ? nullptr : people.front().get();
    engine::GameObject* spot = winnerCustomerPosition.get();
    // Done before the early return below, so the photo without a winner is cleared of these
    // objects too.
    for (const auto& go : gameObjectsToHideOnPhoto)
        if (engine::GameObject* g = go.get()) g->SetActive(false);
    if (!winner || !spot) return;
    engine::Transform& t = winner->transform();
    const engine::vec3 worldScale = t.lossyScale();
    t.SetParent(&spot->transform(), true);
    t.SetLocalPosition(engine::vec3(0.0f));
    t.SetLocalRotation(engine::quat(1, 0, 0, 0));
    const engine::vec3 parentScale = spot->transform().lossyScale();
    // Dividing by the parent's scale keeps the winner's size in the world: a scale of 1.2 under a
    // spot scaled 2 becomes 0.6 locally. The tiny minimum prevents a division by zero.
    t.SetLocalScale(worldScale / glm::max(parentScale, engine::vec3(1e-6f)));
    winner->PoseWithToy();
    engine::Ref<Customer> w(winner);
    engine::Ref<PhoneCamera> phone(phoneCamera.get());
    // The hand is read a tenth of a second after the pose was requested. Winner and camera are
    // held as references and checked again, since either may be gone by then.
    engine::tween::Sequence(gameObject()).AppendInterval(0.1f).AppendCallback([w, phone] {
        GameController* game = GameController::Instance();
        engine::GameObject* holder = game ? game->middlePoint.get() : nullptr;
        Customer* person = w.get();
        engine::GameObject* hand = person ? person->toyPointOneHand.get() : nullptr;
        if (!holder || !hand) return;
        holder->transform().SetParent(&hand->transform(), true);
        holder->transform().SetLocalPosition(engine::vec3(0.0f));
        // 0.11 of the toy's own size in the world, whatever the scale of the hand's rig.
        const engine::vec3 handScale = glm::max(hand->transform().lossyScale(), engine::vec3(1e-6f));
        // With a hand scaled 0.5 the local scale becomes 0.22, which is 0.11 again in the world.
        holder->transform().SetLocalScale(engine::vec3(0.11f) / handScale);
        engine::Transform* head = person->transform().Find("Rig/Head");
        if (PhoneCamera* camera = phone.get()) camera->AimNextShotAt(*holder, head ? &head->gameObject() : nullptr);
    });
}

engine::Routine TradeController::PhotoCycle() {
    GAManager::SendAuctionCompletedEvent(PlayerStorage::CurrentAnalyticsLevel() + 1);
    UIController* ui = UIController::Instance();
    if (ui) ui->CreateInstagram();
    InstagramController* feed = ui && ui->currentInstagram ? InstagramController::Ensure(*ui->currentInstagram) : nullptr;
    if (feed && phoneCamera) {
        feed->TakeScreenshot(*phoneCamera, Day::Task::AuctionInvite);
        // The routine sleeps until the feed is deleted or made inactive. The hub is looked up on
        // each check because a pointer taken before the wait may be stale after it.
        co_await engine::While([] {
            UIController* hub = UIController::Instance();
            engine::GameObject* f = hub ? hub->currentInstagram.get() : nullptr;
            return f && f->activeInHierarchy();
        });
    } else {
        // The failure is logged and the routine carries on, so a missing feed or camera costs the
        // photo but does not trap the player in the auction.
        engine::Log::Error("Trade level: no feed or phone camera for the photo");
    }
    if (UIController* hub = UIController::Instance()) hub->DeleteInstagram();
    EndAuction();
}

void TradeController::EndAuction() {
    // The transition gets one second before the toy goes and the level changes.
    engine::tween::Sequence(gameObject())
        .AppendCallback([] {
            if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
        })
        .AppendInterval(1.0f)
        .AppendCallback([] {
            // The toy is sold: it goes, and the shop must not find it to deliver again.
            if (LevelPrefabManager* levels = LevelPrefabManager::Instance()) {
                if (engine::Component* toy = levels->bufferedToy.get()) engine::Destroy(&toy->gameObject());
                // Cleared before the shop level starts, which makes the buffer empty at once,
                // whenever the object itself is destroyed.
                levels->bufferedToy.Reset();
            }
            if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
        });
}

}  // namespace tw
