// The toy rack: its bounds, snapping, click sound and first-scroll event over plain points,
// and the toys an order puts on it from the shipped catalogue and unlock rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/boot/GameBoot.h"
#include "game/framework/Hub.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::vec3;
using Rack = ObjectHolderGroupDragger;

// Motion tests hang empty points on the rack through Points and move it by hand, while the toy
// tests go through ChooseToys and Fill against the loaded catalogue and the player's storage. The
// path is 12 units long and the spacing 1.5, which makes eight spacings, four on each side of its
// midpoint.
class ObjectHolderGroupDraggerTest : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        rack = t->Create("Rack")->AddComponent<Rack>();
        rack->path = engine::path::BezierPath({vec3(-6, 0, 0), vec3(6, 0, 0)});
        rack->distanceBetweenObjects = 1.5f;
    }
    // A rack of n plain points (no toy models needed for its motion).
    void Points(int n) {
        rack->objectHolders.clear();
        for (int i = 0; i < n; ++i) rack->objectHolders.emplace_back(t->Create("ToyPoint", &rack->transform()));
        // RefreshHolder comes last because the distances the tests read are worked out from the
        // finished list. With n points the first then stands at the middle and the others follow
        // one spacing apart.
        rack->RefreshHolder();
    }

    // Held by pointer so that the engine is created inside SetUp, after the storage fixture has
    // done its own setup. The rack belongs to this engine and must not be used beyond it.
    std::unique_ptr<TestEngine> t;
    Rack* rack = nullptr;
};

// The first toy may go back until the last one stands in the middle. With five toys that is four
// spacings, or 6 units, and a single toy cannot move at all.
TEST_F(ObjectHolderGroupDraggerTest, BoundsKeepTheToysAroundTheMiddle) {
    struct Case {
        int toys;
        float firstMin, firstMax;  // in spacings from the middle
    };
    for (const Case& c : {Case{1, 0, 0}, Case{5, -4, 0}}) {
        SCOPED_TRACE(c.toys);
        Points(c.toys);
        const float mid = rack->middleDist, sp = rack->distanceBetweenObjects;
        EXPECT_FLOAT_EQ(rack->FirstDistance(), mid);
        EXPECT_FLOAT_EQ(rack->LastDistance(), mid + (c.toys - 1) * sp);
        // A move far longer than the path is cut to the bound, so the exact limit can be read
        // afterwards.
        rack->Move(-100.0f);
        EXPECT_FLOAT_EQ(rack->FirstDistance(), mid + c.firstMin * sp);
        rack->Move(100.0f);
        EXPECT_FLOAT_EQ(rack->FirstDistance(), mid + c.firstMax * sp);
        EXPECT_LE(rack->LastDistance(), mid + 4 * sp + 1e-4f);
        // Distances alone would not show that the objects moved, so the last holder's position is
        // compared with the path point at its distance.
        EXPECT_NEAR(rack->objectHolders.back()->transform().localPosition().x,
                    rack->path.GetPointAtDistance(rack->LastDistance()).x, 1e-4f);
    }
}

// Whichever toy is nearest the middle decides the slot. At -1.3 the second toy is 0.3 spacings
// away and wins, which leaves the first at -1. At -1.5 the second and third are equally near and
// the third wins, giving -2.
TEST_F(ObjectHolderGroupDraggerTest, SnapsOnceToTheNearestToyAndRaisesTheFirstScrollOnce) {
    Points(5);
    int scrolls = 0;
    auto sub = rack->OnScrollToys.Subscribe([&] { ++scrolls; });
    const float mid = rack->middleDist, sp = rack->distanceBetweenObjects;
    struct Case {
        float offset;  // first toy, in spacings from the middle
        float slot;
    };
    for (const Case& c : {Case{-1.3f, -1}, Case{-1.5f, -2}, Case{-2.6f, -3}, Case{-0.2f, 0}}) {
        SCOPED_TRACE(c.offset);
        // Move takes a step and not a target, so the current distance is subtracted to reach the
        // wanted offset wherever the previous case ended.
        rack->Move(mid + c.offset * sp - rack->FirstDistance());
        rack->MoveToClosestPoint();
        t->Seconds(3.0);
        EXPECT_NEAR(rack->FirstDistance(), mid + c.slot * sp, 1e-4f);
    }
    // The count runs over all four cases, so later moves and snaps on the same rack must not raise
    // the event again.
    EXPECT_EQ(scrolls, 1);
}

// The 5.4 units of travel pass the two-unit mark at 2 and at 4 and leave 1.4 over, hence two
// clicks. Five toys give 6 units of room from the middle, so the bound never cuts the travel
// short.
TEST_F(ObjectHolderGroupDraggerTest, ClicksOncePerTwoUnitsOfTravel) {
    Points(5);
    int clicks = 0;
    auto sub = Hub::PlaySFXScrollerClick.Subscribe([&] { ++clicks; });
    // The travel is measured from this stored distance. Setting it to the present position makes
    // the first click fall after two full units.
    rack->checkSound = rack->FirstDistance();
    rack->StartRoutine(rack->CheckPos());
    for (int frame = 0; frame < 60; ++frame) {  // 5.4 units, 0.09 a frame
        rack->Move(-0.09f);
        t->Frames(1);
    }
    t->Seconds(0.1);
    EXPECT_EQ(clicks, 2);
}

// With no holders there is no first or last toy to read, so each call has to return early. The
// preview must still leave dragging enabled, or the rack would stay locked.
TEST_F(ObjectHolderGroupDraggerTest, AnEmptyRackIndexesNothing) {
    Points(0);
    rack->Move(1.0f);
    rack->MoveToClosestPoint();
    rack->StartRoutine(rack->PreviewItems());
    t->Seconds(1.0);
    EXPECT_TRUE(rack->isCanDrag);
    EXPECT_TRUE(rack->objectHolderDistances.empty());
}

// A toy order offers exactly the toy it names, and an order type that the rack has no choice for
// comes back with known set to false.
TEST_F(ObjectHolderGroupDraggerTest, OrdersChooseTheirToys) {
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::ToyOrder;
    order.toyKey = ContentKey::Toy_Lion;
    EXPECT_EQ(Rack::ChooseToys(order, 4).toys, std::vector<ContentKey>{ContentKey::Toy_Lion});
    // The very first level offers the first owned toy whatever the order.
    const Rack::Choice first = Rack::ChooseToys(order, 0);
    // Stops the test here if the list is empty, since the next line reads its first entry.
    ASSERT_EQ(first.toys.size(), 1u);
    EXPECT_TRUE(PlayerStorage::IsContentObtained(first.toys[0]));
    order.orderType = CustomersOrder::OrderType::ToyRepair;
    EXPECT_FALSE(Rack::ChooseToys(order, 4).known);
}

// The list is read in blocks: offers fill the places before insertPosition, and the next
// unlockedItemsCount places hold owned toys.
TEST_F(ObjectHolderGroupDraggerTest, AuctionPutsOffersFirstThenOwnedToysLatestFirst) {
    PlayerStorage::ObtainContent({ContentKey::Toy_Lion, ContentKey::Toy_Deer});
    CustomersOrder order;
    order.orderType = CustomersOrder::OrderType::AuctionInvite;
    const Rack::Choice c = Rack::ChooseToys(order, 6);
    // Without at least one offer the loop below would check nothing and still pass.
    ASSERT_GT(c.insertPosition, 0);
    for (int i = 0; i < c.insertPosition; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(PlayerStorage::IsContentObtained(c.toys[i]));
        EXPECT_TRUE(GameExtensions::IsPaidContent(c.toys[i]) || GameExtensions::IsRewardedVideoContent(c.toys[i]));
    }
    for (int i = c.insertPosition; i < c.insertPosition + c.unlockedItemsCount; ++i)
        EXPECT_TRUE(PlayerStorage::IsContentObtained(c.toys[i]));
    // Deer unlocks after Lion, so it hangs before it.
    auto at = [&](ContentKey k) { return std::find(c.toys.begin(), c.toys.end(), k) - c.toys.begin(); };
    EXPECT_LT(at(ContentKey::Toy_Deer), at(ContentKey::Toy_Lion));
    // A key that is absent gives the list's size as its place, which could not be below this
    // bound. The check therefore proves that Lion is present, and the one above then proves the
    // same for Deer.
    EXPECT_LT(at(ContentKey::Toy_Lion), c.insertPosition + c.unlockedItemsCount);
    // Every catalogue toy is there once.
    std::vector<ContentKey> sorted = c.toys;
    // Sorting a copy brings equal keys next to each other, so adjacent_find reaches the end only
    // when no key appears twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(ObjectHolderGroupDraggerTest, FillHangsTheToysHiddenUntilPlacedAndRefreshesAnObtainedOne) {
    Rack::Choice c;
    c.toys = {ContentKey::Toy_Brumple, ContentKey::Toy_Lion};
    ASSERT_TRUE(rack->Fill(c));
    ASSERT_EQ(rack->createdToyes.size(), 2u);
    for (auto& toy : rack->createdToyes) EXPECT_TRUE(toy->gameObject().activeSelf());
    // The Ref turns false once its toy is destroyed, which is how the test tells a replaced toy
    // from one that was merely changed.
    engine::Ref<Toy> before = rack->createdToyes[1];
    // No frame runs after this call, so the swap has to be complete when it returns. The new copy
    // takes the same index and hangs on the same holder.
    UnlockContentManager::ObtainContent({ContentKey::Toy_Lion});
    EXPECT_FALSE(before) << "the old copy is gone";
    ASSERT_TRUE(rack->createdToyes[1]);
    EXPECT_EQ(rack->createdToyes[1]->transform().parent(), &rack->objectHolders[1]->transform());
}

// The rack's toys are the real toys, sized by the catalogue's choose-spot scale: the pick
// capsule grows with the scale, the painting colliders and the lock sign keep their own
// size, every toy wears the default material and remembers its slot for the way back.
TEST_F(ObjectHolderGroupDraggerTest, RackToysAreRealToysScaledForTheRackInTheDefaultMaterial) {
    StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Mutable();
    ASSERT_NE(storage, nullptr);
    StorageSettings::ToyData* lionRow = nullptr;
    for (auto& row : storage->allToysData)
        if (row.key == ContentKey::Toy_Lion) lionRow = &row;
    ASSERT_NE(lionRow, nullptr);
    // The row is edited in place in the loaded asset, so its values are copied here and written
    // back once Fill has read the edited ones.
    const StorageSettings::ToyData saved = *lionRow;
    lionRow->chooseSpotScale = vec3(0.5f);
    lionRow->chooseSpotOffset = vec3(0.0f, 0.2f, 0.0f);
    rack->defaultMaterial = engine::render::Material::Create("Toon", engine::Color::white());
    // The name is set so that the toys' materials can be traced to it: the "(Instance)" suffix
    // checked below marks a copy made for the toy.
    rack->defaultMaterial->name = "RackDefault";
    rack->defaultMaterialKey = ContentKey::Texture_Solid_1_Toy;

    Rack::Choice c;
    c.toys = {ContentKey::Toy_Brumple, ContentKey::Toy_Lion};
    ASSERT_TRUE(rack->Fill(c));
    *lionRow = saved;
    ASSERT_EQ(rack->createdToyes.size(), 2u);
    // This toy keeps its catalogue scale of 1 and serves as the measure for the scaled one. The
    // radius comparison relies on both having the same capsule before scaling.
    Toy* plain = rack->createdToyes[0].get();
    Toy* lion = rack->createdToyes[1].get();
    ASSERT_TRUE(plain && lion);
    EXPECT_EQ(lion->GetContentKey(), ContentKey::Toy_Lion);

    const float plainRadius = plain->capsuleCollider->radius(), plainHeight = plain->capsuleCollider->height();
    EXPECT_EQ(lion->transform().localScale(), vec3(0.5f));
    // The offset enters negated and scaled: 0.2 times 0.5 puts the toy 0.1 below its holder.
    EXPECT_NEAR(glm::distance(lion->transform().localPosition(), vec3(0.0f, -0.1f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(lion->capsuleCollider->radius(), plainRadius * 0.5f);
    EXPECT_GT(plainHeight, 1.0f);
    EXPECT_EQ(lion->capsuleColliderCenter, lion->capsuleCollider->center()) << "stands up around the scaled centre";
    ASSERT_FALSE(lion->meshRenderersWithColliders.empty());
    for (auto& part : lion->meshRenderersWithColliders) {
        // A local scale of 2 under a toy scaled by 0.5 comes to 1, so the painting surface keeps
        // its size. The lock sign is checked by the same sum.
        EXPECT_EQ(part.paintingCollider->transform().localScale(), vec3(2.0f));
        EXPECT_EQ(part.renderer->sharedMaterial()->name, "RackDefault (Instance)");
    }
    EXPECT_EQ(lion->lockRoot->transform().localScale(), vec3(2.0f));
    EXPECT_EQ(plain->transform().localScale(), vec3(1.0f));
    // The way back needs the holder as parent and the local position under it, so both are
    // compared with where the toy hangs now. Holder bone positions must match the joints one for
    // one.
    for (Toy* toy : {plain, lion}) {
        EXPECT_EQ(toy->materialKey, ContentKey::Texture_Solid_1_Toy);
        EXPECT_EQ(toy->startTransformParent.get(), &toy->transform().parent()->gameObject());
        EXPECT_EQ(toy->startTransformPosition, toy->transform().localPosition());
        EXPECT_EQ(toy->holderBonesPositions.size(), toy->joints.size());
    }
}

}  // namespace
}  // namespace tw::test
