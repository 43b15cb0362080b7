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
#include "game/workshop/StartDragPosition.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {
namespace {

using engine::GameObject;
using engine::vec3;

class StationItemsTest : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        t = std::make_unique<TestEngine>();
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
        row = t->Create("BottomRow");
    }
    // An item under the row: its model as the first child, its drag collider on the second.
    template <class Item>
    Item* Make(ContentKey key, vec3 at) {
        GameObject* root = t->Create("Item", &row->transform());
        root->transform().SetLocalPosition(at);
        t->Create("Model", &root->transform())->transform().SetLocalPosition(vec3(0, 0.2f, 0));
        GameObject* pick = t->Create("DragCollider", &root->transform());
        auto* item = root->AddComponent<Item>();
        item->contentKey = key;
        item->dragCollider = pick->AddComponent<engine::physics::BoxCollider>();
        return item;
    }

    std::unique_ptr<TestEngine> t;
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
        auto* brush = Make<ColorHandler>(c.key, vec3(0));  // first column
        EXPECT_FALSE(brush->isInitializedPosition);
        t->Frames(2);
        EXPECT_TRUE(brush->isInitializedPosition);
        EXPECT_EQ(brush->dragCollider->enabled(), c.owned);
        EXPECT_EQ(static_cast<bool>(brush->paidContent), c.priced);
    }
}

TEST_F(StationItemsTest, NewMarkerShowsOnTheFirstItemOfAKeyOnly) {
    PlayerStorage::SetMarkedContentKeys({ContentKey::Accesoir_Hat_9});
    auto* first = Make<Accesoir>(ContentKey::Accesoir_Hat_9, vec3(0));
    auto* second = Make<Accesoir>(ContentKey::Accesoir_Hat_9, vec3(1, 0, 0));
    first->Initialize();
    second->Initialize();
    EXPECT_TRUE(PlayerStorage::MarkedContentKeys().empty());
    EXPECT_TRUE(first->markerInstance);
    EXPECT_FALSE(second->markerInstance);
}

TEST_F(StationItemsTest, AccessoryGoesBackToItsRecordedPoseAndIsPickedByItsTag) {
    auto* hat = Make<Accesoir>(ContentKey::Accesoir_Hat_2, vec3(0.5f, 0, 0));
    hat->Initialize();
    EXPECT_EQ(hat->dragCollider->gameObject().tag(), "Accesoir");
    GameObject* model = &hat->transform().GetChild(0)->gameObject();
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
        root->SetActive(false);
        auto* bomb = root->AddComponent<BathBombColorHandler>();
        bomb->animateTransform = model;
        bomb->startDelay = 0.1f;
        root->SetActive(true);
        bombs.push_back(bomb);
    }
    t->Seconds(0.45);
    EXPECT_EQ(engine::tween::TweensById(BathBombColorHandler::kBounceId).size(), 2u);
    for (auto* bomb : bombs) {
        ASSERT_TRUE(bomb->GetComponent<StartDragPosition>());
        EXPECT_EQ(bomb->GetComponent<StartDragPosition>()->localStartPosition, vec3(0));
        EXPECT_GT(glm::length(bomb->animateTransform->transform().localPosition()), 1e-4f);  // mid-bounce
    }
    BathBombColorHandler::StopAnimateBounce();
    EXPECT_TRUE(engine::tween::TweensById(BathBombColorHandler::kBounceId).empty());
    for (auto* bomb : bombs) EXPECT_NEAR(glm::length(bomb->animateTransform->transform().localPosition()), 0.0f, 1e-5f);
    t->Seconds(0.5);
    for (auto* bomb : bombs) EXPECT_NEAR(glm::length(bomb->animateTransform->transform().localPosition()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace tw::test
