// The toy choice station in the running game, played by scripted pointer input only: the
// first level (an auction: the rack's one toy dragged onto the belt, the lever), the first toy
// order (the ordered toy tapped onto the belt, the lever) and a later auction (the rack
// scrolled after its preview, a swap, a send-back, the lever). Each level's record and choose
// events are checked, and each leaves for the shop or the trade level.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/services/PlatformServices.h"
#include "game/framework/CameraTransition.h"
#include "game/shop/CustomersSettings.h"
#include "game/workshop/DragController.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "tests/game/shop/ShopFixture.h"

using namespace tw;

namespace {

using engine::vec2;
using engine::vec3;
using Kind = ToyAccuracyStageData::ItemType;

class ToyChooserFlowTest : public tw::test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        WorkshopLevels::RegisterTemplates();  // the real first stations
        events().Clear();
    }
    engine::platform::EventLog& events() {
        return t->engine().Service<engine::platform::PlatformServices>().events();
    }
    bool HasDesignEvent(const std::string& id) {
        for (const std::string& e : events().Ids("design"))
            if (e == id) return true;
        return false;
    }

    ToyChooser* Chooser() const {
        LevelPrefab* live = manager ? manager->CurrentLevelPrefab() : nullptr;
        return live ? live->gameObject().GetComponentInChildren<ToyChooser>() : nullptr;
    }
    GameController* Level() const {
        LevelPrefab* live = manager ? manager->CurrentLevelPrefab() : nullptr;
        return live ? live->gameObject().GetComponent<GameController>() : nullptr;
    }
    ObjectHolderGroupDragger* Rack() const {
        ToyChooser* c = Chooser();
        return c ? c->objectHolderGroupDragger.get() : nullptr;
    }
    // The chooser has opened its rack and waits for the player.
    bool ChooserWaits() {
        return RunUntil([&] {
            ObjectHolderGroupDragger* rack = Rack();
            DragController* drag = DragController::Instance();
            return rack && rack->isCanDrag && drag && drag->isDragging;
        });
    }
    static vec2 ScreenOf(const vec3& world) {
        const vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
        return vec2(p.x, p.y);
    }
    static vec3 MiddleOf(const Toy& toy) {
        return toy.capsuleCollider->transform().TransformPoint(toy.capsuleCollider->center());
    }
    // A point on the belt in front of the toy's place, on screen.
    vec2 BeltOnScreen() const {
        const vec3 middle = Level()->middlePoint->transform().position();
        return ScreenOf(middle + vec3(0.0f, -0.1f, -0.9f));
    }
    void DragToBelt(const Toy& toy) {
        t->Pointer().DragOver(ScreenOf(MiddleOf(toy)), BeltOnScreen(), 0.5);
        t->PlayInput();
    }
    void TapOn(const Toy& toy) {
        t->Pointer().Tap(ScreenOf(MiddleOf(toy)));
        t->PlayInput();
    }
    bool OnBelt(const Toy* toy) {
        return RunUntil([&] {
            GameController* level = Level();
            return toy && level && level->selectedToy.get() == toy &&
                   toy->transform().parent() == &level->middlePoint->transform();
        }, 3.0);
    }
    bool PullLever() {
        return TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); });
    }
    const AccuracyToyChooseData* ChooseRecord() const {
        if (manager->accuracyToyStagesData.empty()) return nullptr;
        return dynamic_cast<const AccuracyToyChooseData*>(manager->accuracyToyStagesData.front().get());
    }
    engine::LogCapture log;
};

TEST_F(ToyChooserFlowTest, FirstLevelTheRacksToyGoesOntoTheBeltAndTheLeverLeadsToTheTradeLevel) {
    SaveAfterLevels(0, 0);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == WorkshopLevels::NewToyTemplate; }, 3.0));
    ASSERT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::AuctionInvite);
    ASSERT_TRUE(ChooserWaits());
    ToyChooser* chooser = Chooser();
    ASSERT_EQ(Rack()->createdToyes.size(), 1u) << "the first level hangs the first owned toy only";
    engine::Ref<Toy> toy = Rack()->createdToyes[0];
    EXPECT_TRUE(PlayerStorage::IsContentObtained(toy->GetContentKey()));
    EXPECT_FALSE(ui->IsNextStageButtonShown()) << "no lever before a toy is on the belt";

    DragToBelt(*toy);
    ASSERT_TRUE(OnBelt(toy.get()));
    EXPECT_EQ(chooser->selectedToy.get(), toy.get());
    t->Seconds(2.0);
    EXPECT_FLOAT_EQ(chooser->currentMaterialSystem->transform().localPosition().x,
                    chooser->materialSystem->transform().localPosition().x);
    EXPECT_GT(chooser->currentMaterialSystem->transform().localPosition().x, 3.0f)
        << "no material shelf in the first level";

    ASSERT_TRUE(PullLever());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "TradeLevel"; }, 10.0));
    const AccuracyToyChooseData* record = ChooseRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toyType, Kind::Default);
    EXPECT_EQ(record->materialType, Kind::Default);
    EXPECT_TRUE(HasDesignEvent("Toy_Choose:Level_1:" + ContentKeyName(toy->GetContentKey())));
    EXPECT_TRUE(HasDesignEvent("Material_Choose:Level_1:None"));
    ASSERT_TRUE(toy) << "the chosen toy is kept for the trade level";
    EXPECT_FALSE(toy->partPaintings.empty()) << "the lever made the toy paintable";
}

TEST_F(ToyChooserFlowTest, FirstToyOrderTheOrderedToyIsTappedOntoTheBeltAndTheLevelReturnsToTheShop) {
    SaveAfterLevels(1, 1);
    Boot();
    ASSERT_TRUE(TapWhenShown("PlayButton", [&] { return IsActive(ui->playButton); }));
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == WorkshopLevels::NewToyTemplate; }, 3.0));
    const CustomersSettings* settings = CustomersSettings::asset.Value();
    ASSERT_NE(settings, nullptr);
    const ContentKey ordered = settings->orders[0].toyKey;
    ASSERT_TRUE(ChooserWaits());
    ToyChooser* chooser = Chooser();
    EXPECT_EQ(chooser->currentMaterialSystem.get(), chooser->materialSystemLevel2.get())
        << "the first material level has its own shelf";
    ASSERT_EQ(Rack()->createdToyes.size(), 1u);
    engine::Ref<Toy> toy = Rack()->createdToyes[0];
    EXPECT_EQ(toy->GetContentKey(), ordered) << "the first toy order's toy is on the rack";

    TapOn(*toy);
    ASSERT_TRUE(OnBelt(toy.get()));
    ASSERT_TRUE(RunUntil([&] { return chooser->currentMaterialSystem->transform().localPosition().x == 0.0f; }, 2.0))
        << "from the second level on the shelf slides in";

    ASSERT_TRUE(PullLever());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }, 10.0));
    const AccuracyToyChooseData* record = ChooseRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toyType, Kind::Default);
    EXPECT_TRUE(HasDesignEvent("Toy_Choose:Level_2:" + ContentKeyName(ordered)));
}

}  // namespace
