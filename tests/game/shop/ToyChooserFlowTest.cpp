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
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/game/workshop/ChooserPointer.h"

using namespace tw;

namespace {

using engine::vec2;
using engine::vec3;
using Kind = ToyAccuracyStageData::ItemType;

// The helpers look the level up afresh through the manager's current level prefab on each call, so
// they can be polled inside RunUntil while templates are swapped, and give null when no level is
// live. Pointers taken from them belong to that level: take them again after a template change.
class ToyChooserFlowTest : public tw::test::ShopFixture {
protected:
    // The log is cleared after the base setup and before the test boots the game, so
    // HasDesignEvent sees what happens from Boot on and nothing from the setup.
    void SetUp() override {
        ShopFixture::SetUp();
        WorkshopLevels::RegisterTemplates();  // the real first stations
        events().Clear();
    }
    engine::platform::EventLog& events() {
        return t->engine().Service<engine::platform::PlatformServices>().events();
    }
    // Compares whole ids, so an expected id has to carry the right level number and key name; a
    // matching beginning is not enough.
    bool HasDesignEvent(const std::string& id) {
        for (const std::string& e : events().Ids("design"))
            if (e == id) return true;
        return false;
    }

    // Null without a manager, without a live level, or when the live level has no chooser among
    // its children. Level() below differs in that it looks on the prefab's root object itself.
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
        // Two gates have to be open together: the rack's own isCanDrag and isDragging on the
        // shared DragController. Both are looked up on each poll because neither object need exist
        // when the wait starts. Pointer input sent before this holds could be ignored.
        return RunUntil([&] {
            ObjectHolderGroupDragger* rack = Rack();
            DragController* drag = DragController::Instance();
            return rack && rack->isCanDrag && drag && drag->isDragging;
        });
    }
    // Dereferences Level() unchecked, so call it only while a workshop level is live, for instance
    // after ChooserWaits has succeeded.
    void DragToBelt(const Toy& toy) { pointer().Drag(Pointer::OnScreen(toy), Pointer::Belt(*Level())); }
    void TapOn(const Toy& toy) { pointer().Tap(Pointer::OnScreen(toy)); }
    // Waits up to three seconds for two things at once: the level names this toy as selected, and
    // the toy hangs under the level's middle point. Checking the parent as well as the selection
    // proves that the toy object itself was moved. A null toy simply runs into the time limit and
    // gives false.
    bool OnBelt(const Toy* toy) {
        return RunUntil([&] {
            GameController* level = Level();
            return toy && level && level->selectedToy.get() == toy &&
                   toy->transform().parent() == &level->middlePoint->transform();
        }, 3.0);
    }
    // Searches the shelf in use on this level, which may be a different object from one level to
    // the next. Null means either no shelf or no holder with that key, so assert on the result
    // before using it.
    MaterialHolder* Swatch(ContentKey key) const {
        ToyChooser* c = Chooser();
        if (!c || !c->currentMaterialSystem) return nullptr;
        for (MaterialHolder* h : c->currentMaterialSystem->GetComponentsInChildren<MaterialHolder>())
            if (h->GetContentKey() == key) return h;
        return nullptr;
    }
    // Waits for the lever to be shown before tapping, so false can also mean that the lever never
    // came.
    bool PullLever() {
        return TapWhenShown("NextStageButton", [&] { return ui->IsNextStageButtonShown(); });
    }
    // The choice is expected as the level's first stage record. The cast gives null when the first
    // record is of another type, so the tests' null check covers both no record and a wrong one.
    // The manager owns the record, which is why it can still be read after the template has
    // changed.
    const AccuracyToyChooseData* ChooseRecord() const {
        if (manager->accuracyToyStagesData.empty()) return nullptr;
        return dynamic_cast<const AccuracyToyChooseData*>(manager->accuracyToyStagesData.front().get());
    }
    using Pointer = tw::test::ChooserPointer;
    Pointer pointer() { return Pointer{*t}; }
    engine::LogCapture log;
};

TEST_F(ToyChooserFlowTest, FirstLevelTheRacksToyGoesOntoTheBeltAndTheLeverLeadsToTheTradeLevel) {
    // With no level behind the player the boot leads straight into the workshop, so there is no
    // PlayButton to tap here, unlike in the two tests below.
    SaveAfterLevels(0, 0);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == WorkshopLevels::NewToyTemplate; }, 3.0));
    ASSERT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::AuctionInvite);
    ASSERT_TRUE(ChooserWaits());
    ToyChooser* chooser = Chooser();
    ASSERT_EQ(Rack()->createdToyes.size(), 1u) << "the first level hangs the first owned toy only";
    // Held as a Ref and not a raw pointer because it is checked again after the level has gone: a
    // Ref turns false once its object is destroyed.
    engine::Ref<Toy> toy = Rack()->createdToyes[0];
    EXPECT_TRUE(PlayerStorage::IsContentObtained(toy->GetContentKey()));
    EXPECT_FALSE(ui->IsNextStageButtonShown()) << "no lever before a toy is on the belt";

    DragToBelt(*toy);
    ASSERT_TRUE(OnBelt(toy.get()));
    EXPECT_EQ(chooser->selectedToy.get(), toy.get());
    // Something that must not happen needs time to happen first. Two seconds is the limit the next
    // test gives the shelf for sliding in, so a shelf still at its starting place after that is
    // not coming.
    t->Seconds(2.0);
    EXPECT_FLOAT_EQ(chooser->currentMaterialSystem->transform().localPosition().x,
                    chooser->materialSystem->transform().localPosition().x);
    // The shelf slides to x 0 when it is used, so an x above 3 means that it is still parked to
    // the side.
    EXPECT_GT(chooser->currentMaterialSystem->transform().localPosition().x, 3.0f)
        << "no material shelf in the first level";

    ASSERT_TRUE(PullLever());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "TradeLevel"; }, 10.0));
    const AccuracyToyChooseData* record = ChooseRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toyType, Kind::Default);
    EXPECT_EQ(record->materialType, Kind::Default);
    // The level number in the ids counts from one: zero finished levels give Level_1, and the five
    // finished levels of the last test give Level_6. A level left without a material reports None
    // instead of a key.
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
    // Taken from the settings and not written out, so the test follows the order list when its
    // first toy changes. The list must not be empty.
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
    // The drag below aims at the swatch's place on the screen, so the shelf has to be at rest
    // first. The comparison is exact: the slide has to end on 0 itself, not close to it.
    ASSERT_TRUE(RunUntil([&] { return chooser->currentMaterialSystem->transform().localPosition().x == 0.0f; }, 2.0))
        << "from the second level on the shelf slides in";

    // A swatch dragged up onto the toy: it jumps onto the toy, puffs and dresses it.
    MaterialHolder* swatch = Swatch(ContentKey::Texture_Fabric_1_Toy);
    ASSERT_NE(swatch, nullptr);
    ASSERT_TRUE(swatch->dragCollider->enabled()) << "an owned swatch can be taken";
    ASSERT_TRUE(RunUntil([&] { return ui->IsNextStageButtonShown(); }));  // after the material hint
    pointer().Drag(Pointer::OnScreen(*swatch), Pointer::OnScreen(*toy));
    ASSERT_TRUE(RunUntil([&] { return toy->isMaterialAdded; }, 3.0));
    EXPECT_EQ(toy->materialKey, ContentKey::Texture_Fabric_1_Toy);
    EXPECT_EQ(chooser->selectedMaterial.get(), swatch);
    // The toy is dressed before the swatch has travelled home, so the return gets a little time of
    // its own before the slot position is compared.
    t->Seconds(0.6);
    EXPECT_EQ(swatch->transform().localPosition(), vec3(0.0f)) << "the swatch is back in its slot";

    ASSERT_TRUE(PullLever());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "ShopLevel"; }, 10.0));
    const AccuracyToyChooseData* record = ChooseRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->toyType, Kind::Default);
    // The expected kind comes from the chooser's own mapping of the key, so this checks that the
    // dragged material was recorded, not how kinds are assigned.
    EXPECT_EQ(record->materialType, ToyChooser::KindOf(ContentKey::Texture_Fabric_1_Toy));
    EXPECT_TRUE(HasDesignEvent("Toy_Choose:Level_2:" + ContentKeyName(ordered)));
    EXPECT_TRUE(HasDesignEvent("Material_Choose:Level_2:Texture_Fabric_1_Toy"));
}

TEST_F(ToyChooserFlowTest, LaterAuctionScrollSwapSendBackThenTheLever) {
    SaveAfterLevels(5, 5);
    Boot();
    ASSERT_TRUE(TapWhenShown("PlayButton", [&] { return IsActive(ui->playButton); }));
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == WorkshopLevels::NewToyTemplate; }, 3.0));
    ASSERT_EQ(manager->currentOrder.orderType, CustomersOrder::OrderType::AuctionInvite);
    ASSERT_TRUE(ChooserWaits());
    ToyChooser* chooser = Chooser();
    ObjectHolderGroupDragger* rack = Rack();
    // The swap below uses the slots first and first + 1, and both have to hold owned toys.
    ASSERT_GE(rack->unlockedItemsCount, 2) << "two owned toys to swap between";
    const size_t first = static_cast<size_t>(rack->insertPosition);  // the owned toys follow the offers
    // Gives the index of the holder whose distance lies nearest to the rack's middle. The strict
    // comparison keeps the lower index on a tie.
    auto slotInMiddle = [&] {
        size_t best = 0;
        for (size_t k = 0; k < rack->objectHolderDistances.size(); ++k)
            if (std::abs(rack->objectHolderDistances[k] - rack->middleDist) <
                std::abs(rack->objectHolderDistances[best] - rack->middleDist))
                best = k;
        return best;
    };
    // Needs at least one offer before the owned toys. If first were 0, first - 1 would wrap round
    // to the largest size_t and the check would fail.
    ASSERT_EQ(slotInMiddle(), first - 1) << "the preview ends on the last offer";

    // A swipe to the left snaps the first owned toy into the middle.
    pointer().SwipeRack(*rack, 150.0f);
    // The snap takes time, so the slot is polled until it is within a thousandth of the middle;
    // tapping a moving toy could miss it.
    ASSERT_TRUE(RunUntil([&] { return std::abs(rack->objectHolderDistances[first] - rack->middleDist) < 1e-3f; }, 3.0));
    EXPECT_EQ(Level()->selectedToy.get(), nullptr) << "the swipe took no toy";

    // Toys and holders share their index: createdToyes[k] belongs to objectHolders[k]. The checks
    // on the way back to the hangers rely on that.
    engine::Ref<Toy> a = rack->createdToyes[first];
    engine::Ref<Toy> b = rack->createdToyes[first + 1];
    TapOn(*a);
    ASSERT_TRUE(OnBelt(a.get()));
    ASSERT_TRUE(RunUntil([&] { return ui->IsNextStageButtonShown(); }));

    // Another toy onto the belt: the first goes back to its hanger, the second takes its place.
    TapOn(*b);
    ASSERT_TRUE(OnBelt(b.get()));
    EXPECT_EQ(a->transform().parent(), &rack->objectHolders[first]->transform()) << "swapped back to its hanger";

    // The toy on the belt tapped again goes back too: the belt is empty, the lever gone.
    ASSERT_TRUE(RunUntil([&] { return ui->IsNextStageButtonShown(); }));
    TapOn(*b);
    ASSERT_TRUE(RunUntil([&] { return b->transform().parent() == &rack->objectHolders[first + 1]->transform(); }, 3.0));
    // The parent changes first; the level's and the chooser's selection and the lever are read a
    // moment later, so the check does not depend on their being cleared in the same frame.
    t->Seconds(0.2);
    EXPECT_EQ(Level()->selectedToy.get(), nullptr);
    EXPECT_EQ(chooser->selectedToy.get(), nullptr);
    EXPECT_FALSE(ui->IsNextStageButtonShown());
    EXPECT_TRUE(manager->accuracyToyStagesData.empty()) << "no lever, no record";

    t->Seconds(0.5);
    DragToBelt(*a);
    ASSERT_TRUE(OnBelt(a.get()));
    ASSERT_TRUE(PullLever());
    ASSERT_TRUE(RunUntil([&] { return LiveTemplate() == "TradeLevel"; }, 10.0));
    const AccuracyToyChooseData* record = ChooseRecord();
    ASSERT_NE(record, nullptr);
    // Here the kind follows from the toy's key, and a is the toy last put on the belt, so the
    // earlier visits of a and b must not have left their mark on the record.
    EXPECT_EQ(record->toyType, ToyChooser::KindOf(a->GetContentKey()));
    EXPECT_EQ(record->materialType, Kind::Default);
    EXPECT_TRUE(HasDesignEvent("Toy_Choose:Level_6:" + ContentKeyName(a->GetContentKey())));
}

}  // namespace

