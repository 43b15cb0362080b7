// Station items over the shipped unlock rules: the new marker shows once per key, a brush in
// its row's first column is initialised, an accessory goes back to its recorded pose.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/boot/GameBoot.h"
#include "game/state/PlayerStorage.h"
#include "game/workshop/Accesoir.h"
#include "engine/tween/Tweens.h"
#include "game/workshop/BathBombColorHandler.h"
#include "game/workshop/ColorHandler.h"
#include "engine/core/Scene.h"
#include "engine/paint/ColorCounter.h"
#include "engine/render/Primitives.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/workshop/ColorCanHandler.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/PaintColor.h"
#include "game/workshop/StartDragPosition.h"
#include "game/workshop/StickerHandler.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::vec3;

// Builds items by hand under one row, in a test engine with the game registered and the player's
// storage initialised.
class StationItemsTest : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        // The game is registered with the new engine before storage is initialised, and both come
        // before the first object is created.
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        row = t->Create("BottomRow");
    }
    // An item under the row: its model as the first child, its drag collider on the second.
    template <class Item>
    Item* Make(ContentKey key, vec3 at) {
        // The order of the children matters: the model has to be child 0, where the accessory test
        // looks it up. The root is placed before the item component is added, so the component
        // never sees it elsewhere.
        GameObject* root = t->Create("Item", &row->transform());
        root->transform().SetLocalPosition(at);
        t->Create("Model", &root->transform())->transform().SetLocalPosition(vec3(0, 0.2f, 0));
        GameObject* pick = t->Create("DragCollider", &root->transform());
        // The component is enabled here, before its key and collider are set. Work that needs them
        // has to come later, so the tests run a frame or call Initialize or SetUp themselves.
        auto* item = root->AddComponent<Item>();
        item->contentKey = key;
        item->dragCollider = pick->AddComponent<engine::physics::BoxCollider>();
        return item;
    }

    std::unique_ptr<TestEngine> t;
    // Belongs to the engine's scene; this is only a pointer to it and is not deleted here.
    GameObject* row = nullptr;
};

TEST_F(StationItemsTest, ABrushAtItsRowsOriginIsInitialisedAfterItsFirstFrame) {
    struct Case {
        const char* name;
        ContentKey key;
        bool owned, priced;
    };
    for (const Case& c : {Case{"owned", ContentKey::Color_Red, true, false},
                          Case{"priced", ContentKey::Color_Gradient_1, false, true}}) {
        SCOPED_TRACE(c.name);
        // The origin is the edge case: a recorded position of zero looks the same as one never
        // set, so the test reads the flag and not the coordinates.
        auto* brush = Make<ColorHandler>(c.key, vec3(0));  // first column
        EXPECT_FALSE(brush->isInitializedPosition);
        t->Frames(2);
        EXPECT_TRUE(brush->isInitializedPosition);
        // An owned brush can be picked up. A priced one has its collider off and carries paid
        // content instead.
        EXPECT_EQ(brush->dragCollider->enabled(), c.owned);
        EXPECT_EQ(static_cast<bool>(brush->paidContent), c.priced);
    }
}

TEST_F(StationItemsTest, NewMarkerShowsOnTheFirstItemOfAKeyOnly) {
    PlayerStorage::SetMarkedContentKeys({ContentKey::Accesoir_Hat_9});
    auto* first = Make<Accesoir>(ContentKey::Accesoir_Hat_9, vec3(0));
    auto* second = Make<Accesoir>(ContentKey::Accesoir_Hat_9, vec3(1, 0, 0));
    // The first Initialize shows the marker and takes the key out of the marked list, so the
    // second item with that key finds nothing to show. Whichever item is initialised first gets
    // the marker.
    first->Initialize();
    second->Initialize();
    EXPECT_TRUE(PlayerStorage::MarkedContentKeys().empty());
    EXPECT_TRUE(first->markerInstance);
    EXPECT_FALSE(second->markerInstance);
}

TEST_F(StationItemsTest, AccessoryGoesBackToItsRecordedPoseAndIsPickedByItsTag) {
    auto* hat = Make<Accesoir>(ContentKey::Accesoir_Hat_2, vec3(0.5f, 0, 0));
    // Initialize records the pose that ResetPositions goes back to, here the hat at x = 0.5 and
    // its model at y = 0.2, so it has to run before anything is moved.
    hat->Initialize();
    EXPECT_EQ(hat->dragCollider->gameObject().tag(), "Accesoir");
    GameObject* model = &hat->transform().GetChild(0)->gameObject();
    // Hat and model are moved separately because each has a recorded place of its own, and
    // restoring one would not bring back the other.
    hat->transform().SetLocalPosition(vec3(3, 2, 1));
    hat->transform().SetEulerAngles(vec3(0, 90, 0));
    model->transform().SetLocalPosition(vec3(0, 1, 0));
    hat->HideAccesoir();
    EXPECT_FALSE(model->activeSelf());
    hat->ResetPositions();
    EXPECT_EQ(hat->transform().localPosition(), vec3(0.5f, 0, 0));
    EXPECT_NEAR(glm::length(hat->transform().eulerAngles()), 0.0f, 1e-3f);
    EXPECT_EQ(model->transform().localPosition(), vec3(0, 0.2f, 0));
    EXPECT_TRUE(model->activeSelf());
}

TEST_F(StationItemsTest, OneStopEndsEveryBathBombsBounceAtItsRestingPlace) {
    std::vector<BathBombColorHandler*> bombs;
    for (float x : {0.0f, 1.0f}) {
        GameObject* root = t->Create("BathBomb", &row->transform());
        root->transform().SetLocalPosition(vec3(x, 0, 0));
        GameObject* model = t->Create("Model", &root->transform());
        // The object is off while the component is added, so that its enable work first runs with
        // the model and the delay already set.
        root->SetActive(false);
        auto* bomb = root->AddComponent<BathBombColorHandler>();
        bomb->animateTransform = model;
        bomb->startDelay = 0.1f;
        root->SetActive(true);
        bombs.push_back(bomb);
    }
    // Past the 0.1 second delay and in the middle of the bounce, so both tweens are alive and both
    // models are away from rest.
    t->Seconds(0.45);
    EXPECT_EQ(engine::tween::TweensById(BathBombColorHandler::kBounceId).size(), 2u);
    for (auto* bomb : bombs) {
        ASSERT_TRUE(bomb->GetComponent<StartDragPosition>());
        // Zero for the bomb at x = 1 as well, so what is recorded is not the root's place in the
        // row.
        EXPECT_EQ(bomb->GetComponent<StartDragPosition>()->localStartPosition, vec3(0));
        EXPECT_GT(glm::length(bomb->animateTransform->transform().localPosition()), 1e-4f);  // mid-bounce
    }
    // One static call ends both bounces through their shared tween id and puts each model back at
    // rest.
    BathBombColorHandler::StopAnimateBounce();
    EXPECT_TRUE(engine::tween::TweensById(BathBombColorHandler::kBounceId).empty());
    for (auto* bomb : bombs) EXPECT_NEAR(glm::length(bomb->animateTransform->transform().localPosition()), 0.0f, 1e-5f);
    // Running on shows that no delayed or repeating tween starts the bounce again.
    t->Seconds(0.5);
    for (auto* bomb : bombs) EXPECT_NEAR(glm::length(bomb->animateTransform->transform().localPosition()), 0.0f, 1e-5f);
}

TEST_F(StationItemsTest, ColourCountersCountTheBrushColoursPresentWhileTheyArePresent) {
    const engine::Color red(1.0f, 0.0f, 0.0f), blue(0.0f, 0.0f, 1.0f);
    // The layer starts out entirely red, so red must account for the whole total and blue for none
    // of it.
    auto layer = std::make_shared<engine::paint::PaintLayer>(*engine::render::CreateQuad(engine::vec2(1.0f)), 16, 16, red);
    auto counter = [&] {
        auto c = std::make_shared<engine::paint::ColorCounter>(layer, engine::paint::ColorCounter::ThresholdFrom(1.0f));
        // Colours and counters may arrive in either order: a counter added early learns of later
        // brushes, and one added late gets the brushes already present.
        PaintColor::AddCounter(c);
        return c;
    };
    auto before = counter();  // a part set up before the tray filled
    auto* redBrush = Make<ColorHandler>(ContentKey::Color_Red, vec3(0));
    redBrush->color = red;
    redBrush->SetUp();
    auto* blueBrush = Make<ColorHandler>(ContentKey::Color_Blue_Dark, vec3(1, 0, 0));
    // The colour is set before SetUp, which is what makes it known to the counters.
    blueBrush->color = blue;
    blueBrush->SetUp();
    auto after = counter();  // and one set up after
    for (auto* c : {before.get(), after.get()}) {
        c->Recount();
        EXPECT_EQ(c->colorCount(), 2);
        EXPECT_EQ(c->GetCount(engine::Color32::From(red)), c->Total());
        EXPECT_EQ(c->GetCount(engine::Color32::From(blue)), 0);
    }
    // Destroy takes effect with the next frame. The brush then withdraws its colour from both
    // counters, and red counts zero although the layer is still painted red.
    engine::Destroy(&redBrush->gameObject());  // a tray rebuilt
    t->Frames(1);
    for (auto* c : {before.get(), after.get()}) {
        c->Recount();
        EXPECT_EQ(c->colorCount(), 1);
        EXPECT_EQ(c->GetCount(engine::Color32::From(red)), 0) << "a colour no brush has counts nothing";
    }
    // Only the blue brush is left.
    EXPECT_EQ(PaintColor::Present().size(), 1u);
}

TEST_F(StationItemsTest, SwatchesAndCansCarryTheirCataloguePaint) {
    MaterialHolder* swatch = MaterialHolder::Create(ContentKey::Texture_Fabric_1_Toy, &row->transform());
    ASSERT_NE(swatch, nullptr);
    ASSERT_TRUE(swatch->material);
    EXPECT_TRUE(swatch->material->mainTexture());
    EXPECT_EQ(swatch->dragCollider->gameObject().tag(), "MaterialHolder");
    EXPECT_EQ(swatch->dragCollider->gameObject().layer(), WorkshopLayers::Material);
    // A key that names no material gives null, not a default material.
    EXPECT_EQ(MaterialHolder::MaterialOf(ContentKey::Toy_Cactus), nullptr);

    const engine::paint::FillPainter red = ColorCanHandler::FillOf(ContentKey::PaintingCan_Red);
    EXPECT_FALSE(red.texture) << "a plain paint floods its colour";
    EXPECT_GT(red.color.r, 0.8f);
    const engine::paint::FillPainter zebra = ColorCanHandler::FillOf(ContentKey::PaintingCan_Zebra);
    EXPECT_TRUE(zebra.texture) << "a patterned paint floods its pattern";
    // White is the neutral tint, so the pattern keeps its own colours.
    EXPECT_EQ(zebra.color, engine::Color::white());
}

TEST_F(StationItemsTest, ANormalStickerStampsOnReleaseAndA3DStickerLeavesACopyPerRelease) {
    FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(FlexibleHolderTrays::Stickers, &row->transform());
    auto* holder = dynamic_cast<FlexibleStickersHolder*>(tray.holder);
    ASSERT_NE(holder, nullptr);
    holder->SetContent({ContentKey::Sticker_1, ContentKey::Sticker_53});
    ASSERT_EQ(holder->stickersTop.size(), 2u);
    // Sorted out by the isVip flag, so the test does not depend on the order in which the holder
    // lays out its content.
    StickerHandler* flat = holder->stickersTop[0]->isVip ? holder->stickersTop[1].get() : holder->stickersTop[0].get();
    StickerHandler* vip = holder->stickersTop[0]->isVip ? holder->stickersTop[0].get() : holder->stickersTop[1].get();
    ASSERT_TRUE(vip->isVip);
    ASSERT_FALSE(flat->isVip);

    // Hiding swaps the tray mesh for the stamp that applies on release, and ShowSticker swaps them
    // back.
    flat->HideSticker(vec3(0, 1, 0));
    EXPECT_TRUE(flat->hitScreenStickerEnabled);
    EXPECT_FALSE(flat->stickerMeshRender->enabled());
    flat->ShowSticker();
    EXPECT_FALSE(flat->hitScreenStickerEnabled);
    EXPECT_TRUE(flat->stickerMeshRender->enabled());

    // Armed over the toy: every release leaves one copy, at the last hit.
    int applied = 0;
    auto subscription = StickerHandler::OnVipStickerApplied.Subscribe([&] { ++applied; });
    // Without a level toy the copies stay where they were left, at the top of the scene.
    auto copies = [&] {
        // Copies are recognised by the key's name among the root objects of all scenes. The search
        // is made afresh on each call, so it can be repeated after more taps.
        std::vector<GameObject*> found;
        for (engine::Scene* scene : engine::Engine::Current().scenes().AllScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                if (root->name() == ContentKeyName(ContentKey::Sticker_53)) found.push_back(root);
        return found;
    };
    // Hiding the 3D sticker arms it and moves its model to the hit point.
    vip->HideSticker(vec3(0.2f, 1.0f, -0.5f));
    EXPECT_NEAR(glm::distance(vip->vipStickerTransform->transform().position(), vec3(0.2f, 1.0f, -0.5f)), 0.0f, 1e-4f);
    for (int release = 0; release < 2; ++release) {
        // The tap only supplies a release. Both copies must appear at the armed point, whatever
        // the screen position tapped.
        t->Pointer().Tap(engine::vec2(100, 100));
        t->PlayInput();
        t->Frames(1);
    }
    EXPECT_EQ(applied, 2);
    ASSERT_EQ(copies().size(), 2u);
    for (GameObject* copy : copies())
        EXPECT_NEAR(glm::distance(copy->transform().position(), vec3(0.2f, 1.0f, -0.5f)), 0.0f, 1e-4f);
    // ShowSticker disarms it: the next release adds no copy, the two already left stay, and the
    // model returns to its local origin.
    vip->ShowSticker();
    t->Pointer().Tap(engine::vec2(100, 100));
    t->PlayInput();
    t->Frames(1);
    EXPECT_EQ(applied, 2) << "disarmed";
    EXPECT_EQ(copies().size(), 2u);
    EXPECT_EQ(vip->vipStickerTransform->transform().localPosition(), vec3(0));
}

}  // namespace
}  // namespace tw::test
