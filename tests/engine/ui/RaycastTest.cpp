/*
 * Puts images at known canvas positions and checks which of them a screen point hits, and in what
 * order from front to back. A test gives a point as an offset from the canvas centre, turns it
 * into screen pixels with ScreenAt and compares the names that HitNames lists. RaycastTest starts
 * with four images that its tests then reorder, hide, scale or cover, while the canvas group tests
 * build their own elements. GoogleTest makes a new fixture object for each test, so such changes
 * do not carry over.
 */
#include "UiTestUtil.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

class RaycastTest : public tw::test::UiFixture {
protected:
    // Three overlapping squares: back (large), middle, front; a lone one off to the side.
    void SetUp() override {
        // On the x axis Back spans -200 to 200, Middle -50 to 150 and Front 0 to 200. The probe
        // points rely on these spans: x 120 lies in all three, while x -20 lies in Middle and Back
        // but left of Front. Creation order is also sibling order, so changing it changes the
        // expected lists.
        back = MakeImage("Back", nullptr, {0, 0}, {400, 400});
        middle = MakeImage("Middle", nullptr, {50, 0}, {200, 200});
        front = MakeImage("Front", nullptr, {100, 0}, {200, 200});
        lone = MakeImage("Lone", nullptr, {-400, 600}, {100, 100});
    }
    Image *back, *middle, *front, *lone;
};

TEST_F(RaycastTest, ListsEveryHitFrontToBackInSiblingOrder) {
    EXPECT_EQ(HitNames(ScreenAt({120, 0})), (Strings{"Front", "Middle", "Back"}));
    EXPECT_EQ(HitNames(ScreenAt({-20, 0})), (Strings{"Middle", "Back"}));
    EXPECT_EQ(HitNames(ScreenAt({-190, 190})), (Strings{"Back"}));
    EXPECT_EQ(HitNames(ScreenAt({-400, 600})), (Strings{"Lone"}));
    EXPECT_TRUE(HitNames(ScreenAt({300, -300})).empty());
}

TEST_F(RaycastTest, ReorderingSiblingsChangesTheFrontMost) {
    // As first sibling, Front is drawn before the others and drops to the end of the list, while
    // Middle and Back keep their order relative to each other.
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(HitNames(ScreenAt({120, 0})), (Strings{"Middle", "Back", "Front"}));
}

TEST_F(RaycastTest, ChildrenAreInFrontOfTheirParentAndLaterSiblingsOfIt) {
    // A child's position counts from its parent's centre, so Badge sits at canvas (50, 0) and
    // covers x 40 to 60. Front covers that point too and stays ahead, because a later sibling of
    // the parent beats the parent's children.
    MakeImage("Badge", &middle->transform(), {0, 0}, {20, 20});
    EXPECT_EQ(HitNames(ScreenAt({50, 0})), (Strings{"Front", "Badge", "Middle", "Back"}));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
    // Three separate switches are covered: the target flag, an inactive object and, further down,
    // a disabled component. Each one removes just its own image from the list.
    front->raycastTarget = false;
    middle->gameObject().SetActive(false);
    EXPECT_EQ(HitNames(ScreenAt({120, 0})), (Strings{"Back"}));
    back->SetEnabled(false);
    EXPECT_TRUE(HitNames(ScreenAt({120, 0})).empty());
}

TEST_F(RaycastTest, ZeroScaleHidesFromHits) {
    front->transform().SetLocalScale(vec3(0.0f));
    EXPECT_EQ(HitNames(ScreenAt({120, 0})), (Strings{"Middle", "Back"}));
}

TEST_F(RaycastTest, TransparentImagesStillCatchHits) {
    front->SetAlpha(0.0f);
    EXPECT_EQ(HitNames(ScreenAt({120, 0})).front(), "Front");
}

TEST_F(RaycastTest, ScaledAndRotatedRectanglesAreHitWhereTheyAreDrawn) {
    lone->transform().SetLocalScale(vec3(2.0f));
    // The point is 90 to the right of the image's centre. At scale 1 the half width is 50 and it
    // would miss; at scale 2 the half width is 100 and it hits.
    EXPECT_EQ(HitNames(ScreenAt({-400 + 90, 600})), (Strings{"Lone"}));
    lone->transform().SetLocalScale(vec3(1.0f));
    lone->GetComponent<RectTransform>()->SetSizeDelta({300, 20});
    // The turn makes the 300x20 strip stand upright, reaching 150 up and down but 10 to each side.
    // So 140 above the centre hits and 140 to the right misses, the reverse of the unrotated
    // strip.
    lone->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitNames(ScreenAt({-400, 600 + 140})), (Strings{"Lone"}));
    EXPECT_TRUE(HitNames(ScreenAt({-400 + 140, 600})).empty());
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsInFront) {
    GameObject* popupCanvas = Canvas::Create("Popup", 10);
    MakeImage("Popup", &popupCanvas->transform(), {0, 0}, {100, 100});
    GameObject* underCanvas = Canvas::Create("Under", -5);
    MakeImage("Under", &underCanvas->transform(), {0, 0}, {100, 100});
    EXPECT_EQ(HitNames(ScreenAt({-20, 0})), (Strings{"Popup", "Middle", "Back", "Under"}));
    // Under stays at -5, so an order of -10 moves Popup from the very front to behind it. The new
    // order must count for the next query without the canvas being rebuilt.
    popupCanvas->GetComponent<Canvas>()->SetSortingOrder(-10);
    EXPECT_EQ(HitNames(ScreenAt({-20, 0})), (Strings{"Middle", "Back", "Under", "Popup"}));
}

TEST_F(RaycastTest, OnlyTheUiLayerCountsForTheEventSystem) {
    EventSystem* es = AddEventSystem();
    front->gameObject().SetLayer(0);
    std::vector<std::string> names;
    // This asks the event system itself, which filters by layer. Front covers the point but is now
    // on layer 0, so it drops out and the images behind it remain.
    for (auto& h : es->RaycastAll(ScreenAt({120, 0}))) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (Strings{"Middle", "Back"}));
    EXPECT_EQ(middle->gameObject().layer(), LayerMask::NameToLayer("UI"));
}

class CanvasGroupRaycastTest : public tw::test::UiFixture {};

TEST_F(CanvasGroupRaycastTest, GroupThatDoesNotBlockLetsHitsThroughToWhatIsBehind) {
    MakeImage("Behind", nullptr, {0, 0}, {300, 300});
    RectTransform* panel = MakeRect("Panel", nullptr, {0, 0}, {300, 300});
    MakeImage("PanelBg", &panel->transform(), {0, 0}, {300, 300});
    MakeImage("PanelButton", &panel->transform(), {0, 0}, {100, 100});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames(ScreenAt({0, 0})), (Strings{"PanelButton", "PanelBg", "Behind"}));
    // The group sits on Panel, which draws nothing itself, yet the flag takes both of its images
    // out of the hits. The point then falls through to Behind, which lies outside the group.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames(ScreenAt({0, 0})), (Strings{"Behind"}));
}

TEST_F(CanvasGroupRaycastTest, NestedGroupsCombineUnlessOneIgnoresItsParents) {
    RectTransform* outer = MakeRect("Outer", nullptr, {0, 0}, {300, 300});
    RectTransform* inner = MakeRect("Inner", &outer->transform(), {0, 0}, {300, 300});
    MakeImage("Leaf", &inner->transform(), {0, 0}, {100, 100});
    auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    // Inner still blocks by its own setting, but one group on the way up that does not block is
    // enough to take Leaf out.
    outerGroup->blocksRaycasts = false;
    EXPECT_TRUE(HitNames(ScreenAt({0, 0})).empty());
    // The walk up the parents now ends at Inner, so Outer's setting no longer reaches Leaf. Outer
    // itself is unchanged, as the last check shows.
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitNames(ScreenAt({0, 0})), (Strings{"Leaf"}));
    EXPECT_FALSE(CanvasGroup::GroupsBlockRaycasts(outer->gameObject()));
}

TEST_F(CanvasGroupRaycastTest, MaskClipsHitsToTheViewport) {
    RectTransform* viewport = MakeRect("Viewport", nullptr, {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<RectMask2D>();
    // Item covers y 50 to 250 and the viewport ends at y 100. The point at 90 is inside both,
    // while the one at 150 is inside Item but clipped away.
    MakeImage("Item", &viewport->transform(), {0, 150}, {100, 200});  // sticks out at the top
    EXPECT_EQ(HitNames(ScreenAt({0, 90})), (Strings{"Item"}));
    EXPECT_TRUE(HitNames(ScreenAt({0, 150})).empty());
}

TEST_F(CanvasGroupRaycastTest, TextIsATargetUnlessTurnedOff) {
    RectTransform* label = MakeRect("Label", nullptr, {0, 0}, {200, 80});
    auto* text = label->gameObject().AddComponent<Text>();
    text->SetText("Play");
    EXPECT_EQ(HitNames(ScreenAt({0, 0})), (Strings{"Label"}));
    text->raycastTarget = false;
    EXPECT_TRUE(HitNames(ScreenAt({0, 0})).empty());
}

}  // namespace
