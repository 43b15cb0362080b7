// The toy choice station's rules in the real workshop level, played by pointer: the record of a
// choice, where a material may land, what a swap or a send-back forgets, when the lever counts,
// a toy let go low, the station list of a toy of several parts, and the two props beside it
// (the hand spinner, the gift box).
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/framework/BoxAnimation.h"
#include "game/state/GameExtensions.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/Tutorial.h"
#include "game/workshop/DragController.h"
#include "game/workshop/GiftBoxChooser.h"
#include "game/workshop/LastTableAnimator.h"
#include "game/workshop/ManualToySpiner.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/WorkshopLayers.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "tests/game/workshop/ChooserPointer.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace tw::test {
namespace {

using engine::vec2;
using engine::vec3;
using Kind = ToyAccuracyStageData::ItemType;
using Order = CustomersOrder::OrderType;

class ToyChooserTest : public WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        WorkshopLevels::RegisterTemplates();
        SetNewToyStations({});
    }
    void TearDown() override {
        engine::Screen::SetSize(w_, h_);
        WorkshopFixture::TearDown();
    }

    // A new-toy level at a level index for an order; true once the chooser waits for the player.
    bool Start(int levelIndex, Order type, ContentKey toy = ContentKey::Toy_Brumple) {
        PlayerStorage::SetCurrentLevelIndex(levelIndex);
        manager->currentOrder.orderType = type;
        manager->currentOrder.toyKey = toy;
        game->LevelStarted(false);
        return RunUntil([&] {
            ToyChooser* c = Chooser();
            return c && c->objectHolderGroupDragger->isCanDrag && DragController::Instance()->isDragging;
        });
    }
    ToyChooser* Chooser() const {
        GameController* c = Controller();
        return c ? c->GetComponentInChildren<ToyChooser>() : nullptr;
    }
    ObjectHolderGroupDragger* Rack() const { return Chooser()->objectHolderGroupDragger.get(); }
    Toy* OnBelt() const { return Controller() ? Controller()->selectedToy.get() : nullptr; }
    // An auction rack after its preview, swiped so that its first owned toy hangs in the middle.
    bool ScrollToTheOwnedToys() {
        pointer().SwipeRack(*Rack(), 150.0f);
        const size_t first = static_cast<size_t>(Rack()->insertPosition);
        return RunUntil([&] { return std::abs(Rack()->objectHolderDistances[first] - Rack()->middleDist) < 1e-3f; });
    }
    // The n-th owned toy of an auction rack (they hang right after the offers).
    Toy* Owned(int n) const {
        return Rack()->createdToyes[static_cast<size_t>(Rack()->insertPosition + n)].get();
    }
    MaterialHolder* Swatch(ContentKey key) const {
        for (MaterialHolder* h : Chooser()->currentMaterialSystem->GetComponentsInChildren<MaterialHolder>())
            if (h->GetContentKey() == key) return h;
        return nullptr;
    }
    // Taps a toy (onto the belt, or off it) and waits until the station takes input again.
    bool TapToy(Toy& toy) {
        pointer().Tap(ChooserPointer::OnScreen(toy));
        t->Seconds(0.1);
        return RunUntil([&] { return DragController::Instance()->isDragging; });
    }
    bool DropSwatchOn(ContentKey key, const Toy& toy) {
        MaterialHolder* swatch = Swatch(key);
        if (!swatch) return false;
        pointer().Drag(ChooserPointer::OnScreen(*swatch), ChooserPointer::OnScreen(toy), 0.4);
        t->Seconds(1.5);
        return true;
    }
    const AccuracyToyChooseData* Record() const {
        return manager->accuracyToyStagesData.empty()
                   ? nullptr
                   : dynamic_cast<const AccuracyToyChooseData*>(manager->accuracyToyStagesData.front().get());
    }
    ChooserPointer pointer() { return ChooserPointer{*t}; }

    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
};

// The kinds the record names: the toy's and the material's, Default without a material.
TEST_F(ToyChooserTest, TheRecordNamesTheKindsOfTheToyAndOfItsMaterial) {
    auto firstOf = [](bool toys, auto test) {
        for (int raw = 0; raw < 2000; ++raw) {
            const auto key = static_cast<ContentKey>(raw);
            if (IsNamedContentKey(key) && (toys ? GameExtensions::IsToy(key) : GameExtensions::IsTexture(key)) &&
                test(key))
                return key;
        }
        return ContentKey::None;
    };
    auto plain = [](ContentKey k) { return !GameExtensions::IsPaidContent(k) && !GameExtensions::IsRewardedVideoContent(k); };
    auto paid = [](ContentKey k) { return GameExtensions::IsPaidContent(k) && !GameExtensions::IsRewardedVideoContent(k); };
    auto video = [](ContentKey k) { return GameExtensions::IsRewardedVideoContent(k); };
    struct Case {
        const char* name;
        ContentKey toy;
        std::optional<ContentKey> material;
        Kind toyType, materialType;
    };
    const Case cases[] = {
        {"plain toy, no material", firstOf(true, plain), std::nullopt, Kind::Default, Kind::Default},
        {"paid toy, plain material", firstOf(true, paid), firstOf(false, plain), Kind::Paid, Kind::Default},
        {"video toy, paid material", firstOf(true, video), firstOf(false, paid), Kind::RewardedVideo, Kind::Paid},
        {"plain toy, video material", firstOf(true, plain), firstOf(false, video), Kind::Default, Kind::RewardedVideo},
    };
    for (const Case& c : cases) {
        if (c.toy == ContentKey::None || (c.material && *c.material == ContentKey::None)) {
            ADD_FAILURE() << c.name << ": the catalogue has no such content";
            continue;
        }
        const AccuracyToyChooseData r = ToyChooser::ChooseRecord(c.toy, c.material);
        EXPECT_EQ(r.toyType, c.toyType) << c.name;
        EXPECT_EQ(r.materialType, c.materialType) << c.name;
    }
}

// A swatch only dresses the toy on the belt: over a rack toy, or tapped with the belt empty,
// it changes nothing and the record names no material.
TEST_F(ToyChooserTest, AMaterialLandsOnlyOnTheToyOnTheBelt) {
    ASSERT_TRUE(Start(5, Order::AuctionInvite));
    ASSERT_TRUE(ScrollToTheOwnedToys());
    Toy* a = Owned(0);
    Toy* b = Owned(1);
    const ContentKey plain = Chooser()->defaultMaterialHolder->GetContentKey();
    MaterialHolder* swatch = Swatch(ContentKey::Texture_Fabric_1_Toy);
    ASSERT_NE(swatch, nullptr);
    const vec3 home = swatch->transform().localPosition();

    // A swatch tapped before any toy is on the belt.
    pointer().Tap(ChooserPointer::OnScreen(*swatch));
    t->Seconds(1.0);
    EXPECT_EQ(Chooser()->selectedMaterial.get(), nullptr);

    ASSERT_TRUE(TapToy(*a));
    ASSERT_EQ(OnBelt(), a);
    // Up past the left of the belt's toy, across above it and onto a toy still on the rack.
    const vec2 start = ChooserPointer::OnScreen(*swatch), target = ChooserPointer::OnScreen(*b);
    const vec2 left(40.0f, target.y);
    t->Pointer().Press(start);
    for (int i = 1; i <= 8; ++i) t->Pointer().MoveTo(glm::mix(start, left, static_cast<float>(i) / 8.0f));
    for (int i = 1; i <= 8; ++i) t->Pointer().MoveTo(glm::mix(left, target, static_cast<float>(i) / 8.0f));
    t->Pointer().Wait(3).Release();
    t->PlayInput();
    EXPECT_EQ(DragController::Instance()->lastSelectedObject.get(), &swatch->gameObject());
    t->Seconds(1.5);
    EXPECT_EQ(b->materialKey, plain);
    EXPECT_EQ(a->materialKey, plain);
    EXPECT_FALSE(a->isMaterialAdded);
    EXPECT_EQ(Chooser()->selectedMaterial.get(), nullptr);
    EXPECT_NEAR(glm::distance(swatch->transform().localPosition(), home), 0.0f, 1e-3f) << "it went home";

    lever->Press();
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_EQ(Record()->materialType, Kind::Default);
}

// Taking the toy off the belt, or swapping it, takes its material with it: the toy wears the
// default again and the record never names a material the chosen toy does not wear.
TEST_F(ToyChooserTest, ASwapOrASendBackForgetsTheMaterial) {
    ASSERT_TRUE(Start(5, Order::AuctionInvite));
    ASSERT_TRUE(ScrollToTheOwnedToys());
    Toy* a = Owned(0);
    Toy* b = Owned(1);
    const ContentKey plain = Chooser()->defaultMaterialHolder->GetContentKey();
    ASSERT_TRUE(TapToy(*a));
    ASSERT_TRUE(DropSwatchOn(ContentKey::Texture_Fabric_1_Toy, *a));
    ASSERT_EQ(a->materialKey, ContentKey::Texture_Fabric_1_Toy);
    ASSERT_NE(Chooser()->selectedMaterial.get(), nullptr);

    ASSERT_TRUE(TapToy(*b)) << "swap";
    EXPECT_EQ(OnBelt(), b);
    EXPECT_EQ(a->materialKey, plain) << "back on the rack in the default";
    EXPECT_FALSE(a->isMaterialAdded);
    EXPECT_EQ(Chooser()->selectedMaterial.get(), nullptr);

    ASSERT_TRUE(DropSwatchOn(ContentKey::Texture_Fabric_1_Toy, *b));
    ASSERT_TRUE(TapToy(*b)) << "send back";
    EXPECT_EQ(OnBelt(), nullptr);
    EXPECT_FALSE(ui->IsNextStageButtonShown()) << "no lever with the belt empty";
    EXPECT_EQ(Chooser()->selectedMaterial.get(), nullptr);

    ASSERT_TRUE(TapToy(*b));
    lever->Press();
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_EQ(Record()->materialType, Kind::Default);
    EXPECT_EQ(b->materialKey, plain);
}

// A toy obtained while it lies on the belt (won elsewhere mid-level) stays the level's toy: the
// rack rebuilds only copies still on their hangers.
TEST_F(ToyChooserTest, ObtainingTheToyOnTheBeltKeepsIt) {
    ASSERT_FALSE(PlayerStorage::IsContentObtained(ContentKey::Toy_Lion));
    ASSERT_TRUE(Start(2, Order::ToyOrder, ContentKey::Toy_Lion));
    engine::Ref<Toy> toy = Rack()->createdToyes[0];
    ASSERT_TRUE(TapToy(*toy));
    ASSERT_EQ(OnBelt(), toy.get());
    UnlockContentManager::ObtainContent({ContentKey::Toy_Lion});
    t->Frames(2);
    ASSERT_TRUE(toy);
    EXPECT_EQ(OnBelt(), toy.get());
}

// The hints the station asks the tutorial for: in a later auction first the rack's scroll, once
// the rack snapped the drop onto the belt, and once a toy is on it the material.
TEST_F(ToyChooserTest, TheTutorialIsAskedForTheScrollTheDropAndTheMaterial) {
    Tutorial* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    ASSERT_TRUE(Start(5, Order::AuctionInvite));
    EXPECT_EQ(ToyChooser::Instance(), Chooser());
    EXPECT_EQ(tutorial->lastRequestedStep, "ScrollToyHolderTutorialStep");
    int chosen = 0;
    auto sub = Chooser()->OnToyChosed.Subscribe([&] { ++chosen; });
    ASSERT_TRUE(ScrollToTheOwnedToys());
    EXPECT_EQ(tutorial->lastRequestedStep, "DropToyOnConveyorTutorialStep");
    ASSERT_TRUE(TapToy(*Owned(0)));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(tutorial->lastRequestedStep, "DropMaterialOnToyTutorialStep");
}

// The lever only counts while a toy is on the belt: a press that comes once the belt is empty
// again (the button was up a moment before) is forgotten, and the station waits for a new one.
TEST_F(ToyChooserTest, TheLeverCountsOnlyWithAToyOnTheBelt) {
    ASSERT_TRUE(Start(0, Order::AuctionInvite));
    Toy* toy = Rack()->createdToyes[0].get();
    ASSERT_TRUE(TapToy(*toy));
    ASSERT_TRUE(Chooser()->IsLeverArmed());
    ASSERT_TRUE(TapToy(*toy));
    ASSERT_EQ(OnBelt(), nullptr);
    EXPECT_FALSE(Chooser()->IsLeverArmed());
    lever->Press();
    t->Seconds(1.0);
    ASSERT_TRUE(TapToy(*toy));
    t->Seconds(1.0);
    EXPECT_EQ(Record(), nullptr) << "a press with the belt empty completes nothing";
    EXPECT_FALSE(Chooser()->toyInterractionCompleted && Chooser()->completionFlag());
    lever->Press();
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
}

// A toy dragged far below the belt (lower than y -2) is dropped on it though the finger never
// passed over the belt in a frame.
TEST_F(ToyChooserTest, AToyLetGoBelowTheBeltLandsOnIt) {
    ASSERT_TRUE(Start(0, Order::AuctionInvite));
    Toy* toy = Rack()->createdToyes[0].get();
    const vec2 from = ChooserPointer::OnScreen(*toy);
    t->Pointer().Press(from).MoveTo(vec2(from.x * 0.3f, 40.0f)).Wait(2).Release();
    t->PlayInput();
    ASSERT_TRUE(RunUntil([&] { return OnBelt() == toy; }, 2.0));
}

// A toy of several parts switches the level to the multi-part station list for what follows;
// a one-part toy keeps the list of the level's start.
TEST_F(ToyChooserTest, AToyOfSeveralPartsSwitchesToTheMultiPartStationList) {
    engine::Prefab::Register("MultiPartStub", BuildStubSpot);
    struct Case {
        ContentKey toy;
        const char* nextStation;
    };
    for (const Case c : {Case{ContentKey::Toy_Flurrow, "MultiPartStub"}, Case{ContentKey::Toy_Brumple, "StubSpot"}}) {
        SCOPED_TRACE(ContentKeyName(c.toy));
        SetNewToyStations({"StubSpot"});
        levelsData->levelsData[LevelsData::NewMultiPartToy].spots = {"MultiPartStub"};
        ASSERT_TRUE(Start(2, Order::ToyOrder, c.toy));
        Toy* toy = Rack()->createdToyes[0].get();
        ASSERT_EQ(toy->GetContentKey(), c.toy);
        ASSERT_TRUE(TapToy(*toy));
        lever->Press();
        ASSERT_TRUE(RunUntil([&] { return Controller()->interactionSpots.size() == 2; }));
        EXPECT_EQ(Controller()->interactionSpots[1]->gameObject().name(), std::string(c.nextStation) + "(Clone)");
        ASSERT_TRUE(PressLeverAt(1));
        ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }));
    }
}

// The spinner may be made before a toy is chosen: it takes the level's toy at the first turn.
TEST_F(ToyChooserTest, TheHandSpinnerTakesTheToyAtItsFirstTurn) {
    ASSERT_TRUE(Start(0, Order::AuctionInvite));
    engine::GameObject* pad = engine::GameObject::Create("SpinPad", &Controller()->transform());
    pad->SetLayer(WorkshopLayers::Brush);
    pad->transform().SetPosition(vec3(0.0f, 0.4f, -2.6f));
    pad->AddComponent<engine::physics::BoxCollider>()->SetSize(vec3(2.0f, 0.3f, 1.0f));
    auto* spinner = pad->AddComponent<ManualToySpiner>();
    t->Frames(1);
    EXPECT_EQ(spinner->Turned(), nullptr) << "no toy yet";

    Toy* toy = Rack()->createdToyes[0].get();
    ASSERT_TRUE(TapToy(*toy));
    t->Seconds(0.5);
    const float yaw = toy->transform().eulerAngles().y;
    const vec2 from = ChooserPointer::ScreenOf(pad->transform().position());
    pointer().Drag(from, from + vec2(-120.0f, 0.0f), 0.3);
    EXPECT_EQ(spinner->Turned(), &toy->transform());
    EXPECT_FALSE(spinner->isTurning) << "the release stops the turn";
    const float turned = std::fmod(toy->transform().eulerAngles().y - yaw + 540.0f, 360.0f) - 180.0f;
    EXPECT_GT(turned, 10.0f) << "a move to the left turns the toy about its up axis the other way";
}

TEST_F(ToyChooserTest, TappingTheGiftBoxPuffsItAndSlidesItsTableAway) {
    ASSERT_TRUE(Start(0, Order::AuctionInvite));
    GiftBoxChooser* gift = Controller()->GetComponentInChildren<GiftBoxChooser>();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->dragCollider->enabled()) << "a gift box is pressed, never dragged";
    LastTableAnimator* table = LastTableAnimator::Instance();
    ASSERT_NE(table, nullptr);
    const float worldX = table->transform().position().x;
    engine::GameObject* chosen = nullptr;
    auto sub = gift->OnGiftBoxChosed.Subscribe([&](engine::GameObject* box) { chosen = box; });
    pointer().Tap(ChooserPointer::ScreenOf(gift->transform().TransformPoint(vec3(0.0f, 0.25f, 0.0f))));
    EXPECT_EQ(chosen, gift->giftBox.get());
    EXPECT_TRUE(gift->giftBox->GetComponent<BoxAnimation>()->puffEffect->activeSelf());
    t->Seconds(0.6);
    EXPECT_NEAR(table->transform().localPosition().x, worldX + LastTableAnimator::kSlide, 1e-3f);
}

}  // namespace
}  // namespace tw::test
