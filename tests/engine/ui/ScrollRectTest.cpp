/*
 * Plays scripted touches on a scrolling list and checks where its content comes to rest. SetUp
 * builds a view, the taller content and a button inside it; tests then queue presses, moves and
 * releases on the input script and run frames so that they take effect. Scrolling up raises the
 * content's anchored y from 0 to at most 1200 - 400 = 800, and the expected values build on that
 * range. Tests of exact positions switch inertia off, because the content would otherwise keep
 * moving after the release.
 */
#include "UiTestUtil.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical list: a 400x400 viewport over content 400x1200 pinned to its top.
class ScrollRectTest : public tw::test::UiFixture {
protected:
    void SetUp() override {
        AddEventSystem();
        Image* view = MakeImage("Scroll", nullptr, {0, 0}, {400, 400});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = MakeRect("Content", &view->transform(), {0, 0}, {400, 1200});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // With anchors at both sides the x value is added to the view's width. The 400 given at
        // creation would now mean 800 wide, so it is set to 0 to match the view.
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        button = MakeImage("Item", &content->transform(), {0, -100}, {300, 150})
                     ->gameObject()
                     .AddComponent<Button>();
        // The lambda uses this object, so the subscription must not outlive it. Keeping the bag as
        // a member ties the two together.
        button->onClick.Subscribe(bag, [this] { ++clicks; });
        // The offset of -100 now counts from the content's top edge, which puts the button's
        // centre at canvas y 200 - 100 = 100. The tap test aims there.
        button->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    }
    // Positive dy moves the finger up, which raises the content's anchored y. The script takes one
    // step after another as frames run, and the three extra frames leave room for the release to
    // be handled.
    void DragBy(vec2 from, float dy, int frames = 6) {
        input().Script().Drag(ScreenAt(from), ScreenAt(from + vec2(0, dy)), frames);
        eng.Frames(frames + 3);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    SubscriptionBag bag;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongTheAllowedAxis) {
    scroll->inertia = false;
    // The content follows the whole way from the press, -150 to 50, so it moves 200 and the first
    // short step is not lost. The 40 sideways must have no effect, as horizontal scrolling is off.
    input().Script().Press(ScreenAt({0, -150})).MoveTo(ScreenAt({0, -120})).MoveTo(ScreenAt({40, 50}));
    eng.Frames(3);
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    input().Script().Release();
    eng.Frames(2);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    // One means the top and zero the bottom: 200 of the 800 hidden units are scrolled, which
    // leaves 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 800.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    DragBy({0, 20}, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->anchoredPosition().y, 100);
}

TEST_F(ScrollRectTest, TapOnAButtonInsideStillClicks) {
    input().Script().Tap(ScreenAt({0, 100}));
    eng.Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    DragBy({0, -150}, -300);  // pulling down past the top
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Three drags of 300 ask for 900, more than the 800 available, so the last one must be cut
    // short.
    DragBy({0, -150}, 300);
    DragBy({0, -150}, 300);
    DragBy({0, -150}, 300);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);  // 1200 - 400
}

TEST_F(ScrollRectTest, ElasticPullsBackAfterRelease) {
    scroll->inertia = false;
    DragBy({0, -150}, -300);
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);  // rubber-banded, not 1:1
    // With inertia off, the way back to the edge is the work of the elastic pull alone.
    eng.Seconds(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaKeepsItMovingAndThenItStops) {
    DragBy({0, -150}, 200, 4);
    const float atRelease = content->anchoredPosition().y;
    eng.Frames(5);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, atRelease);
    eng.Seconds(5.0);
    // Compared exactly, so the velocity has to be set to zero at some point and not merely fade
    // towards it.
    EXPECT_EQ(scroll->velocity(), vec2(0.0f));
    EXPECT_LE(content->anchoredPosition().y, 800.0f + 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    // A quarter from the bottom means that three quarters of the 800 are scrolled, which is 600.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);

    // Twice as wide as the view: each axis is set on its own and the other stays.
    content->SetSizeDelta({400, 1200});
    // The content is now 400 + 400 = 800 wide, with 400 hidden. Its centred pivot runs from x 200
    // at the left end to -200 at the right, so 0.25 gives 200 - 100 = 100. This works although
    // horizontal dragging is switched off.
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
    scroll->SetNormalizedPosition({1.0f, 0.0f});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
