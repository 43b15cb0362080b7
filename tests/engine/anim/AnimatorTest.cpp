/*
 * Runs Animator on small controllers, built in code or read from JSON, and checks states, poses,
 * callbacks and warnings after a counted number of 0.02 s frames. The fixture puts a four-state
 * screen controller on one object and a logging behaviour on each state, so enters and exits land
 * in one list in call order. Tests set parameters or call Play, then step the engine. A state
 * entered through a trigger gets no time in that frame, whereas the default state already plays in
 * its first frame, and the frame counts rely on this difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorService.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::anim;
using Strings = std::vector<std::string>;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

namespace {

// Writes "<state>:enter" / "<state>:exit" with the animator's object name.
struct StateLog : StateMachineBehaviour {
    // Borrowed from the fixture and shared by the behaviours of all four states, which is what
    // makes the order between states visible.
    Strings* log;
    std::string state;
    Animator* expected = nullptr;  // the animator this behaviour belongs to
    StateLog(Strings* l, std::string s) : log(l), state(std::move(s)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int) override {
        EXPECT_TRUE(info.IsName(state));
        if (expected) {
            EXPECT_EQ(&a, expected);
        }
        log->push_back(state + ":enter");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
        // On exit the info must still describe the state being left, not the one that follows.
        EXPECT_TRUE(info.IsName(state));
        log->push_back(state + ":exit");
    }
};

// Has no exit time, so the transition can be taken at any point of the state once the trigger is
// set.
AnimatorController::Transition On(const std::string& to, const std::string& trigger) {
    AnimatorController::Transition t;
    t.destination = to;
    t.conditions.push_back({Mode::If, trigger, 0});
    return t;
}

AnimatorController::Transition AtExitTime(const std::string& to, float exitTime) {
    AnimatorController::Transition t;
    t.destination = to;
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// A screen: Hidden --Show--> Showing (0.5 s, alpha 0 -> 1) --exit 1--> Shown --Hide--> Hiding
// (0.5 s) --exit 1--> Hidden.
std::shared_ptr<AnimatorController> ScreenController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", Type::Trigger).AddParameter("Hide", Type::Trigger);
    AnimationClip fadeIn, fadeOut;
    // An empty path means the animator's own object, which is where the fixture puts the
    // CanvasGroup.
    fadeIn.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    fadeOut.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 0));
    // No default state is named; the tests rely on the animator starting in Hidden, the first
    // state added.
    c->AddState("Hidden").transitions.push_back(On("Showing", "Show"));
    // The reference is finished with before the next AddState, so nothing here depends on it
    // staying valid while states are added.
    auto& showing = c->AddState("Showing", fadeIn);
    showing.tag = "busy";
    showing.transitions.push_back(AtExitTime("Shown", 1.0f));
    c->AddState("Shown").transitions.push_back(On("Hiding", "Hide"));
    auto& hiding = c->AddState("Hiding", fadeOut);
    hiding.tag = "busy";
    hiding.transitions.push_back(AtExitTime("Hidden", 1.0f));
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the objects below are created and is destroyed
    // after the other members. At 0.02 s a frame, a 0.5 s fade takes 25 frames.
    tw::test::TestEngine eng{0.02};
    GameObject* go = ui::RectTransform::CreateUIObject("Screen");
    ui::CanvasGroup* group = go->AddComponent<ui::CanvasGroup>();
    Animator* animator = go->AddComponent<Animator>();
    Strings log;

    void Watch(const std::vector<std::string>& states) {
        for (const auto& s : states) {
            auto b = std::make_shared<StateLog>(&log, s);
            b->expected = animator;
            animator->AddBehaviour(s, b);
        }
    }
    void SetUp() override {
        // The controller goes in first because Watch attaches its behaviours to states by name.
        animator->SetController(ScreenController());
        Watch({"Hidden", "Showing", "Shown", "Hiding"});
    }
    bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

TEST_F(AnimatorTest, TriggerRunsTheShowAndCallbacksComeExitBeforeEnter) {
    eng.Frames(1);
    EXPECT_EQ(log, (Strings{"Hidden:enter"}));
    animator->SetTrigger("Show");
    eng.Frames(1);
    EXPECT_TRUE(In("Showing"));
    EXPECT_FALSE(animator->GetBool("Show"));  // the transition used the trigger up
    // 30 frames, enough to pass the 25 that Showing needs.
    eng.Seconds(0.6);
    EXPECT_TRUE(In("Shown"));
    EXPECT_EQ(log, (Strings{"Hidden:enter", "Hidden:exit", "Showing:enter", "Showing:exit", "Shown:enter"}));
    // Shown has no clip, so the alpha that the fade ended on stays in place.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(AnimatorTest, ClipPosesOverTime) {
    animator->SetTrigger("Show");
    eng.Frames(1);   // enters Showing; no time in it yet
    eng.Frames(10);  // 0.2 s
    // 0.2 s of a 0.5 s clip is 0.4 of a pass, and the linear fade from 0 to 1 gives the same
    // number for alpha.
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayOut) {
    animator->SetTrigger("Show");
    eng.Frames(1);
    // 24 frames reach 0.48 / 0.5 = 0.96 of the pass, just short of the exit time; the frame after
    // them reaches 1.
    eng.Frames(24);  // 0.48 s
    EXPECT_TRUE(In("Showing"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("busy"));
    eng.Frames(1);  // 0.5 s
    EXPECT_TRUE(In("Shown"));
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsTag("busy"));
}

TEST_F(AnimatorTest, TriggerSetEarlyWaitsUntilAStateTakesIt) {
    animator->SetTrigger("Hide");  // nothing leaves Hidden on Hide
    eng.Frames(5);
    EXPECT_TRUE(In("Hidden"));
    EXPECT_TRUE(animator->GetBool("Hide"));
    animator->SetTrigger("Show");
    // About 26 of these 30 frames go into entering and playing Showing. Hiding then needs 25 of
    // its own, so the check finds it still running.
    eng.Seconds(0.6);
    // Shown takes the pending Hide at once.
    EXPECT_TRUE(In("Hiding"));
    // The transition has already used Show up, so this covers resetting a trigger that is not set.
    animator->ResetTrigger("Show");
    EXPECT_FALSE(animator->GetBool("Show"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithCallbacks) {
    eng.Frames(1);
    log.clear();
    animator->Play("Hiding", 0, 0.5f);
    // No frame runs between Play and this check, so both callbacks must come from inside the call.
    EXPECT_EQ(log, (Strings{"Hidden:exit", "Hiding:enter"}));
    EXPECT_TRUE(In("Hiding"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    eng.Frames(1);
    // One frame adds 0.02 / 0.5 = 0.04 to the starting 0.5, and the fade-out turns 0.54 into an
    // alpha of 0.46.
    EXPECT_NEAR(group->alpha(), 1.0f - 0.54f, 1e-3f);
    animator->Play("NoSuchState");  // warns, stays
    EXPECT_TRUE(In("Hiding"));
}

// Calls Play from inside the exit callback, while the Show transition is already leaving Hidden.
TEST_F(AnimatorTest, ExitCallbackThatPlaysAnotherStateWins) {
    struct Redirect : StateMachineBehaviour {
        void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override { a.Play("Hiding"); }
    };
    animator->AddBehaviour("Hidden", std::make_shared<Redirect>());
    eng.Frames(1);
    log.clear();
    animator->SetTrigger("Show");
    eng.Frames(1);
    EXPECT_TRUE(In("Hiding"));
    // Showing is never entered, and Hidden exits only once although Play was called during its
    // exit.
    EXPECT_EQ(log, (Strings{"Hidden:exit", "Hiding:enter"}));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    animator->SetTrigger("Show");
    eng.Frames(6);
    // One frame enters Showing and five more add 0.1 s, so this is about 0.2 of the pass.
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->SetEnabled(false);
    eng.Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    // Cleared after the disable, so the last check covers only what enabling brings: a new enter
    // of Hidden and no exit of Showing.
    log.clear();
    animator->SetEnabled(true);
    eng.Frames(1);
    EXPECT_TRUE(In("Hidden"));
    EXPECT_EQ(log, (Strings{"Hidden:enter"}));
}

TEST_F(AnimatorTest, KeepStateOnDisable) {
    animator->keepStateOnDisable = true;
    animator->SetTrigger("Show");
    eng.Frames(6);
    // Switches the whole object off rather than the component. Without the flag set above, the
    // animator would be expected to start over in Hidden, as in the previous test.
    go->SetActive(false);
    go->SetActive(true);
    eng.Frames(1);
    EXPECT_TRUE(In("Showing"));
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileGameTimeIsStopped) {
    animator->SetTrigger("Show");
    eng.Frames(1);
    // Stopped only after the frame that enters Showing, so the state is current but has no time in
    // it.
    Time::SetTimeScale(0.0f);
    eng.Frames(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    eng.Frames(10);
    // Only the ten frames after the mode change count: 0.2 / 0.5 = 0.4. The ten stopped frames are
    // not caught up.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-3f);
    // The time scale is static, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoses) {
    animator->Play("Shown");
    eng.Frames(1);
    // Shown has no clip to set alpha, so the fade is given a known starting value by hand.
    group->SetAlpha(1.0f);
    animator->CrossFade("Hiding", 0.2f, 0, 0.0f);
    EXPECT_TRUE(animator->IsInTransition(0));
    eng.Frames(5);  // 0.1 s: halfway through the fade; Hiding's own pose is at 0.8
    // Half of 1.0 and half of 0.8 make 0.9; the tolerance leaves room for about a frame of
    // difference.
    EXPECT_NEAR(group->alpha(), 1.0f + (0.8f - 1.0f) * 0.5f, 0.02f);
    // 11 frames make 0.22 s, past the 0.2 s fade.
    eng.Frames(6);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST(AnimatorLoopTest, LoopingStateOffersItsExitTimeOncePerPass) {
    tw::test::TestEngine eng{0.02};
    auto c = std::make_shared<AnimatorController>();
    // A Bool stays set until it is changed, unlike a trigger, so Go is still on when the next exit
    // mark comes round.
    c->AddParameter("Go", Type::Bool);
    AnimationClip spin;
    spin.Add("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 360));
    auto& idle = c->AddState("Spin", spin);
    idle.loop = true;
    auto t = AtExitTime("Stop", 0.5f);
    t.conditions.push_back({Mode::If, "Go", 0});
    idle.transitions.push_back(t);
    c->AddState("Stop");
    GameObject* go = GameObject::Create("Wheel");
    auto* a = go->AddComponent<Animator>();
    a->SetController(c);
    eng.Frames(30);  // 0.6 of a pass: past the first mark with Go off
    a->SetBool("Go", true);
    eng.Frames(15);  // 0.9
    // Go came on at 0.6, after this pass had gone by its 0.5 mark, so the state has to wait for
    // the mark of the next pass at 1.5.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 0.9f * 360.0f, 0.1f);
    // 80 frames in total make 1.6 passes.
    eng.Frames(35);  // crosses 1.5
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Stop"));
}

TEST(AnimatorLayerTest, UpperLayerBlendsByItsWeight) {
    tw::test::TestEngine eng{0.02};
    auto c = std::make_shared<AnimatorController>();
    AnimationClip base, pulse;
    base.Add("Icon", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(1.0f));
    pulse.Add("Icon", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(2.0f));
    c->AddState("Base", base);
    c->AddLayer("Pulse", 0.25f);
    // The last argument picks the layer: 1 is the one just added, and a state added without it
    // goes to layer 0.
    c->AddState("Big", pulse, 1);
    GameObject* root = GameObject::Create("Root");
    GameObject* icon = GameObject::Create("Icon", &root->transform());
    auto* a = root->AddComponent<Animator>();
    a->SetController(c);
    eng.Frames(3);  // the blend holds steady frame after frame
    // The upper layer moves the base value a quarter of the way to its own: 1 + (2 - 1) * 0.25 =
    // 1.25.
    EXPECT_NEAR(icon->transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_EQ(a->GetLayerIndex("Pulse"), 1);
    a->SetLayerWeight(1, 1.0f);
    eng.Frames(1);
    EXPECT_NEAR(icon->transform().localScale().x, 2.0f, 1e-4f);
    // No curve drives y, so blending must leave it alone.
    EXPECT_FLOAT_EQ(icon->transform().localScale().y, 1.0f);
}

TEST(AnimatorPropertiesTest, AnimatesUiPropertiesAndTheActiveFlag) {
    tw::test::TestEngine eng{0.02};
    GameObject* root = ui::RectTransform::CreateUIObject("Panel");
    GameObject* bar = ui::RectTransform::CreateUIObject("Bar", &root->transform());
    auto* image = bar->AddComponent<ui::Image>();
    GameObject* badge = GameObject::Create("Badge", &root->transform());
    AnimationClip clip;
    // Paths are relative to the animator's object. The last curve names a child that does not
    // exist, and it must not keep the others from playing.
    clip.Add("Bar", AnimatedProperty::FillAmount, AnimationCurve::Linear(0, 0, 1, 1))
        .Add("Bar", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 1, 1, 0))
        .Add("Bar", AnimatedProperty::AnchoredPositionY, AnimationCurve::Linear(0, 0, 1, 100))
        .Add("Bar", AnimatedProperty::SizeDeltaX, AnimationCurve::Linear(0, 100, 1, 300))
        .Add("Badge", AnimatedProperty::Active,
             AnimationCurve({{0, 1, AnimationCurve::Interpolation::Constant}, {0.5f, 0}}))
        .Add("Missing/Child", AnimatedProperty::Alpha, AnimationCurve::Constant(0));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fill", clip);
    LogCapture log;
    auto* a = root->AddComponent<Animator>();
    a->SetController(c);
    eng.Frames(30);  // 0.6 s (the first frame enters and plays)
    // At 0.6 s the linear curves give 0.6 for the fill, 1 - 0.6 = 0.4 for green, 60 for the
    // position and 100 + 200 * 0.6 = 220 for the width. The badge's first key holds 1 until 0.5 s,
    // so by now the flag is 0.
    EXPECT_NEAR(image->fillAmount(), 0.6f, 1e-3f);
    EXPECT_NEAR(image->color().g, 0.4f, 1e-3f);
    auto* rt = bar->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().y, 60.0f, 1e-3f);
    EXPECT_NEAR(rt->sizeDelta().x, 220.0f, 1e-3f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(log.Count("Missing/Child"), 1);  // warned once, not every frame
}

TEST(AnimationCurveTest, InterpolationModes) {
    using I = AnimationCurve::Interpolation;
    // Each key's mode shapes the stretch from that key to the next, so the last key needs none.
    AnimationCurve c({{1, 10, I::Linear}, {2, 20, I::Smooth}, {3, 40, I::Constant}, {4, 0}});
    // Before the first key the curve holds that key's value, and after the last key it holds the
    // last one.
    EXPECT_FLOAT_EQ(c.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 30);
    // A straight line would give 22 here.
    EXPECT_LT(c.Evaluate(2.1f), 20 + 20 * 0.1f);  // eases in
    EXPECT_FLOAT_EQ(c.Evaluate(3.9f), 40);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 0);
    // A NaN time gives the first key's value, so it does not spread into a pose.
    EXPECT_FLOAT_EQ(c.Evaluate(NAN), 10);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
    // The length is the time of the last key, not the span of 3 between the first and the last.
    EXPECT_FLOAT_EQ(c.length(), 4);
}

TEST(AnimatorControllerTest, ReadsFromJsonWithNamedBehaviours) {
    struct Marker : StateMachineBehaviour {};
    // The JSON below gives its behaviour by name only, so the name is tied to a type first.
    StateMachineBehaviour::Register<Marker>("TestMarker");
    AnimatorController c;
    JsonRead(nlohmann::json::parse(R"({
        "name": "Box",
        "parameters": [{"name": "Close", "type": "trigger"}, {"name": "IsClosedFromStart", "type": "bool"}],
        "layers": [{
            "defaultState": "Open",
            "states": [
                {"name": "Closed", "behaviours": ["TestMarker"]},
                {"name": "Open", "clip": {"curves": [{"path": "Lid", "property": "localEulerAngles.x",
                                                      "curve": [[0, 0], [0.4, -110, "smooth"]]}]},
                 "transitions": [{"destination": "Closed", "conditions": [{"mode": "if", "parameter": "Close"}], "duration": 0.1}]}
            ],
            "anyStateTransitions": [{"destination": "Closed", "conditions": [{"mode": "if", "parameter": "IsClosedFromStart"}],
                                     "canTransitionToSelf": false}]
        }]
    })"),
             c, "Anim/Box.json");
    EXPECT_TRUE(c.Validate().empty());
    ASSERT_EQ(c.layers.size(), 1u);
    EXPECT_FLOAT_EQ(c.FindState("Open")->clip.Length(), 0.4f);
    tw::test::TestEngine eng{0.02};
    GameObject* box = GameObject::Create("Box");
    GameObject::Create("Lid", &box->transform());
    auto* a = box->AddComponent<Animator>();
    a->SetController(std::make_shared<AnimatorController>(c));
    EXPECT_EQ(a->GetBehaviours<Marker>().size(), 1u);
    eng.Frames(1);
    // Closed is listed first, so this shows that defaultState decides where the animator starts.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // The JSON gives its layer no name, so the full state name uses the default "Base Layer".
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Open"));
    // The flag stays on after the move; canTransitionToSelf false keeps the any-state transition
    // from entering Closed again and again.
    a->SetBool("IsClosedFromStart", true);
    eng.Frames(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
}

TEST(AnimatorControllerTest, ProblemsAreNamed) {
    auto c = ScreenController();
    // This line and the next ones plant one problem each: an unknown destination, an unknown
    // parameter, and a transition with neither condition nor exit time.
    c->FindState("Shown")->transitions.push_back(On("Nowhere", "Hide"));
    c->FindState("Hidden")->transitions.push_back(On("Shown", "Missing"));
    AnimatorController::Transition bad;
    bad.destination = "Shown";
    c->FindState("Hidden")->transitions.push_back(bad);
    const auto problems = c->Validate();
    // Exactly three, so no mistake is reported twice or brings a follow-up problem.
    ASSERT_EQ(problems.size(), 3u);
    for (const char* what :
         {"'Nowhere': no such state", "no parameter 'Missing'", "needs a condition or an exit time"})
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(what) != std::string::npos; }),
                  1)
            << what;
    EXPECT_THROW(
        JsonRead(nlohmann::json::parse(R"({"parameters": [{"type": "number"}]})"), *c, "Anim/Bad.json"),
        AssetError);
    LogCapture log;
    // A controller that cannot be found gives null and a log entry, whereas the malformed one
    // above throws.
    EXPECT_EQ(AnimatorController::Load("Anim/NoSuchController"), nullptr);
    EXPECT_TRUE(log.Contains("Anim/NoSuchController"));
}

TEST(AnimatorParametersTest, UnknownNamesAreHarmless) {
    tw::test::TestEngine eng{0.02};
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    LogCapture log;
    a->SetTrigger("Show");  // no controller at all
    a->Play("Show");
    eng.Frames(1);
    a->SetController(ScreenController());
    a->SetFloat("Speed", 2.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(a->GetInteger("Nothing"), 0);
    // Setting and reading the undeclared parameter warn once between them, not once per call.
    EXPECT_EQ(log.Count("Speed"), 1);
    // The controller has a single layer, so index 5 gives an info marked as not valid.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(5).valid);
}

}  // namespace
