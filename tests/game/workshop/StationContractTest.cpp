/*
 * Checks the steps that workshop stations share: arming and releasing the lever and the drag,
 * reacting to newly obtained content, scoring, glows, tutorial steps and the tray rules. Some
 * tests play a level through the fixture and wait with RunUntil until a station has armed its
 * lever; others add a spot by hand and call its steps directly. What a step may touch depends on
 * the context given to the spot, so the same steps are run once with a nearly empty context and
 * once with the level's. The lever belongs to the UI and outlives stations, which is why its
 * handler count shows whether a station has let go.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/UnlockContentSettings.h"
#include "game/ui/Tutorial.h"
#include "game/workshop/DragController.h"
#include "game/workshop/ObjectHolderDragger.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/TableGlows.h"
#include "game/workshop/stations/ToyChooser/AccuracyToyChooseData.h"
#include "tests/game/workshop/WorkshopFixture.h"

using namespace tw;
using tw::test::StubSpot;

namespace {

// The shared steps, opened up for the tests.
class OpenSpot : public StubSpot {
public:
    using InteractionSpot::ArmDrag;
    using InteractionSpot::ArmLever;
    using InteractionSpot::GetBonusReward;
    using InteractionSpot::ReleaseDrag;
    using InteractionSpot::RightGlow;
    using InteractionSpot::ScoreAndReact;
    using InteractionSpot::ShowTutorialStep;
    using InteractionSpot::ToyFaceFront;
    using InteractionSpot::UpdateVibrationPulse;
};

// A station that adds its own enable- and disable-time work, noting the order of calls.
class HookedSpot : public StubSpot {
public:
    // Compared as a whole list, so an extra or a missing call fails just as a swapped one does.
    std::vector<std::string> calls;
    void RefreshContent() override { calls.push_back("refresh"); }

protected:
    void OnSpotEnabled() override { calls.push_back("enabled"); }
    void OnSpotDisabled() override { calls.push_back("disabled"); }
};

class StationContractTest : public tw::test::WorkshopFixture {
protected:
    // The order type is set before the level starts. A failed ASSERT leaves only this helper, not
    // the test that called it, and it keeps Station(0) from being reached without a controller.
    void StartLevel() {
        manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
        game->LevelStarted(false);
        ASSERT_NE(Controller(), nullptr);
        Station(0)->placesToy = true;
    }
};

TEST_F(StationContractTest, LeverHandlersAreReleasedWhenTheStationCompletes) {
    // The fixture's own stub comes first, so one name here gives two stations, at indices 0 and 1.
    SetNewToyStations({"StubSpot"});
    StartLevel();
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u);
    lever->Press();  // before the station armed its lever: nothing happens
    // Time passes after the early press so that a press remembered for later would show up as a
    // completed station.
    t->Seconds(1.0);
    EXPECT_TRUE(Station(0)->running);
    EXPECT_FALSE(Station(0)->completionFlag());
    ASSERT_TRUE(RunUntil([&] { return Station(0)->IsLeverArmed(); }));
    EXPECT_TRUE(ui->IsNextStageButtonShown());
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 1u);
    lever->Press();
    EXPECT_FALSE(ui->IsNextStageButtonShown()) << "the press hides the button";
    // Completion is not immediate: the station runs on for a while after the press, so the handler
    // count is read only once it has stopped.
    ASSERT_TRUE(RunUntil([&] { return !Station(0)->running; }));
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u);
    EXPECT_FALSE(Station(0)->IsLeverArmed());

    // The next station arms afresh; the finished one no longer hears the lever.
    ASSERT_TRUE(PressLeverAt(1));
    // Each finished station adds its stage data, so a size of 2 means that both stations are
    // through.
    ASSERT_TRUE(RunUntil([&] { return manager->accuracyToyStagesData.size() == 2u; }));
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u);
}

TEST_F(StationContractTest, LeverHandlersAreReleasedWhenTheStationIsDestroyed) {
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Station(0) && Station(0)->IsLeverArmed(); }));
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 1u);
    // Starting another level removes the running one while its station is still armed, so the
    // release cannot come from the normal completion path.
    game->CurrentLevelStarted(game->shopLevel);  // the level goes mid-station
    t->Frames(1);
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u) << "the lever outlives the level";
    // A handler left behind would now call into a destroyed station; with none registered the
    // press does nothing.
    lever->Press();
    t->Frames(2);
}

TEST_F(StationContractTest, ArmingAgainReplacesTheHandler) {
    engine::GameObject* go = engine::GameObject::Create("Spot");
    auto* spot = go->AddComponent<OpenSpot>();
    // A context without a level still reaches the UI's lever, as the handler count below shows.
    spot->SetContext(StationContext::ForLevel(nullptr));
    // The flag runs true, false, true, false, true, so the button state checked below is the one
    // left by a last call with true. Five calls without replacement would leave five handlers.
    for (int i = 0; i < 5; ++i) spot->ArmLever(i % 2 == 0);
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 1u);
    EXPECT_TRUE(ui->IsNextStageButtonShown());
    EXPECT_TRUE(ui->IsNextStageButtonAtDefault());
    lever->Press();
    EXPECT_TRUE(spot->completionFlag());
    // Destroyed at once rather than at the end of a frame, so the count can be checked without
    // running the engine.
    engine::DestroyImmediate(go);
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 0u);
}

TEST_F(StationContractTest, ObtainingAToyRefreshesTheTrayOfAnEnabledStation) {
    engine::GameObject* go = engine::GameObject::Create("Spot");
    auto* spot = go->AddComponent<OpenSpot>();
    EXPECT_EQ(spot->refreshCount, 1) << "enabling refreshes";
    // One toy key anywhere in the batch is enough, and the batch gives one refresh, not one per
    // key: the count goes from 1 to 2.
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Sticker_1, ContentKey::Toy_Lion});
    EXPECT_EQ(spot->refreshCount, 2);
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Sticker_1, ContentKey::Color_Glitter_1});
    EXPECT_EQ(spot->refreshCount, 2) << "other content is ignored";
    go->SetActive(false);
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Toy_Lion});
    EXPECT_EQ(spot->refreshCount, 2) << "a disabled station does not listen";
    // Enabling refreshes again, which is how a station catches up with toys obtained while it was
    // off.
    go->SetActive(true);
    EXPECT_EQ(spot->refreshCount, 3);
}

TEST_F(StationContractTest, StationWorkRunsAfterTheSharedEnableWorkAndBeforeItsDisableWork) {
    engine::GameObject* go = engine::GameObject::Create("Spot");
    auto* spot = go->AddComponent<HookedSpot>();
    // Adding the component to an active object enables it right away, so both calls are already
    // noted before any frame has run.
    EXPECT_EQ(spot->calls, (std::vector<std::string>{"refresh", "enabled"}));
    go->SetActive(false);
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Toy_Lion});
    go->SetActive(true);
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Toy_Lion});
    // The first toy arrives while the spot is disabled and adds nothing; the second arrives after
    // it is enabled again and adds the last "refresh".
    EXPECT_EQ(spot->calls,
              (std::vector<std::string>{"refresh", "enabled", "disabled", "refresh", "enabled", "refresh"}))
        << "the station's own hooks do not take the content listening away";
}

// Everything a station works with comes through its context: a context that holds its own
// lever, scorer and haptics and nothing else leaves the scene's objects alone.
TEST_F(StationContractTest, AStationWorksWithTheContextItIsHandedNotWithTheScene) {
    // A running level supplies an armed lever, a toy and glows, so the checks below that nothing
    // was touched have real objects to watch.
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Station(0)->IsLeverArmed(); }));
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    auto* ownLever = engine::GameObject::Create("OwnLever")->AddComponent<Lever>();
    int scored = 0, pulses = 0;
    StationContext context;
    context.lever = ownLever;
    // The fixed 7.0 is a mark: finding it in the result proves that the score came from this
    // scorer.
    context.scorer = [&](const ToyAccuracyStageData&) {
        ++scored;
        return ToyAccuracyStageResult{ToyAccuracyReactionType::Good, 7.0f};
    };
    context.haptics = [&] { ++pulses; };
    auto* spot = engine::GameObject::Create("Spot")->AddComponent<OpenSpot>();
    spot->SetContext(context);

    spot->ArmLever(true);
    EXPECT_EQ(ownLever->OnLevelPressed.HandlerCount(), 1u);
    EXPECT_EQ(lever->OnLevelPressed.HandlerCount(), 1u) << "only the running station listens to the UI's";
    // This press is heard by the level's own station and must leave the hand-made spot unfinished.
    lever->Press();
    EXPECT_FALSE(spot->completionFlag());
    ownLever->Press();
    EXPECT_TRUE(spot->completionFlag());

    const ToyAccuracyStageResult result = spot->ScoreAndReact(AccuracyToyChooseData{});
    EXPECT_EQ(scored, 1);
    EXPECT_EQ(result.money, 7.0f);
    // Vibration is switched on first so that the player's setting does not decide the pulse count.
    PlayerStorage::SetVibro(true);
    // Three calls a frame apart give a single pulse: the step spaces its pulses out and does not
    // fire on each call.
    for (int i = 0; i < 3; ++i) {
        spot->UpdateVibrationPulse(true);
        t->Frames(1);
    }
    EXPECT_EQ(pulses, 1);

    spot->RightGlow();
    EXPECT_FALSE(TableGlows::Instance()->canShowUI);
    spot->ShowTutorialStep("DragStickerOnToyTutorialStep", false);
    EXPECT_EQ(tutorial->lastRequestedStep, "");
    spot->ToyFaceFront();  // no level in the context: no toy to turn
    EXPECT_EQ(spot->context().toy(), nullptr);
    // The level does have a toy, so the null above comes from the context and not from an empty
    // scene.
    EXPECT_NE(Controller()->selectedToy.get(), nullptr);
}

TEST_F(StationContractTest, TrayPathAndTrayContent) {
    const auto path = InteractionSpot::TrayPathPoints(20.0f, 24.0f, 6.0f);
    ASSERT_EQ(path.size(), 3u);
    // Only the first point follows the arguments: 20 - 24 - 6 + 1 = -9. The other two are the
    // fixed end of the path.
    EXPECT_FLOAT_EQ(path[0].x, 20.0f - 24.0f - 6.0f + 1.0f);
    EXPECT_FLOAT_EQ(path[1].x, -1.05f);
    EXPECT_FLOAT_EQ(path[2].x, -1.0f);
    for (const auto& p : path) EXPECT_EQ(p.y + p.z, 0.0f);
    // Too few stickers to fill the tray: the path squeezes to its end.
    const auto few = InteractionSpot::StickerTrayPathPoints(24.0f, 24.0f, 0.5f);
    // The plain formula would give 24 - 24 - 0.5 + 1 = 0.5, to the right of the path's end at -1.
    // The three points are instead set 0.01 apart, which keeps their x values rising.
    EXPECT_FLOAT_EQ(few[0].x, -0.96f);
    EXPECT_FLOAT_EQ(few[1].x, -0.95f);
    EXPECT_FLOAT_EQ(few[2].x, -0.94f);
    const auto many = InteractionSpot::StickerTrayPathPoints(20.0f, 24.0f, 6.0f);
    // With the same numbers as the plain tray the sticker path starts at the same place, -9.
    EXPECT_FLOAT_EQ(many[0].x, path[0].x);

    PlayerStorage::UnlockContent({ContentKey::Sticker_2, ContentKey::Color_Glitter_1, ContentKey::Sticker_1});
    const auto stickers = InteractionSpot::TrayContentKeys("Sticker");
    const std::vector<ContentKey> unlocked = PlayerStorage::UnlockContentKeys();
    std::vector<ContentKey> expected;
    // The expected list is filtered from storage itself, so the test relies neither on the order
    // of the unlock call nor on what was unlocked before it.
    for (ContentKey k : unlocked)
        if (ContentKeyName(k).find("Sticker") != std::string::npos) expected.push_back(k);
    EXPECT_EQ(stickers, expected) << "in the stored order";
    EXPECT_NE(std::find(stickers.begin(), stickers.end(), ContentKey::Sticker_2), stickers.end());
    for (ContentKey k : InteractionSpot::TrayContentKeys("Color"))
        EXPECT_NE(ContentKeyName(k).find("Color"), std::string::npos);
}

TEST_F(StationContractTest, ItemKindOfAKeyInBothListsDependsOnTheStation) {
    using ItemType = ToyAccuracyStageData::ItemType;
    UnlockContentSettings* settings = UnlockContentSettings::asset.Mutable();  // this engine's copy
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->lockedPaidContentKeys.empty());
    const ContentKey paid = settings->lockedPaidContentKeys[0].key;
    const ContentKey video = settings->rewardedVideoTrayContentKeys[0];
    EXPECT_EQ(InteractionSpot::ItemTypePaidFirst(paid), ItemType::Paid);
    EXPECT_EQ(InteractionSpot::ItemTypeRewardedVideoFirst(video), ItemType::RewardedVideo);
    EXPECT_EQ(InteractionSpot::ItemTypePaidFirst(ContentKey::Sticker_1), ItemType::Default);
    // The key is now in both lists. The two functions differ in which list they ask first, so the
    // same key is Paid for one and RewardedVideo for the other.
    settings->rewardedVideoTrayContentKeys.push_back(paid);
    EXPECT_EQ(InteractionSpot::ItemTypePaidFirst(paid), ItemType::Paid);
    EXPECT_EQ(InteractionSpot::ItemTypeRewardedVideoFirst(paid), ItemType::RewardedVideo);
}

// The table-edge hints glow: bright at their own screen edge, fading out towards the table's
// middle and at both ends, with no hard border anywhere.
TEST_F(StationContractTest, TheTableGlowsFadeFromTheirScreenEdge) {
    StartLevel();
    TableGlows* glows = TableGlows::Instance();
    ASSERT_NE(glows, nullptr);
    struct Side {
        const char* name;
        engine::ui::Image* image;
        bool edgeOnRight;
    };
    for (const Side& side : {Side{"left", glows->leftGlow.get(), false}, Side{"right", glows->rightGlow.get(), true}}) {
        SCOPED_TRACE(side.name);
        ASSERT_NE(side.image, nullptr);
        const engine::ui::SpritePtr& sprite = side.image->sprite();
        ASSERT_TRUE(sprite && sprite->texture);
        const engine::Rect r = sprite->rect;
        // Alpha at (across, along) in 0..1, across measured from the screen edge inwards.
        auto alpha = [&](float across, float along) {
            // Mirrors the right-hand sprite so that across = 0 means the screen edge on both
            // sides: there u becomes 1, the last pixel column. Scaling by width - 1 keeps that
            // column inside the sprite.
            const float u = side.edgeOnRight ? 1.0f - across : across;
            return static_cast<int>(sprite->texture
                                        ->GetPixel(static_cast<int>(r.x + u * (r.width - 1)),
                                                   static_cast<int>(r.y + along * (r.height - 1)))
                                        .a);
        };
        EXPECT_GT(alpha(0.0f, 0.5f), 200) << "bright at the screen edge";
        EXPECT_LT(alpha(1.0f, 0.5f), 16) << "gone at the inner side";
        EXPECT_LT(alpha(0.0f, 0.0f), 16) << "faded at the bottom end";
        EXPECT_LT(alpha(0.0f, 1.0f), 16) << "faded at the top end";
        // Each sample is compared with the one 0.1 nearer the edge. Equal values pass, so the fade
        // may level out but never brighten again.
        for (float across = 0.1f; across <= 1.0f; across += 0.1f)
            EXPECT_LE(alpha(across, 0.5f), alpha(across - 0.1f, 0.5f)) << "fades steadily at " << across;
        const engine::Rect shown = side.image->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // The outer border is the left one for the left glow and x + width for the right; each may
        // miss its screen edge by one pixel.
        const float edge = side.edgeOnRight ? shown.x + shown.width : shown.x;
        EXPECT_NEAR(edge, side.edgeOnRight ? static_cast<float>(engine::Screen::width()) : 0.0f, 1.0f)
            << "the bright side sits on the screen edge";
    }
}

// The counterpart of the test with the nearly empty context: given the level's context, the same
// steps do reach the glows, the tutorial and the toy.
TEST_F(StationContractTest, SharedStepsReachTheirObjects) {
    StartLevel();
    ASSERT_TRUE(RunUntil([&] { return Station(0)->IsLeverArmed(); }));
    engine::GameObject* go = engine::GameObject::Create("Spot");
    auto* spot = go->AddComponent<OpenSpot>();
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    spot->SetContext(StationContext::ForLevel(Controller()));

    spot->RightGlow();
    TableGlows* glows = TableGlows::Instance();
    ASSERT_NE(glows, nullptr);
    EXPECT_TRUE(glows->canShowUI);
    // The glow comes up over time, so it is given 0.7 seconds before its alpha is read; the left
    // one must stay at zero.
    t->Seconds(0.7);
    EXPECT_GT(glows->rightGlow->alpha(), 0.9f);
    EXPECT_EQ(glows->leftGlow->alpha(), 0.0f);

    DragController* drag = DragController::Instance();
    ASSERT_NE(drag, nullptr);
    spot->ArmDrag(drag, {"Toy", "MaterialHolder"}, true, true);
    EXPECT_TRUE(drag->isDragging);
    EXPECT_TRUE(drag->isTrackingTap);
    EXPECT_EQ(drag->objectTags, (std::vector<std::string>{"Toy", "MaterialHolder"}));
    engine::GameObject* trayGo = engine::GameObject::Create("Tray");
    auto* tray = trayGo->AddComponent<ObjectHolderDragger>();
    // Releasing works on both ends: the tray can no longer be dragged and the controller stops
    // dragging.
    spot->ReleaseDrag(tray, drag);
    EXPECT_FALSE(tray->isCanDrag);
    EXPECT_FALSE(drag->isDragging);

    spot->ShowTutorialStep("DragStickerOnToyTutorialStep", false);
    EXPECT_EQ(tutorial->lastRequestedStep, "DragStickerOnToyTutorialStep");

    auto* bar = engine::GameObject::Create("Bar")->AddComponent<SpotBonusProgressBarBase>();
    bar->spotBonuses = {{0.3f, SpotBonus::BonusType::Money, 10},
                        {0.6f, SpotBonus::BonusType::Tickets, 2},
                        {0.9f, SpotBonus::BonusType::Likes, 50}};
    // A bonus counts as reached when the slider equals its threshold: 0.6 earns the bonuses at 0.3
    // and 0.6 but not the one at 0.9, hence two entries with Tickets second.
    bar->UpdateSliderValue(0.6f);
    spot->GetBonusReward(bar);
    ASSERT_EQ(manager->bonusForSpots.size(), 2u);
    EXPECT_EQ(manager->bonusForSpots[1].bonusType, SpotBonus::BonusType::Tickets);

    Toy* toy = Controller()->selectedToy.get();
    ASSERT_NE(toy, nullptr);
    // Starting from 30 degrees makes sure the step has a turn to make; after 0.4 seconds it must
    // have arrived at 180.
    toy->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    spot->ToyFaceFront();
    t->Seconds(0.4);
    EXPECT_NEAR(toy->transform().localEulerAngles().y, 180.0f, 0.01f);
}

}  // namespace
