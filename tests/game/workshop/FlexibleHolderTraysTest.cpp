// The four station trays as scene objects: the day's rows of brushes and cans, the tray
// stretched to its columns, items that the drag input and the tray's scroll ray treat right,
// a refill that leaves nothing of the old content, and the accessory plates placed after the
// next physics step.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/boot/GameBoot.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/LevelsSettings.h"
#include "game/state/PlayerStorage.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/FlexiblePaintersHolder.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/InteractionSpot.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::vec3;
using K = ContentKey;
// Width of one tray column in world units, the measure for the sizes and gaps checked below.
constexpr float W = FlexibleHolderTrays::kColumnWidth;

// The tests build real trays under a station at x = 24. World and local positions therefore
// differ, and a check that mixes them up fails.
class FlexibleHolderTraysTest : public PlayerStorageFixture {
protected:
    // The order matters: the storage fixture comes first, then the engine, the game's
    // registrations in it and the player's storage. The station is made last because it needs the
    // engine.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        station = t->Create("Station");
        station->transform().SetPosition(vec3(24.0f, 0.0f, 0.0f));
    }
    // Keeps the whole tray in the fixture, so tests can reach its dragger as well. The result is
    // null when the tray of this name has a holder of another type than the one asked for.
    template <class Holder>
    Holder* MakeTray(const char* name) {
        tray = FlexibleHolderTrays::Create(name, &station->transform());
        EXPECT_NE(tray.dragger, nullptr);
        return dynamic_cast<Holder*>(tray.holder);
    }
    // Width of the stretched tray: middle scale, end position and pick collider agree.
    void ExpectSized(const FlexibleHolder& holder, float columns) {
        // The tray grows to the right from its own origin. At 4 columns the middle is 4 W wide,
        // the end piece sits at 4 W, and the collider is 4 W wide around 2 W, so it covers exactly
        // 0 to 4 W.
        const float width = W * columns;
        EXPECT_FLOAT_EQ(holder.trayMiddle->transform().localScale().x, width);
        EXPECT_FLOAT_EQ(holder.trayEnd->transform().localPosition().x, width);
        EXPECT_FLOAT_EQ(holder.boxColliders[0]->size().x, width);
        EXPECT_FLOAT_EQ(holder.boxColliders[0]->center().x, width / 2.0f);
        EXPECT_NEAR(holder.ContentLength(), width, 1e-4f);
        // Start and finish are world points, so their difference is compared and the station's
        // offset drops out.
        EXPECT_NEAR(holder.FinishPosition().x - holder.StartPosition().x, width, 1e-4f);
    }

    // Held by pointer so that the engine is created inside SetUp, after the storage fixture has
    // been prepared, and not together with the fixture object.
    std::unique_ptr<TestEngine> t;
    GameObject* station = nullptr;
    FlexibleHolderTrays::Tray tray;
};

// The day's settings give the order of the two rows, and the longer row sets the tray's width.
TEST_F(FlexibleHolderTraysTest, BrushesAndCansFollowTheDaysRowsAndStretchTheTray) {
    struct Case {
        const char* name;
        const char* tray;
        std::vector<K> back, front;
        size_t top, bottom;
        float columns;
    };
    // Columns are the larger of the two row counts: 3 above and 4 below need 4 columns, 3 above
    // and 2 below need 3.
    const Case cases[] = {
        {"7 brushes, 4 in the back order", FlexibleHolderTrays::Painters,
         {K::Color_Brown, K::Color_Blue_Light, K::Color_Blue_Dark, K::Color_Pink},
         {K::Color_Red, K::Color_Orange, K::Color_Green_Dark}, 3, 4, 4.0f},
        {"5 cans, all in the front order", FlexibleHolderTrays::Cans, {},
         {K::PaintingCan_Red, K::PaintingCan_Yellow, K::PaintingCan_White, K::PaintingCan_Orange,
          K::PaintingCan_Purple},
         3, 2, 3.0f},  // balanced: the spare half rounds down to the front
    };
    FlexibleHolderSettings* settings = SingletonScriptableObject<FlexibleHolderSettings>::Mutable();
    ASSERT_NE(settings, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<K> keys = c.back;
        keys.insert(keys.end(), c.front.begin(), c.front.end());
        // The front order comes before the back order in this struct, the reverse of how the keys
        // were joined above. The same day goes into the spray and the can settings, because the
        // loop builds one tray of each kind.
        const FlexibleHolderSettings::PainterHolderPerDay day{0, 0, c.front, c.back};
        settings->paintingSprayTrays = {day};
        settings->paintingCanTrays = {day};
        FlexibleHolder* holder = MakeTray<FlexibleHolder>(c.tray);
        ASSERT_NE(holder, nullptr);
        holder->SetContent(keys);
        // Both counts stay 0 if the holder is neither of the two kinds, and the comparisons below
        // then fail.
        size_t top = 0, bottom = 0;
        if (auto* brushes = dynamic_cast<FlexiblePaintersHolder*>(holder)) {
            top = brushes->paintersTop.size();
            bottom = brushes->paintersBot.size();
        } else if (auto* cans = dynamic_cast<FlexiblePaintingCansHolder*>(holder)) {
            top = cans->paintersTop.size();
            bottom = cans->paintersBot.size();
        }
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        // The scene must agree with the lists: a leftover or extra child in a row would show here
        // even when the lists are right.
        EXPECT_EQ(holder->topLayoutGroup->transform().childCount(), c.top);
        EXPECT_EQ(holder->bottomLayoutGroup->transform().childCount(), c.bottom);
        ExpectSized(*holder, c.columns);
    }
}

// Checks how one item is built and how two rays see it: the press ray must stop at the can, the
// scroll ray must go through it.
TEST_F(FlexibleHolderTraysTest, ItemsArePickedByTheirChildColliderAndLetTheTrayScrollUnderThem) {
    auto* holder = MakeTray<FlexiblePaintingCansHolder>(FlexibleHolderTrays::Cans);
    // Yellow is left out on purpose of the owned cans: it still appears on the tray, but its drag
    // collider must be off.
    PlayerStorage::ObtainContent({K::PaintingCan_Red, K::PaintingCan_Blue_Light});
    holder->SetContent({K::PaintingCan_Red, K::PaintingCan_Blue_Light, K::PaintingCan_Yellow});
    t->Frames(1);  // the rows lay out
    std::vector<ColorCanHandler*> cans;
    for (auto& c : holder->paintersTop) cans.push_back(c.get());
    for (auto& c : holder->paintersBot) cans.push_back(c.get());
    ASSERT_EQ(cans.size(), 3u);
    for (ColorCanHandler* can : cans) {
        SCOPED_TRACE(ContentKeyName(can->contentKey));
        ASSERT_TRUE(can->dragCollider);
        EXPECT_EQ(can->dragCollider->transform().parent(), &can->transform()) << "drag collider on a direct child";
        EXPECT_EQ(can->dragCollider->gameObject().tag(), "CanPainter");
        EXPECT_EQ(can->dragCollider->gameObject().layer(), WorkshopLayers::Brush);
        EXPECT_TRUE(can->isInitializedPosition);
        EXPECT_EQ(can->dragCollider->enabled(), PlayerStorage::IsContentObtained(can->contentKey));
    }
    // The bottom row's second can stands one column to the right of its first.
    ASSERT_EQ(holder->paintersBot.size(), 2u);
    const vec3 a = holder->paintersBot[0]->transform().position(), b = holder->paintersBot[1]->transform().position();
    EXPECT_NEAR(b.x - a.x, W, 1e-4f);
    EXPECT_FLOAT_EQ(holder->paintersBot[0]->transform().localPosition().z, 0.0f);

    // A press ray from the camera's side onto a can hits its drag collider; the tray's own
    // mask passes through the can to the tray behind it.
    const vec3 eye = a + vec3(0.0f, 2.5f, -4.2f);
    const engine::Ray ray(eye, glm::normalize(a + vec3(0, 0.15f, 0) - eye));
    const auto item = engine::physics::Physics::Raycast(ray);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->collider->gameObject().tag(), "CanPainter");
    // Same ray, other mask: the dragger's mask leaves out the layer of the cans, so the first hit
    // is the dragger's own object.
    const auto scroll = engine::physics::Physics::Raycast(ray, 500.0f, tray.dragger->mask);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(&scroll->collider->gameObject(), &tray.dragger->gameObject());
}

// Fills a tray twice. The second fill holds one key that has a model and one that has none, so a
// single brush must remain.
TEST_F(FlexibleHolderTraysTest, ARefillLeavesNothingOfTheOldContentAndSkipsKeysWithoutModel) {
    SingletonScriptableObject<FlexibleHolderSettings>::Mutable()->paintingSprayTrays = {
        {0, 0, {K::Color_RewardBox, K::Color_Red}, {K::Color_Pink, K::Color_Brown}}};
    auto* holder = MakeTray<FlexiblePaintersHolder>(FlexibleHolderTrays::Painters);
    holder->SetContent({K::Color_Red, K::Color_Pink, K::Color_Brown});
    t->Frames(1);
    // Taken as Refs, which read as false once their object is destroyed; plain pointers would
    // dangle after the refill.
    std::vector<engine::Ref<ColorHandler>> old = holder->paintersTop;
    old.insert(old.end(), holder->paintersBot.begin(), holder->paintersBot.end());
    ASSERT_EQ(old.size(), 3u);

    // Capturing starts before the refill, because the message about the missing prefab is written
    // during SetContent.
    engine::LogCapture log;
    holder->ClearContent();
    holder->SetContent({K::Color_Red, K::Color_RewardBox});
    EXPECT_TRUE(log.Contains("No prefab found for Color_RewardBox in StorageSettings"));
    // The old brushes are checked after a frame, which leaves room for destruction that is put off
    // to the end of one.
    t->Frames(1);
    for (auto& brush : old) EXPECT_FALSE(brush) << "destroyed with the old content";
    EXPECT_EQ(holder->paintersTop.size() + holder->paintersBot.size(), 1u);
    EXPECT_EQ(holder->topLayoutGroup->transform().childCount() + holder->bottomLayoutGroup->transform().childCount(), 1u);
    // This tray is sized by the brushes made: two keys were given but one column is left. The
    // sticker tray counts the keys it is given.
    ExpectSized(*holder, 1.0f);
    // The one brush left stands in its row's first column.
    engine::Ref<ColorHandler> brush = holder->paintersBot.empty() ? holder->paintersTop[0] : holder->paintersBot[0];
    EXPECT_FLOAT_EQ(brush->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(brush->isInitializedPosition);
}

TEST_F(FlexibleHolderTraysTest, StickersAlternateFromTheBottomRowAndSizeByTheKeysGiven) {
    auto* holder = MakeTray<FlexibleStickersHolder>(FlexibleHolderTrays::Stickers);
    holder->SetContent({K::Sticker_1, K::Sticker_2, K::Sticker_3, K::Sticker_4, K::Sticker_5});
    // All five stickers are in stickersTop whichever row they stand in, and stickersBottom stays
    // empty. The row has to be read from each sticker's parent.
    ASSERT_EQ(holder->stickersTop.size(), 5u);
    std::vector<engine::Transform*> rows;
    for (auto& s : holder->stickersTop) rows.push_back(s->transform().parent());
    engine::Transform* b = &holder->bottomLayoutGroup->transform();
    engine::Transform* tp = &holder->topLayoutGroup->transform();
    EXPECT_EQ(rows, (std::vector<engine::Transform*>{b, tp, b, tp, b}));
    EXPECT_TRUE(holder->stickersBottom.empty());
    // Five keys in two rows fill 3 below and 2 above, so three columns.
    ExpectSized(*holder, 3.0f);
    // A normal sticker's decal paints the picture it shows.
    StickerHandler* first = holder->stickersTop[0].get();
    ASSERT_TRUE(first->stickerMeshRender);
    EXPECT_EQ(first->paintDecal.texture, first->stickerMeshRender->sharedMaterial()->mainTexture());
    EXPECT_EQ(first->dragCollider->gameObject().tag(), "Sticker");
}

// The plates are placed from the positions of laid-out items, so they come later than the items
// and are checked in two steps.
TEST_F(FlexibleHolderTraysTest, AccessoryPlatesComeAfterTheNextPhysicsStepOnePerOpenGroup) {
    LevelsSettings* levels = SingletonScriptableObject<LevelsSettings>::Mutable();
    ASSERT_NE(levels, nullptr);
    // Eyes and Mouth are the open locations. The hat and body keys passed below belong to others
    // and must be dropped.
    levels->defaultAvailableAccesoirs = {AccesoirLocation::Eyes, AccesoirLocation::Mouth};
    levels->gameLevels.clear();
    auto* holder = MakeTray<FlexibleAccessoriesHolder>(FlexibleHolderTrays::Accessories);
    holder->SetContent({K::Accesoir_Eyes_1, K::Accesoir_Mouth_1, K::Accesoir_Eyes_2, K::Accesoir_Hat_1,
                        K::Accesoir_Mouth_2, K::Accesoir_Eyes_3, K::Accesoir_Body_1});
    // Five of the seven keys remain. Three eyes take a spacer to make an even four, two borders
    // divide the groups and two mouths follow: 3 + 1 + 2 + 2 = 8 entries, or 4 columns in two
    // rows.
    ASSERT_EQ(holder->accesoirs.size(), 8u);  // eyes x3, spacer, border, border, mouth x2
    EXPECT_EQ(holder->accesoirs[3]->GetContentKey(), K::Spacer);
    EXPECT_EQ(holder->accesoirs[5]->GetContentKey(), K::Border);
    EXPECT_EQ(holder->accesoirs[7]->GetContentKey(), K::Accesoir_Mouth_2);
    EXPECT_EQ(holder->accesoirs[0]->currentLocation, AccesoirLocation::Eyes);
    ExpectSized(*holder, 4.0f);
    EXPECT_TRUE(holder->createdPlates.empty()) << "not before the rows have laid out";

    t->Frames(2);
    ASSERT_EQ(holder->createdPlates.size(), 2u);
    // Gives the index of the one active child of a plate, or -1 when none or several are active,
    // so a plate showing two pictures fails as well.
    auto shown = [](GameObject& plate) {
        int visible = -1, count = 0;
        for (size_t c = 0; c < plate.transform().childCount(); ++c)
            if (plate.transform().GetChild(c)->gameObject().activeSelf()) {
                visible = static_cast<int>(c);
                ++count;
            }
        return count == 1 ? visible : -1;
    };
    EXPECT_EQ(shown(*holder->createdPlates[0]), 1);
    EXPECT_EQ(shown(*holder->createdPlates[1]), 2);
    const vec3 first = holder->createdPlates[0]->transform().localPosition();
    EXPECT_EQ(first, FlexibleAccessoriesHolder::kPlateLocalPosition);
    // The second plate sits just after the divider column, on the plates' line.
    const vec3 second = holder->createdPlates[1]->transform().localPosition();
    // Entry 5 is the second border, the last item before the mouths. The plate takes its x from
    // there in world space, while height and depth are compared in the tray's local space.
    const vec3 divider = holder->accesoirs[5]->transform().position() + FlexibleAccessoriesHolder::kPlateOffset;
    EXPECT_NEAR(holder->createdPlates[1]->transform().position().x, divider.x, 1e-4f);
    EXPECT_FLOAT_EQ(second.y, FlexibleAccessoriesHolder::kPlateLocalPosition.y);
    EXPECT_FLOAT_EQ(second.z, FlexibleAccessoriesHolder::kPlateLocalPosition.z);

    // Nothing open: an empty tray and no plate.
    levels->defaultAvailableAccesoirs.clear();
    // Clearing must also drop the two plates made earlier, and the refill must not bring new ones
    // even after the frames that would place them.
    holder->ClearContent();
    holder->SetContent({K::Accesoir_Eyes_1, K::Accesoir_Mouth_1});
    t->Frames(2);
    EXPECT_TRUE(holder->accesoirs.empty());
    EXPECT_TRUE(holder->createdPlates.empty());
}

TEST_F(FlexibleHolderTraysTest, TheStationsPathLetsTheTrayScrollItsWholeContentPastTheStation) {
    auto* holder = MakeTray<FlexiblePaintersHolder>(FlexibleHolderTrays::Painters);
    holder->SetContent(InteractionSpot::TrayContentKeys("Color"));
    // The path is shaped after the tray is filled, since it depends on the length of the content.
    FlexibleHolderTrays::ShapePath(*tray.dragger, *holder, station->transform().position().x);
    const float length = holder->ContentLength();
    // The tray rests from -1 and ends at +1 around the station, so its travel is the length less
    // 2. A content 6 units long reaches from -1 to 5 at rest and has 4 units to scroll; at 2 or
    // less there would be nothing to test.
    ASSERT_GT(length, 2.0f);
    // At rest the tray starts just left of the station; scrolled to the other end its last
    // column has come to the station.
    EXPECT_NEAR(holder->StartPosition().x - station->transform().position().x, -1.0f, 1e-3f);
    // Distance 0 is the scrolled end of the path, not the resting one.
    tray.dragger->MoveObjectHolderDistance(0.0f);
    EXPECT_NEAR(holder->FinishPosition().x - station->transform().position().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace tw::test
