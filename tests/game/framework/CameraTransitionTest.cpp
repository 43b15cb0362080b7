/*
 * Checks a masked scene transition in two parts: its timing on a simulated clock and the geometry
 * of its cover. The timing tests share a fixture with a UI controller and a canvas group, and
 * count the opened event. Creating a transition starts the opening by itself, and TransitIn closes
 * it again. The geometry tests need no transition: they draw a cover at a given mask scale and
 * test points against its triangles, or query the outline directly.
 */
#include <gtest/gtest.h>

#include "engine/render/Draw2D.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Singleton.h"
#include "game/ui/UIController.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

class CameraTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* hub = engine::GameObject::Create("UI");
        hub->SetActive(false);
        ui = hub->AddComponent<UIController>();
        group = hub->AddComponent<engine::ui::CanvasGroup>();
        // Starting at alpha 0 makes a later alpha of 1 proof that the opening made the UI appear.
        group->SetAlpha(0.0f);
        hub->SetActive(true);
        opened = 0;
        CameraTransition::OnOpened.Subscribe(*ui, [this] { ++opened; });
    }

    // Expected mask scale `t` seconds into a tween from `from` to `to` with `ease`.
    static float Expected(float from, float to, engine::Ease ease, float t) {
        // Halfway through, InCubic gives 0.125, so opening from 0.1 to 625 has reached only about
        // 78.2.
        return from + (to - from) * engine::tween::EaseValue(ease, t / CameraTransition::TransitSeconds);
    }

    tw::test::TestEngine t;
    UIController* ui = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    int opened = 0;
};

TEST_F(CameraTransitionTest, CreationOpensAndShowsTheUIAfterHalfASecond) {
    CameraTransition* transition = CameraTransition::Create();
    EXPECT_FLOAT_EQ(transition->MaskScale(), CameraTransition::ClosedScale);
    EXPECT_TRUE(transition->backGroundRenderer->gameObject().activeSelf());
    t.Seconds(0.24);
    // The elapsed time is read from the engine clock, so the expected scale matches the frames
    // that really ran.
    const float elapsed = static_cast<float>(t->time().time);
    EXPECT_NEAR(transition->MaskScale(), Expected(0.1f, 625.0f, engine::Ease::InCubic, elapsed), 20.0f);
    // At 0.24 s of 0.5 the curve gives about 69 where a linear tween would give about 300, so the
    // limit of 100 tells them apart.
    EXPECT_LT(transition->MaskScale(), 100.0f) << "in-cubic opens slowly at first";
    t.Seconds(0.22);  // just before 0.5 s
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(transition->backGroundRenderer->gameObject().activeSelf());
    t.Seconds(0.06);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(transition->MaskScale(), CameraTransition::OpenScale);
    EXPECT_FALSE(transition->backGroundRenderer->gameObject().activeSelf());
    EXPECT_FALSE(transition->bearMask->activeSelf());
    // The fade starts when the opening ends, so its whole length has to pass again, plus 0.02 s to
    // get beyond its end.
    t.Seconds(UIController::ShowAllUISeconds + 0.02);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "ShowAllUI fades the hub in";
}

TEST_F(CameraTransitionTest, TransitInClosesFromFullyOpen) {
    CameraTransition* transition = CameraTransition::Create();
    // Lets the opening finish first, so the closing starts from the full scale and the event has
    // already been counted once.
    t.Seconds(1.0);
    const double start = t->time().time;
    transition->TransitIn();
    EXPECT_TRUE(transition->backGroundRenderer->gameObject().activeSelf());
    EXPECT_TRUE(transition->bearMask->activeSelf());
    EXPECT_FLOAT_EQ(transition->MaskScale(), CameraTransition::OpenScale);
    t.Seconds(0.1);
    const float elapsed = static_cast<float>(t->time().time - start);
    EXPECT_NEAR(transition->MaskScale(), Expected(625.0f, 0.1f, engine::Ease::OutCubic, elapsed), 50.0f);
    // At 0.1 s OutCubic has covered about 49% of the way, leaving about 320; a linear tween would
    // still be at 500.
    EXPECT_LT(transition->MaskScale(), 400.0f) << "out-cubic closes fast at first";
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(transition->MaskScale(), CameraTransition::ClosedScale);
    EXPECT_TRUE(transition->backGroundRenderer->gameObject().activeSelf()) << "stays closed";
    EXPECT_EQ(opened, 1) << "only the opening tells the hub";
}

TEST_F(CameraTransitionTest, IsFoundAsTheSingleInstance) {
    CameraTransition* transition = CameraTransition::Create();
    EXPECT_EQ(CameraTransition::Instance(), transition);
}

// The cover's geometry: closed it fills its rectangle, open it draws nothing, between the
// two it leaves a window around the mask.
TEST(TransitionCoverTest, WindowFollowsTheMaskScale) {
    tw::test::TestEngine t;
    engine::GameObject* coverGo = engine::ui::RectTransform::CreateUIObject("Cover");
    auto* cover = coverGo->AddComponent<TransitionCover>();
    engine::GameObject* mask = engine::ui::RectTransform::CreateUIObject("Mask", &coverGo->transform());
    cover->mask = mask;
    // The rectangle is centred on the origin, so the point (0, 0) is its middle and the corners
    // lie at 540 and 960.
    const engine::Rect rect{-540.0f, -960.0f, 1080.0f, 1920.0f};
    auto draw = [&](float scale) {
        mask->transform().SetLocalScale(engine::vec3(scale));
        engine::render::DrawList2D list;
        engine::ui::UiGeometry g(list, 1.0f);
        g.Begin(engine::mat4(1.0f), false, {});
        cover->Populate(g, rect, engine::Color::white());
        return list;
    };
    // Is a point covered by any triangle of the list?
    auto covered = [](const engine::render::DrawList2D& list, engine::vec2 p) {
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            const engine::vec2 a = list.vertices[list.indices[i]].position,
                               b = list.vertices[list.indices[i + 1]].position,
                               c = list.vertices[list.indices[i + 2]].position;
            // The sign of this cross product tells on which side of the line from u to v the point
            // w lies.
            auto side = [](engine::vec2 u, engine::vec2 v, engine::vec2 w) {
                return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
            };
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            // A point is inside when the three signs do not disagree, whichever way the triangle
            // winds. Zero agrees with both, so points on an edge count as covered.
            if (!(neg && pos)) return true;
        }
        return false;
    };
    // The closed scale is small but not zero, so the cover has to close the window completely
    // here, even at the centre.
    const auto closed = draw(CameraTransition::ClosedScale);
    for (engine::vec2 p : {engine::vec2(0, 0), engine::vec2(500, 900), engine::vec2(-530, -950)})
        EXPECT_TRUE(covered(closed, p)) << p.x << "," << p.y;
    // At 4 units of radius per unit of scale, 625 gives 2500, well past the roughly 1101 units
    // from centre to corner, so no cover is left to draw.
    EXPECT_TRUE(draw(CameraTransition::OpenScale).indices.empty());
    const auto half = draw(60.0f);  // head radius 240 units
    EXPECT_FALSE(covered(half, {0, 0}));
    EXPECT_FALSE(covered(half, {0, 230}));
    EXPECT_TRUE(covered(half, {0, -260}));
    EXPECT_TRUE(covered(half, {500, 900}));
    // The ears: above-left of the head is open, straight left at that height is not.
    EXPECT_FALSE(covered(half, {-0.72f * 240, 0.78f * 240 + 0.3f * 240}));
    // This point is about 277 units from the centre, outside the head radius of 240, and there is
    // no ear on the lower side.
    EXPECT_TRUE(covered(half, {-0.72f * 240, -0.9f * 240}));
}

TEST(TransitionCoverTest, ShapeExtentIsTheHeadWithTwoEars) {
    EXPECT_FLOAT_EQ(TransitionCover::ShapeExtent(-engine::Mathf::PI / 2), 1.0f) << "chin";
    EXPECT_FLOAT_EQ(TransitionCover::ShapeExtent(0.0f), 1.0f);
    const float towardEar = std::atan2(0.78f, 0.72f);
    // The ray passes through the ear's centre, so the outline lies at the distance to that centre
    // plus the ear's radius: about 1.06 + 0.42 = 1.48.
    EXPECT_NEAR(TransitionCover::ShapeExtent(towardEar), std::hypot(0.72f, 0.78f) + 0.42f, 1e-4f);
    EXPECT_NEAR(TransitionCover::ShapeExtent(engine::Mathf::PI - towardEar),
                TransitionCover::ShapeExtent(towardEar), 1e-5f);
}

}  // namespace
