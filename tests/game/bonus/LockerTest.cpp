// The lock on the missions' reward stickers on the sticker station's tray: a reward not yet
// won is greyed, wears a padlock and cannot be dragged; once its mission is claimed it is an
// ordinary sticker. Played by pointer on a level with the real UI hub and missions screen.
#include <gtest/gtest.h>

#include "engine/platform/AppHost.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/bonus/DailyMission.h"
#include "game/bonus/DailyMissionBuilder.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/bonus/Locker.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "tests/game/workshop/StationFlowFixture.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;
using K = ContentKey;

namespace {

// The first goal's second level gives this sticker.
constexpr K kReward = K::Sticker_30;

class LockerTest : public test::StationFlowFixture {
protected:
    static void TearDownTestSuite() { host_.reset(); }
    void BeforeHubWakes() override { DailyMissionBuilder::BuildScreen(*ui); }

    // The tray holds `owned` (the player's) and `unlocked` (offered, as the day's progress
    // unlocks them), nothing else.
    ToyStickerer* Start(const std::vector<K>& owned, const std::vector<K>& unlocked) {
        PlayerStorage::SetCurrentLevelIndex(6);
        TrayHoldsOnly("Sticker", owned);
        UnlockContentManager::UnlockContent(unlocked);
        station = StartAt<ToyStickerer>({"ToyStickerer"});
        t->Seconds(0.3);
        return station;
    }
    StickerHandler* Sticker(K key) const {
        for (auto& s : station->contentHolder->stickersTop)
            if (s && s->GetContentKey() == key) return s.get();
        ADD_FAILURE() << "no " << ContentKeyName(key) << " on the tray";
        return nullptr;
    }
    static Locker* LockOf(StickerHandler& sticker) {
        engine::Transform* lock = sticker.transform().Find("Locker");
        return lock ? lock->gameObject().GetComponent<Locker>() : nullptr;
    }
    static bool Tinted(StickerHandler& sticker) {
        const engine::Color grey = UnlockContentSettings::asset.Value()->LockedRewardedColor;
        engine::render::Renderer* face = sticker.stickerMeshRender.get();
        const engine::render::MaterialPropertyBlock* block = face ? face->propertyBlock() : nullptr;
        return block && block->GetColor("_Color") == grey;
    }
    // Drags the sticker from the tray up over the toy's belly and lets go.
    void DragOntoToy(StickerHandler& sticker) {
        Drag(InView(sticker), ToyOnScreen() + engine::vec2(0.0f, -100.0f), 0.5);
        t->Seconds(0.3);
    }
    // Software GL is slow to start: the host opens for the first picture only.
    void Shot(const std::string& name) {
        if (!host_ && hostError_.empty()) host_ = test::OpenOffscreenHost(hostError_);
        if (!host_) return;  // no GL context: the flow is checked without the picture
        host_->Attach(t->engine());
        t->Frames(1);
        test::WriteScreenshot(t->engine(), "TW_BONUS_SCREENSHOTS", name);
        host_->Detach();
    }
    void TapObject(const engine::GameObject& go) {
        Tap(go.GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
        t->Frames(1);
    }

    ToyStickerer* station = nullptr;
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string hostError_;
};

struct LockCase {
    const char* name;
    K key;
    bool owned;
    bool lockKept, padlockShown, tinted, draggable;
};

class LockerCaseTest : public LockerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockerCaseTest, TheLockLooksAtTheStickerItSitsOn) {
    const LockCase& c = GetParam();
    ASSERT_NE(Start(c.owned ? std::vector<K>{c.key} : std::vector<K>{}, c.owned ? std::vector<K>{} : std::vector<K>{c.key}),
              nullptr);
    StickerHandler* sticker = Sticker(c.key);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(PlayerStorage::IsContentObtained(c.key), c.owned);
    Locker* lock = LockOf(*sticker);
    ASSERT_EQ(lock != nullptr, c.lockKept);
    if (lock) {
        ASSERT_NE(lock->ImageLocker.get(), nullptr);
        EXPECT_EQ(lock->ImageLocker->activeInHierarchy(), c.padlockShown);
    }
    EXPECT_EQ(Tinted(*sticker), c.tinted);
    EXPECT_EQ(sticker->dragCollider->enabled(), c.draggable);
}

INSTANTIATE_TEST_SUITE_P(
    Stickers, LockerCaseTest,
    ::testing::Values(LockCase{"NotAMissionRewardLosesItsLock", K::Sticker_2, true, false, false, false, true},
                      LockCase{"AWonRewardIsAPlainSticker", kReward, true, true, false, false, true},
                      LockCase{"ARewardNotYetWonIsLocked", kReward, false, true, true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LockerTest, TheDaysUnlockOffersTheRewardWithoutGivingIt) {
    UnlockContentManager::UnlockContent({kReward, K::Sticker_4});
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(kReward));
    EXPECT_FALSE(PlayerStorage::IsContentObtained(kReward)) << "had only from its mission";
    EXPECT_TRUE(PlayerStorage::IsContentObtained(K::Sticker_4)) << "a free sticker is the player's at once";
}

TEST_F(LockerTest, ALockedRewardCannotBeDraggedUntilItsMissionIsClaimed) {
    PlayerStorage::SetCurrentLevelMissionCreateToy(1);  // the sticker level
    PlayerStorage::SetProgressMissionCreateToy(5);
    ASSERT_NE(Start({K::Sticker_1}, {kReward}), nullptr);
    StickerHandler* locked = Sticker(kReward);
    ASSERT_NE(locked, nullptr);
    // The usable sticker takes the first place on the tray, the locked reward the last.
    ASSERT_EQ(station->contentHolder->stickersTop.size(), 2u);
    EXPECT_EQ(station->contentHolder->stickersTop.front().get(), Sticker(K::Sticker_1));
    EXPECT_EQ(station->contentHolder->stickersTop.back().get(), locked);
    Shot("locker.png");
    DragOntoToy(*locked);
    EXPECT_EQ(station->allStickers, 0) << "the locked sticker stays on the tray";
    EXPECT_TRUE(station->appliedStickers.empty());
    StickerHandler* free = Sticker(K::Sticker_1);
    ASSERT_NE(free, nullptr);
    DragOntoToy(*free);
    EXPECT_EQ(station->allStickers, 1) << "the same gesture sticks a free one";

    // Between levels: the missions screen from the shop panel, the sticker claimed and taken.
    ui->ShowShopPanel();
    t->Seconds(0.5);
    TapObject(ui->goToDailyMissionScreen->gameObject());
    DailyMissionManager* missions = DailyMissionManager::Instance();
    ASSERT_TRUE(missions && missions->gameObject().activeInHierarchy());
    DailyMission* row = nullptr;
    for (auto& r : missions->listDailyMissions)
        if (r && r->CurrentDailyMissionData()->SaveId() == DailyMissionData::Save::CreateToy) row = r.get();
    ASSERT_NE(row, nullptr);
    TapObject(row->buttonClaim->gameObject());
    ASSERT_TRUE(RunUntil([&] { return missions->buttonGetReward->gameObject().activeInHierarchy(); }, 3.0));
    TapObject(missions->buttonGetReward->gameObject());
    t->Seconds(1.5);
    TapObject(ui->closeDailyMissionScreen->gameObject());
    EXPECT_TRUE(PlayerStorage::IsContentObtained(kReward));

    // The next level's tray: the reward is the player's sticker.
    station = StartAt<ToyStickerer>({"ToyStickerer"});
    ASSERT_NE(station, nullptr);
    t->Seconds(0.3);
    StickerHandler* won = Sticker(kReward);
    ASSERT_NE(won, nullptr);
    EXPECT_FALSE(Tinted(*won));
    DragOntoToy(*won);
    EXPECT_EQ(station->allStickers, 1);
    ASSERT_EQ(station->appliedStickers.size(), 1u);
    EXPECT_EQ(station->appliedStickers[0], kReward);
}

}  // namespace
