/*
 * Fills a mission card and plays out the claim of its reward. Init sets texts, progress and
 * buttons, and for a sticker it also builds the flying object and unlocks the content for show. A
 * claim blocks further claims through the manager, then MissionDone shrinks the card and, if there
 * is a sticker, MoveRevard carries it to the manager's end point and marks it as obtained. Closing
 * the screen without a claim runs TakeReward, which takes the temporary unlock back.
 */
#include "game/bonus/DailyMission.h"

#include "engine/ui/RectTransform.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/framework/Hub.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"

namespace tw {

namespace ui = engine::ui;

namespace {
// "x" and the amount in plain digits (x500).
std::string RewardText(int value) {
    std::string text(1, 'x');
    text += std::to_string(value);
    return text;
}
}  // namespace

void DailyMission::Awake() {
    subscriptions_.Add(Hub::CloseDailyMissionScreen.Subscribe([this] { TakeReward(); }));
    if (ui::Button* b = buttonClaim.get()) subscriptions_.Add(b->onClick.Subscribe([this] { OnClickClaimButton(); }));
    if (ui::Button* b = buttonGo.get()) subscriptions_.Add(b->onClick.Subscribe([this] { OnClickGoButton(); }));
}

// The handlers capture this, so they have to be dropped before the card is gone.
void DailyMission::OnDestroy() { subscriptions_.Clear(); }

void DailyMission::Init(const DailyMissionData& dailyMissionData, int currentLevelMission, int progressMission) {
    // Only the address is kept, so the data has to outlive the card's use of it.
    currentDailyMissionData_ = &dailyMissionData;
    const auto& levels = dailyMissionData.ListMissionSettings();
    // An index outside the levels returns before any visual is touched, so the card keeps its
    // former look.
    if (currentLevelMission < 0 || currentLevelMission >= static_cast<int>(levels.size())) return;
    const ParametersMissionLevel& level = levels[static_cast<size_t>(currentLevelMission)];
    isTakeReward = false;
    // MissionDone leaves the scale at 0, so a reused card has to be brought back to full size.
    gameObject().transform().SetLocalScale(engine::vec3(1.0f));
    if (ui::Text* t = textNameMission.get()) t->SetText(dailyMissionData.NameDailyMission());
    // Both are hidden first, so a sticker that cannot be built leaves nothing of an earlier reward
    // on show.
    if (ui::Image* i = imageReward.get()) i->gameObject().SetActive(false);
    if (ui::Text* t = textReward.get()) t->gameObject().SetActive(false);
    if (level.rewardWariant == ParametersMissionLevel::RewardWariant::Money) {
        if (ui::Image* i = imageReward.get()) {
            i->SetSprite(moneySprite);
            i->gameObject().SetActive(true);
        }
        if (ui::Text* t = textReward.get()) {
            t->SetText(RewardText(level.rewardValue));
            t->gameObject().SetActive(true);
        }
    } else {
        const ContentKey key = level.contentKey;
        // Repeated calls with the same key keep the existing sticker; it is rebuilt only when it
        // is gone or the key differs.
        if (!reward || shownSticker_ != key) {
            const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
            const StorageSettings::StickerTemplate* sticker = storage ? storage->FindSticker(key) : nullptr;
            if (engine::GameObject* old = reward.get()) engine::Destroy(old);
            reward = {};
            if (sticker && rewardSpawnPoint) {
                engine::GameObject* go = ui::RectTransform::CreateUIObject("StickerReward", &rewardSpawnPoint->transform());
                go->GetComponent<ui::RectTransform>()->SetSizeDelta({120, 120});
                auto* image = go->AddComponent<ui::Image>();
                image->raycastTarget = false;
                image->SetSprite(ui::Sprite::Create(ItemModelBuilder::StickerTexture(sticker->look)));
                // Invisible at scale 0 for now: the card shows the same sprite in imageReward, and
                // this object grows in MoveRevard.
                go->transform().SetLocalScale(engine::vec3(0.0f));
                reward = go;
                if (ui::Image* i = imageReward.get()) i->SetSprite(image->sprite());
            }
            shownSticker_ = key;
            stickerObtained_ = false;
        }
        if (reward) {
            if (ui::Image* i = imageReward.get()) i->gameObject().SetActive(true);
            if (ui::Text* t = textReward.get()) {
                t->SetText(level.rewardValue > 0 ? RewardText(level.rewardValue) : std::string());
                t->gameObject().SetActive(level.rewardValue > 0);
            }
            // On show only, not owned: the sticker waits on the trays behind its lock.
            if (!PlayerStorage::IsContentUnlocked(key)) {
                PlayerStorage::UnlockContent({key});
                // Remembers that the unlock was made here, so TakeReward does not lock content
                // that was open before.
                unlockedForShow_ = true;
            }
        }
    }
    // A necessary value of 0 counts as 1, which avoids a division by zero in the bar. With target
    // 5 and progress 7, shown is 5, the bar is full and the claim is open.
    const int target = std::max(1, level.necessaryValue);
    const int shown = std::min(progressMission, target);
    if (ui::Text* t = textNecessaryValueMission.get()) t->SetText(std::to_string(target));
    if (ui::Text* t = textCurrentProgressMission.get()) t->SetText(std::to_string(shown));
    if (ui::Image* bar = imageProgressBar.get()) bar->SetFillAmount(static_cast<float>(shown) / static_cast<float>(target));
    const bool complete = shown == target;
    if (ui::Button* b = buttonClaim.get()) {
        b->SetInteractable(complete);
        b->gameObject().SetActive(complete);
    }
    if (ui::Button* b = disabledClaimButton.get()) b->gameObject().SetActive(!complete);
    if (ui::Button* b = buttonGo.get())
        b->gameObject().SetActive(dailyMissionData.SaveId() == DailyMissionData::Save::UpgradeInterior && !complete);
}

void DailyMission::OnClickClaimButton() {
    DailyMissionManager* manager = DailyMissionManager::Instance();
    if (!manager || !manager->canClick || !currentDailyMissionData_ || isTakeReward) return;
    // Held by the manager and tested by each card, so a second claim has to wait until MissionDone
    // has shrunk this one.
    manager->canClick = false;
    manager->completedMission = this;
    currentDailyMissionData_->OnClickClaimButton();
    if (ui::Button* b = buttonClaim.get()) b->SetInteractable(false);
    // From here on TakeReward does nothing, so closing the screen during the animation leaves the
    // sticker unlocked.
    isTakeReward = true;
    StartRoutine(MissionDone());
    DailyMissionManager::SaveCompletedDailyMissionID(currentDailyMissionData_->SaveId());
    Hub::PlaySFXUiclick.Fire();
}

void DailyMission::OnClickGoButton() {
    Hub::PlaySFXUiclick.Fire();
    if (currentDailyMissionData_) currentDailyMissionData_->OnClickGoButton();
}

engine::Routine DailyMission::MissionDone() {
    for (int i = 9; i >= 0; --i) {
        transform().SetLocalScale(engine::vec3(i / 10.0f));
        co_await engine::Seconds(0.01f);
    }
    DailyMissionManager* manager = DailyMissionManager::Instance();
    if (manager) manager->canClick = true;
    if (reward) {
        // MoveRevard runs on this card, so the card stays active until that routine switches it
        // off; BackAnimationOn runs on the manager and is not tied to the card.
        StartRoutine(MoveRevard());
        if (manager) manager->StartRoutine(manager->BackAnimationOn());
    } else {
        gameObject().SetActive(false);
    }
}

engine::Routine DailyMission::MoveRevard() {
    DailyMissionManager* manager = DailyMissionManager::Instance();
    engine::GameObject* sticker = reward.get();
    engine::GameObject* end = manager ? manager->RewardEndMovePoint().get() : nullptr;
    if (sticker && end) {
        // The world position is kept, so the sticker does not jump. Its anchored position is then
        // the offset from its new anchor, which the loop brings to 0.
        sticker->transform().SetParent(&end->transform(), true);
        // Won for good now, whatever its price on the trays.
        UnlockContentManager::ObtainContent({shownSticker_});
        stickerObtained_ = true;
        auto* rect = sticker->GetComponent<ui::RectTransform>();
        const engine::vec2 from = rect ? rect->anchoredPosition() : engine::vec2(0.0f);
        for (int i = 1; i <= 10; ++i) {
            // At i = 5 half the offset is left and the scale is 1.5; the last step ends at offset
            // 0 and scale 3.
            const float k = i / 10.0f;
            if (rect) rect->SetAnchoredPosition(from * (1.0f - k));
            sticker->transform().SetLocalScale(engine::vec3(3.0f * k));
            co_await engine::Seconds(0.01f);
        }
    }
    // Outside the sticker branch, so the button appears even when there was nothing to move.
    if (manager)
        if (ui::Button* b = manager->ButtonGetReward().get()) b->gameObject().SetActive(true);
    gameObject().SetActive(false);
}

engine::Routine DailyMission::GetReward() {
    engine::Ref<engine::GameObject> sticker = reward;
    for (int i = 9; i >= 0; --i) {
        // Starts at 2.7 and so carries on from the scale of 3 that MoveRevard ends with. The Ref
        // is read again after each wait, as the sticker may be gone by then.
        if (engine::GameObject* s = sticker.get()) s->transform().SetLocalScale(engine::vec3(0.3f * i));
        co_await engine::Seconds(0.01f);
    }
    co_await engine::Seconds(1.0f);
    if (engine::GameObject* s = sticker.get()) engine::Destroy(s);
}

void DailyMission::TakeReward() {
    if (!reward || isTakeReward || !unlockedForShow_) return;
    // Content obtained in another way while it was on show stays unlocked.
    if (stickerObtained_ || PlayerStorage::IsContentObtained(shownSticker_)) return;
    PlayerStorage::RemoveUnlockContent({shownSticker_});
    unlockedForShow_ = false;
}

}  // namespace tw
