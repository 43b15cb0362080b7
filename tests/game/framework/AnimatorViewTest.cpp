/*
 * Runs animated views through a small hand-built animator and records each callback as a line of
 * text, so that the order of a show or hide can be compared as a list. Every view shares the
 * fixture's log and reports to the static EventSystemController, which keeps the input off while
 * at least one view is animating. Tests make a view with MakeView, start a show or hide and then
 * advance the engine by frames or seconds, because animated callbacks arrive as time passes.
 * HideImmediately is the exception and finishes within the call. The controller's state outlives a
 * test, so it is reset after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimatorView.h"
#include "game/framework/EventSystemController.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::anim;
using namespace tw::Module::Ui;
using Strings = std::vector<std::string>;
using Type = AnimatorController::ParameterType;

namespace {

// Hidden --Show--> Showing (0.5 s, ShowState) --> Shown --Hide--> Hiding (0.5 s, HideState) --> Hidden.
std::shared_ptr<AnimatorController> ViewController() {
    // The states below name their behaviours by string, so those names have to be registered
    // before a view starts using the controller.
    RegisterViewStates();
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", Type::Trigger).AddParameter("Hide", Type::Trigger);
    AnimationClip half;
    // Alpha goes from 1 to 1 over half a second: the curve changes nothing visible and serves to
    // give Showing and Hiding their length.
    half.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 1));
    // Leaves a state as soon as the trigger is set, with no exit time to wait for.
    auto on = [](const char* to, const char* trigger) {
        AnimatorController::Transition t;
        t.destination = to;
        t.conditions.push_back({AnimatorController::ConditionMode::If, trigger, 0});
        return t;
    };
    // Leaves a state when its clip has played out. It has no condition, so Showing and Hiding
    // always move on by themselves.
    auto after = [](const char* to) {
        AnimatorController::Transition t;
        t.destination = to;
        t.hasExitTime = true;
        return t;
    };
    c->AddState("Hidden").transitions.push_back(on("Showing", "Show"));
    // This reference is finished with before the next AddState call; keep it so, as adding a state
    // may move the ones already stored.
    auto& showing = c->AddState("Showing", half);
    showing.behaviours.push_back("ShowState");
    showing.transitions.push_back(after("Shown"));
    c->AddState("Shown").transitions.push_back(on("Hiding", "Hide"));
    auto& hiding = c->AddState("Hiding", half);
    hiding.behaviours.push_back("HideState");
    hiding.transitions.push_back(after("Hidden"));
    return c;
}

// Both button hooks write through log without a null check, so it must be set before the view is
// first shown. MakeView does that.
struct TestScreen : AnimatorScreen {
    Strings* log = nullptr;
    std::string GetScreenType() const override { return ScreenType::None; }
    void InitializeButtons() override { log->push_back("buttons on"); }
    void DeinitializeButtons() override { log->push_back("buttons off"); }
};

class AnimatorViewTest : public ::testing::Test {
protected:
    // Each frame is 0.02 s, so the 0.5 s clips last about 25 frames. The frame counts in the input
    // test are worked out from this.
    tw::test::TestEngine eng{0.02};
    Strings log;

    // The canvas group, the animator and its controller are in place before Initialize, which sets
    // up the view from them and leaves it hidden. The name is captured by value because the
    // callbacks outlive this call. Hide-end lines gain "(active)" if the object is still active at
    // that moment; the expected lists lack it, so the view must be switched off before its
    // listeners run.
    TestScreen* MakeView(const std::string& name) {
        GameObject* go = ui::RectTransform::CreateUIObject(name);
        go->AddComponent<ui::CanvasGroup>();
        go->AddComponent<Animator>()->SetController(ViewController());
        auto* view = go->AddComponent<TestScreen>();
        view->log = &log;
        view->OnShowBegin.push_back([this, name](AnimatorView&) { log.push_back(name + " OnShowBegin"); });
        view->OnShowEnd.push_back([this, name](AnimatorView&) { log.push_back(name + " OnShowEnd"); });
        view->OnHideBegin.push_back([this, name](AnimatorView&) { log.push_back(name + " OnHideBegin"); });
        view->OnHideEnd.push_back([this, name](AnimatorView& v) {
            log.push_back(name + " OnHideEnd" + (v.gameObject().activeSelf() ? " (active)" : ""));
        });
        view->Initialize();
        return view;
    }
    void TearDown() override { EventSystemController::Reset(); }
};

// The listeners added in MakeView are permanent, while those passed to Show and Hide serve one
// cycle. The second round would show a passed callback twice if it had been left over from the
// first. Buttons go on after OnShowBegin but off before OnHideBegin.
TEST_F(AnimatorViewTest, ShowAndHideRunEveryCallbackOncePerCycleInOrder) {
    auto* view = MakeView("A");
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->mainAnimator->enabled());
    for (int cycle = 0; cycle < 2; ++cycle) {
        log.clear();
        view->Show([this](AnimatorView&) { log.push_back("show end cb"); },
                   [this](AnimatorView&) { log.push_back("show begin cb"); });
        // Twice the clip's length, so the whole show is over before the hide begins.
        eng.Seconds(1.0);
        view->Hide([this](AnimatorView& v) {
            log.push_back(std::string("hide end cb") + (v.gameObject().activeSelf() ? " (active)" : ""));
        });
        eng.Seconds(1.0);
        EXPECT_EQ(log, (Strings{"A OnShowBegin", "buttons on", "show begin cb", "A OnShowEnd", "show end cb",
                                "buttons off", "A OnHideBegin", "A OnHideEnd", "hide end cb"}))
            << "cycle " << cycle;
        EXPECT_FALSE(view->gameObject().activeSelf());
    }
}

// A stored hide-end callback and one passed to HideImmediately both run, the stored one first, and
// both are used up. The expected list has neither the hide-begin one-shot nor "buttons off": the
// immediate path skips them.
TEST_F(AnimatorViewTest, HideImmediatelyFinishesAtOnceAndKeepsTheHideBeginCallback) {
    auto* view = MakeView("A");
    view->Show();
    eng.Seconds(1.0);
    log.clear();
    view->SetHideBeginCallback([this](AnimatorView&) { log.push_back("hide begin cb"); });
    view->SetHideEndCallback([this](AnimatorView&) { log.push_back("first"); });
    view->HideImmediately([this](AnimatorView&) { log.push_back("second"); });
    EXPECT_EQ(log, (Strings{"A OnHideBegin", "A OnHideEnd", "first", "second"}));
    EXPECT_FALSE(view->hasHideEndCallback());
    // The hide-begin one-shot was not used: the next animated hide runs it.
    log.clear();
    view->Show();
    eng.Seconds(1.0);
    view->Hide();
    eng.Seconds(1.0);
    EXPECT_NE(std::find(log.begin(), log.end(), "hide begin cb"), log.end());
}

// A one-shot must be taken out of its slot before it is called. Clearing the slot after the call
// would wipe out the callback that was just armed from inside it, and the count would stop at 1.
TEST_F(AnimatorViewTest, OneShotCallbackThatArmsANewOneKeepsIt) {
    auto* view = MakeView("A");
    int rounds = 0;
    // Every hide end shows the view again with a fresh hide-end callback, twice.
    std::function<void(AnimatorView&)> again = [&](AnimatorView& v) {
        if (++rounds < 3) {
            v.Show();
            v.SetHideEndCallback(again);
        }
    };
    view->SetHideEndCallback(again);
    view->Show();
    // Hides 1 and 2 show the view again and re-arm; hide 3 brings the count to 3 and does neither,
    // so the slot ends up empty.
    for (int i = 0; i < 3; ++i) {
        eng.Seconds(1.0);
        view->HideImmediately();
    }
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(view->hasHideEndCallback());

    // The same for a show end that re-arms the show.
    int shows = 0;
    std::function<void(AnimatorView&)> reShow = [&](AnimatorView& v) {
        // The first show makes the count 1 and arms again; the second Show passes no callback, so
        // the armed one must survive the hide in between to bring the count to 2.
        if (++shows < 2) v.SetShowEndCallback(reShow);
    };
    view->Show(reShow);
    eng.Seconds(1.0);
    view->HideImmediately();
    view->Show();
    eng.Seconds(1.0);
    EXPECT_EQ(shows, 2);
}

// A starts at 0 s and B at 0.2 s. After 20 more frames A is at 0.6 s and done, while B is at 0.4 s
// and still holds the input. Half a second later B is done too and the EventSystem comes back on.
TEST_F(AnimatorViewTest, InputGateStaysClosedWhileAnyViewAnimatesAndForgetsDestroyedViews) {
    GameObject* esObject = GameObject::Create("EventSystem");
    auto* system = esObject->AddComponent<ui::EventSystem>();
    EventSystemController::SetupEventSystem(system);
    auto* a = MakeView("A");
    auto* b = MakeView("B");

    a->Show();
    eng.Frames(10);  // A half way through its show
    b->Show();
    EXPECT_EQ(EventSystemController::pauseSenders().size(), 2u);
    EXPECT_FALSE(system->enabled());
    eng.Frames(20);  // A done, B still showing
    EXPECT_EQ(EventSystemController::pauseSenders().size(), 1u);
    EXPECT_FALSE(system->enabled());
    eng.Seconds(0.5);
    EXPECT_TRUE(EventSystemController::pauseSenders().empty());
    EXPECT_TRUE(system->enabled());

    // A view destroyed in the middle of its hide lets the input go.
    b->Hide();
    EXPECT_FALSE(system->enabled());
    // The view cannot finish its hide any more, so its destruction has to remove it from the
    // senders; otherwise the input would stay off for good.
    DestroyImmediate(&b->gameObject());
    EXPECT_TRUE(EventSystemController::pauseSenders().empty());
    EXPECT_TRUE(system->enabled());
    eng.Seconds(1.0);  // no report reaches the destroyed view
}

// Senders are told apart by address and each is held once: two calls with x and one with y give
// two entries, and a single release of x leaves just y. With no EventSystem to switch, the queries
// answer false and null.
TEST(EventSystemControllerTest, WithoutAnEventSystemOnlyTheHoldersChange) {
    int x = 0, y = 0;
    EventSystemController::SetupEventSystem(nullptr);
    EventSystemController::SetSystemEnabled(false, &x);
    EventSystemController::SetSystemEnabled(false, &x);
    EventSystemController::SetSystemEnabled(false, &y);
    EXPECT_EQ(EventSystemController::pauseSenders().size(), 2u);
    EXPECT_FALSE(EventSystemController::IsPointerOverGameObject());
    EXPECT_EQ(EventSystemController::CurrentSelectedGameObject(), nullptr);
    EventSystemController::SetSystemEnabled(true, &x);
    EXPECT_EQ(EventSystemController::pauseSenders(), (std::vector<const void*>{&y}));
    // Drops the address of the local y, which must not remain in static state after this test
    // returns.
    EventSystemController::Reset();
}

}  // namespace
