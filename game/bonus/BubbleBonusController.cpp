/*
 * Takes a bubble from the settings to its payout. RequestBubbleGroupSpawn fetches the next group,
 * ConfigureBonus prepares each entry and SpawnBubble makes the bubble and listens to it. A tap
 * pays a free bubble at once; a rewarded one goes to BubbleBonusUIController, which holds the two
 * outcomes as functions until the player claims or refuses, then resets itself and destroys the
 * bubble. BonusInside points to its bonus entry instead of copying it, so the type and amount are
 * read from there when the reward is paid.
 */
#include "game/bonus/BubbleBonusController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/Hub.h"
#include "game/framework/ResourceAsset.h"
#include "game/services/ApplovinManager.h"
#include "game/services/GAManager.h"
#include "game/state/ContentKeysData.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/ContentPictures.h"
#include "game/ui/UiIcons.h"

namespace tw {

using Type = BubbleBonusesData::BonusType;

BubbleBonusController* BubbleBonusController::Find() { return engine::FindObjectOfType<BubbleBonusController>(true); }

engine::ui::SpritePtr BubbleBonusController::VisualOf(ContentKey key) {
    if (key == ContentKey::Money) return UiIcons::Get("coin");
    if (key == ContentKey::Ticket) return UiIcons::Get("ticket");
    if (engine::ui::SpritePtr picture = ContentPictures::Get(key)) return picture;
    return UiIcons::Get("vip");
}

float BubbleBonusController::DeltaTimeBetweenBonuses() const {
    const BubbleBonusesData* data = BubbleBonusesData::Instance();
    return data ? data->DeltaTimeBetweenGroupsBonus() : 0.0f;
}

// Corrects the entry in place and returns a view of it. A Content entry whose item is already
// obtained becomes Tickets: if the draw gives 5, the entry now holds Tickets and 5, and GiveReward
// adds 5 tickets. It stays a rewarded bubble, as only Money is free.
BubbleBonus::BonusInside BubbleBonusController::ConfigureBonus(BubbleBonusesData::Bonus& bonus) {
    BubbleBonus::BonusInside inside;
    inside.isRewarded = bonus.bonusType != Type::Money;
    if (bonus.bonusType == Type::Content && PlayerStorage::IsContentObtained(bonus.contentKey)) {
        // Owned by now: offered as tickets, for the rest of the run (the game's copy of the
        // settings; nothing is written back).
        bonus.bonusType = Type::Tickets;
        bonus.contentKey = ContentKey::Ticket;
        if (const BubbleBonusesData* data = BubbleBonusesData::Instance()) bonus.value = data->GetRandomTicketsAmount();
    }
    if (bonus.bonusType == Type::Money) bonus.contentKey = ContentKey::Money;
    if (bonus.bonusType == Type::Tickets) bonus.contentKey = ContentKey::Ticket;
    inside.contentKey = bonus.contentKey;
    inside.visual = VisualOf(bonus.contentKey);
    inside.bonusData = &bonus;
    return inside;
}

// Uses up a turn: each call that finds a group moves the saved index on. Without settings or
// groups the list is empty.
std::vector<BubbleBonus::BonusInside> BubbleBonusController::GetContentInsideBubbleBonusGroup() {
    std::vector<BubbleBonus::BonusInside> bubbles;
    BubbleBonusesData* data = BubbleBonusesData::Instance();
    BubbleBonusesData::BonusGroup* group = data ? data->GetNextBonusGroup() : nullptr;
    if (!group) {
        engine::Log::Error("No data found with key ={0} in {1}", "bonusGroups", BubbleBonusesData::ResourcePath);
        return bubbles;
    }
    // Must be by reference: ConfigureBonus keeps the address of the entry, and a loop copy would
    // be gone after its turn.
    for (BubbleBonusesData::Bonus& bonus : group->bonusesInsideBubble) bubbles.push_back(ConfigureBonus(bonus));
    return bubbles;
}

void BubbleBonusController::RequestBubbleGroupSpawn(bool /*isInShop*/) {
    lastBonusTime = engine::Time::time();
    // SpawnBubble draws an index up to size - 1 and so relies on there being at least one point.
    if (spawnPoints.empty() || !bubblesParent) {
        engine::Log::Error("Component not assigned in the inspector");
        return;
    }
    for (const BubbleBonus::BonusInside& inside : GetContentInsideBubbleBonusGroup()) SpawnBubble(inside);
}

BubbleBonus* BubbleBonusController::SpawnBubble(const BubbleBonus::BonusInside& bonusInside) {
    auto& make = bonusInside.isRewarded ? rewardedBubbleBonusPrefab : freeBubbleBonusPrefab;
    engine::ui::RectTransform* parent = bubblesParent.get();
    if (!make || !parent) return nullptr;
    BubbleBonus* bubble = make(parent->transform());
    // Both ends count: five points give 0 to 4. Bubbles of one group draw separately and may start
    // at the same point.
    const size_t at = std::uniform_int_distribution<size_t>(0, spawnPoints.size() - 1)(GameExtensions::rng());
    if (engine::ui::RectTransform* point = spawnPoints[at].get())
        if (auto* rect = bubble->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(point->anchoredPosition());
    bubble->Initialize(bonusInside, *parent);
    GAManager::SendBubbleBonusSpawnEvent();
    // Only the first of the two events reaches the controller; the handlers end with the bubble.
    auto fired = std::make_shared<bool>(false);
    engine::Ref<BubbleBonusController> self(this);
    // Both handlers copy the same shared pointer, so whichever runs first shuts out the other too.
    // The controller is held by a checked reference, as it may be gone before the bubble.
    bubble->OnBubbleTapped.Subscribe(*bubble, [self, fired](BubbleBonus& b) {
        if (*fired) return;
        *fired = true;
        if (self) self->OnBubbleTapped(b);
    });
    bubble->OnBubbleHidded.Subscribe(*bubble, [self, fired](BubbleBonus& b) {
        if (*fired) return;
        *fired = true;
        if (self) self->OnBubbleHidded(b);
    });
    return bubble;
}

void BubbleBonusController::OnBubbleTapped(BubbleBonus& bubbleBonus) {
    lastTouchTime = engine::Time::time();
    // A copy, since the reward function keeps it until the claim and must not depend on the bubble
    // still being there.
    const BubbleBonus::BonusInside bonus = bubbleBonus.BonusInsideBubble();
    if (!bonus.isRewarded) {
        bubbleBonus.PopBubble(true);
        GiveReward(bonus);
        return;
    }
    BubbleBonusUIController* offer = bubbleBonusUIController.get();
    if (!offer) return;
    engine::Ref<BubbleBonus> bubble(&bubbleBonus);
    engine::Ref<BubbleBonusController> self(this);
    // Refusing calls OnBubbleHidded directly, not through the bubble's event, because the tap has
    // already set the fired flag and the event's handler would return at once.
    offer->ShowOfferScreen(bubbleBonus, [bonus] { GiveReward(bonus); }, [self, bubble] {
        if (self && bubble) self->OnBubbleHidded(*bubble);
    });
}

// Reached from the bubble's hidden event and from a refused offer. Money or tickets let go leave
// nothing behind.
void BubbleBonusController::OnBubbleHidded(BubbleBonus& bubbleBonus) {
    const BubbleBonus::BonusInside& bonus = bubbleBonus.BonusInsideBubble();
    // A content offer let go: the item shows on the trays behind its lock.
    if (bonus.isRewarded && bonus.bonusData && bonus.bonusData->bonusType == Type::Content)
        PlayerStorage::UnlockContent({bonus.contentKey});
}

// Static, so a claim can pay without the controller. A bonus without data, as
// GetContentInsideBubbleBonus returns when there are no settings, pays nothing and saves nothing.
void BubbleBonusController::GiveReward(const BubbleBonus::BonusInside& bonus) {
    if (!bonus.bonusData) return;
    switch (bonus.bonusData->bonusType) {
        case Type::Money:
            PlayerStorage::AddMoney(static_cast<float>(bonus.bonusData->value));
            break;
        case Type::Tickets:
            PlayerStorage::AddTickets(bonus.bonusData->value);
            break;
        case Type::Content:
            // Both steps are needed: the settings count a key as owned only when it is unlocked
            // and obtained.
            UnlockContentManager::UnlockContent({bonus.contentKey});
            UnlockContentManager::ObtainContent({bonus.contentKey});
            break;
    }
    PlayerStorage::SaveDataOnPoints();
}

BubbleBonus::BonusInside BubbleBonusController::GetContentInsideBubbleBonus() {
    // One entry shared by all calls: the returned bonusData points to it, so a result holds only
    // until the next call.
    static BubbleBonusesData::Bonus single;
    BubbleBonusesData* data = BubbleBonusesData::Instance();
    BubbleBonus::BonusInside inside;
    if (!data) return inside;
    single = {};
    single.bonusType = data->GetRandomSingleBonusType();
    // GetNextContent throws when no key is left open, so it is asked only after
    // IsExistsClosedContent.
    if (single.bonusType == Type::Content)
        single.contentKey = data->IsExistsClosedContent() ? data->GetNextContent() : ContentKey::None;
    else if (single.bonusType == Type::Tickets)
        single.value = data->GetRandomTicketsAmount(), single.contentKey = ContentKey::Ticket;
    else if (single.bonusType == Type::Money)
        single.value = data->GetRandomMoneyAmount(), single.contentKey = ContentKey::Money;
    inside.isRewarded = single.bonusType != Type::Money;
    inside.contentKey = single.contentKey;
    inside.visual = VisualOf(single.contentKey);
    inside.bonusData = &single;
    return inside;
}

// ---- The offer ----

void BubbleBonusUIController::ShowOfferScreen(BubbleBonus& bubble, std::function<void()> rewarded,
                                              std::function<void()> notRewarded) {
    rewardedAction = std::move(rewarded);
    notRewardedAction = std::move(notRewarded);
    bubbleBonus = &bubble;
    if (engine::GameObject* s = screen.get()) s->SetActive(true);
    if (engine::GameObject* p = offerPanel.get()) p->SetActive(true);
    // The life must stop, or it could run out and hide the bubble while the player is still
    // deciding.
    bubble.StopBubbleLife();
    if (engine::GameObject* parent = parentForBubble.get()) {
        // Scale and position are reset after the move, when they count relative to the new parent;
        // otherwise values from the flight would shift the bubble off the holder.
        bubble.transform().SetParent(&parent->transform(), false);
        bubble.transform().SetLocalScale(engine::vec3(1.0f));
        bubble.transform().SetLocalPosition(engine::vec3(0.0f));
        if (auto* rect = bubble.GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
    if (engine::ui::Text* t = headerText.get()) t->SetText("POP BUBBLE\nAND GET A BONUS!");
    // Drops the handlers of an earlier offer; otherwise one press could run its action twice.
    buttons_.Clear();
    if (engine::ui::Button* b = rewardedVideoGetButton.get())
        buttons_.Add(b->onClick.Subscribe([this] { RewardedVideoButtonClick(); }));
    if (engine::ui::Button* b = refuseButton.get()) buttons_.Add(b->onClick.Subscribe([this] { RefuseButtonClick(); }));
    if (engine::ui::Button* b = claimButton.get()) buttons_.Add(b->onClick.Subscribe([this] { ClaimButtonClick(); }));
}

void BubbleBonusUIController::RewardedVideoButtonClick() {
    Hub::PlaySFXUiclick.Fire();
    ApplovinManager* ads = ApplovinManager::Instance();
    if (!ads || !ads->IsRewardedVideoReady()) return;
    // The ad's callback may come after the screen is gone, hence the checked reference. It only
    // opens the reward panel; the payout waits for the claim button.
    engine::Ref<BubbleBonusUIController> self(this);
    ads->ShowRewardedAd([self] { if (self) self->ShowRewardScreen(); }, nullptr, GAManager::RVAnalyticsType::bubble_bonus,
                        GAManager::RVAnalyticsContentType::None);
}

void BubbleBonusUIController::ShowRewardScreen() {
    HideOfferScreen();
    std::string name;
    if (BubbleBonus* bubble = bubbleBonus.get()) {
        const ContentKeysData* keys = ResourceAsset<ContentKeysData>(ContentKeysData::ResourcePath).Value();
        const DataRelatedToContentKey* entry = keys ? keys->GetData(bubble->BonusInsideBubble().contentKey) : nullptr;
        name = entry ? entry->name : ContentKeyName(bubble->BonusInsideBubble().contentKey);
        bubble->PopBubble(false);
    }
    std::string header = "YOU GOT\n";
    header += name;
    header += '!';
    if (engine::ui::Text* t = rewardHeaderText.get()) t->SetText(header);
    if (engine::GameObject* s = screen.get()) s->SetActive(true);
    if (engine::GameObject* p = rewardPanel.get()) p->SetActive(true);
}

void BubbleBonusUIController::HideOfferScreen() {
    if (engine::GameObject* p = offerPanel.get()) p->SetActive(false);
}

void BubbleBonusUIController::HideRewardScreen() {
    if (engine::GameObject* p = rewardPanel.get()) p->SetActive(false);
}

void BubbleBonusUIController::ClaimButtonClick() {
    // Runs before ResetUI, which clears the function.
    if (rewardedAction) rewardedAction();
    ResetUI();
}

void BubbleBonusUIController::RefuseButtonClick() {
    // Must come first: the function needs the bubble that ResetUI destroys.
    if (notRewardedAction) notRewardedAction();
    ResetUI();
}

// Can be called in any state, as each reference is checked: BuildScreens does so before there is a
// bubble. The bubble is destroyed before its reference is cleared, since that reference is the way
// to it.
void BubbleBonusUIController::ResetUI() {
    if (BubbleBonus* b = bubbleBonus.get()) engine::Destroy(&b->gameObject());
    bubbleBonus = {};
    rewardedAction = nullptr;
    notRewardedAction = nullptr;
    buttons_.Clear();
    if (engine::GameObject* s = screen.get()) s->SetActive(false);
    if (engine::GameObject* p = offerPanel.get()) p->SetActive(false);
    if (engine::GameObject* p = rewardPanel.get()) p->SetActive(false);
}

}  // namespace tw
