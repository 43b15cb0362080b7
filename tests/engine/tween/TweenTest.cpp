/*
 * Checks tween timing, loops, callbacks, control calls and lifetime, mostly on the fixture's float
 * x, which TweenX drives with a linear ease. A test builds a tween, steps the engine in 0.02 s
 * frames and compares the value, the callback log or the handle's state with hand-worked numbers.
 * Tweens end and are killed by themselves unless auto-kill is off, so a handle can outlive its
 * tween. Later tests cover how ids, targets and links select tweens or end them along with an
 * object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public tw::test::TweenFixture {
protected:
    // Records the order of the lifecycle callbacks in the fixture's log. Update is left out
    // because it fires per frame, so tests count it separately.
    Tween Logged(Tween tw) {
        return tw.OnStart([this] { log.push_back("start"); })
            .OnPlay([this] { log.push_back("play"); })
            .OnStepComplete([this] { log.push_back("step"); })
            .OnComplete([this] { log.push_back("complete"); })
            .OnKill([this] { log.push_back("kill"); });
    }
};

TEST_F(TweenTest, PlaysOverItsDurationAndLandsExactlyOnTheEnd) {
    x = 0.1f;
    int updates = 0;
    Tween tw = Logged(TweenX(0.7f, 0.1f)).OnUpdate([&] { ++updates; });
    EXPECT_EQ(x, 0.1f);  // nothing happens before the next tween update
    t.Frames(2);
    // Two of five frames are 0.4 of the way from 0.1 to 0.7, which gives 0.34.
    EXPECT_NEAR(x, 0.1f + 0.6f * 0.4f, 1e-5f);
    EXPECT_TRUE(tw.IsPlaying());
    t.Frames(3);
    // Compared exactly, so the last update must land on the end value without rounding error.
    EXPECT_EQ(x, 0.7f);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "step", "complete", "kill"}));
    EXPECT_FALSE(tw.IsActive());
    // Further frames must not call OnUpdate again once the tween has been killed.
    t.Frames(3);
    EXPECT_EQ(updates, 5);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween tw = To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.0f);
    t.Frames(25);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
    SetDefaultEase(Ease::Linear);
    float y = 0.0f;
    To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    // The default is put back before any frame runs, so y reaching 0.5 shows that a tween takes
    // its ease when it is made, not when it plays.
    SetDefaultEase(Ease::OutQuad);
    t.Frames(25);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstRuns) {
    TweenX(10.0f, 1.0f);
    x = 5.0f;  // changed after creation, before the first update
    t.Frames(25);
    // Halfway from 5 to 10. A start value captured at creation would be 0 and give 5.
    EXPECT_NEAR(x, 7.5f, 1e-3f);
}

TEST_F(TweenTest, BigDeltaCompletesEveryLoopInOrderOnTheEndValue) {
    tw::test::TestEngine big{10.0};
    // The cap on delta time has to be above 10 s, or the single large step could be cut short and
    // not cover all three loops.
    big->time().maximumDeltaTime = 100.0f;
    Logged(TweenX(2.5f, 1.0f).SetLoops(3, LoopType::Incremental));
    big.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "step", "step", "step", "complete", "kill"}));
    // Incremental loops add the distance each time: 3 * 2.5 = 7.5.
    EXPECT_FLOAT_EQ(x, 7.5f);
}

// A loop type and count with the value expected one frame into the second loop and the value left
// at the end.
struct LoopCase {
    LoopType type;
    int loops;
    float afterOneFrameOfLoopTwo;
    float atEnd;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndValuesFollowTheLoopType) {
    const LoopCase c = GetParam();
    int steps = 0;
    TweenX(1.0f, 0.1f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    t.Frames(5);
    EXPECT_FLOAT_EQ(x, 1.0f);  // a loop boundary shows the end of the loop
    EXPECT_EQ(steps, 1);
    t.Frames(1);
    // Frame six is a fifth of the way into loop two: Restart shows 0.2, Yoyo is on its way back at
    // 0.8 and Incremental has reached 1.2.
    EXPECT_NEAR(x, c.afterOneFrameOfLoopTwo, 1e-4f);
    // This runs six frames past the last loop, so the step count also shows that no extra loop is
    // played.
    t.Frames(5 * c.loops);
    EXPECT_NEAR(x, c.atEnd, 1e-6f);
    EXPECT_EQ(steps, c.loops);
}

// Yoyo appears with both an odd and an even count, because three loops finish at the end value and
// two finish back at the start.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 0.2f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 3, 0.8f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 2, 0.8f, 0.0f},
                                           LoopCase{LoopType::Incremental, 3, 1.2f, 3.0f}));

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Tween tw = TweenX(1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo);
    t.Frames(1000);
    EXPECT_TRUE(tw.IsPlaying());
    // 1000 frames are 20 s, or 200 loops of 0.1 s. Rounding of the frame steps must not gain or
    // lose a loop over that time.
    EXPECT_EQ(tw.CompletedLoops(), 200);
    EXPECT_TRUE(std::isinf(tw.Duration()));
}

TEST_F(TweenTest, RelativeAndFrom) {
    x = 2.0f;
    // The value becomes an offset from the start: 2 + 3 = 5.
    TweenX(3.0f, 0.1f).SetRelative();
    t.Frames(5);
    EXPECT_FLOAT_EQ(x, 5.0f);

    x = 2.0f;
    TweenX(10.0f, 0.1f).From();
    EXPECT_FLOAT_EQ(x, 10.0f);  // jumps at once
    t.Frames(5);
    EXPECT_FLOAT_EQ(x, 2.0f);

    x = 2.0f;
    // With true the value is an offset too, so x jumps to 2 + 3 and plays back to 2.
    TweenX(3.0f, 0.1f).From(true);
    EXPECT_FLOAT_EQ(x, 5.0f);
    t.Frames(5);
    EXPECT_FLOAT_EQ(x, 2.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndOnStart) {
    Tween tw = Logged(TweenX(1.0f, 0.1f)).SetDelay(0.1f);
    t.Frames(4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(x, 0.0f);
    // The fifth frame uses up the delay exactly. It fires start and play but has no time left
    // over, so x is still 0 and the tween needs five more full frames.
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play"}));
    EXPECT_EQ(x, 0.0f);
    t.Frames(4);
    EXPECT_LT(x, 1.0f);
    t.Frames(1);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    GameObject* go = t.Create("mover");
    // With SetSpeedBased the third argument is a speed and not a duration.
    Tween tw =
        Move(go->transform(), {3, 0, 4}, 10.0f).SetSpeedBased().SetEase(Ease::Linear);  // 5 units at 10/s
    // The distance depends on the start value, which is read when the tween first runs, so the
    // duration is checked only after one frame.
    t.Frames(1);
    EXPECT_FLOAT_EQ(tw.Duration(), 0.5f);
    t.Frames(23);
    EXPECT_TRUE(tw.IsPlaying());
    t.Frames(1);
    EXPECT_EQ(go->transform().position(), vec3(3, 0, 4));
    EXPECT_FALSE(tw.IsActive());

    // Speed zero can't arrive: it ends at once on the end value, with a warning.
    LogCapture logs;
    x = 0.0f;
    TweenX(2.0f, 0.0f).SetSpeedBased();
    t.Frames(1);
    EXPECT_EQ(x, 2.0f);
    EXPECT_TRUE(logs.Contains("Speed-based"));
}

TEST_F(TweenTest, UnscaledTweensPlayAtTimeScaleZero) {
    t->time().timeScale = 0.0f;
    float y = 0.0f;
    bool called = false;
    TweenX(1.0f, 0.1f);
    // SetUpdate(true) puts this tween on unscaled time, as the last argument of DelayedCall does
    // below.
    To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f).SetUpdate(true);
    DelayedCall(
        0.1f, [&] { called = true; }, true);
    bool scaledCalled = false;
    DelayedCall(0.1f, [&] { scaledCalled = true; });
    t.Frames(5);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(scaledCalled);
    t->time().timeScale = 1.0f;
    // The scaled tween and call gained nothing while time stood still, so they need their full
    // five frames now.
    t.Frames(5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(scaledCalled);
}

TEST_F(TweenTest, TweenMadeDuringTheTweenUpdateJoinsNextFrame) {
    // Lies outside the 0 to 1 range of the inner tween, so any write to y would show.
    float y = -1.0f;
    TweenX(1.0f, 0.02f).OnComplete([&] {
        To([&] { return 0.0f; }, [&](float v) { y = v; }, 1.0f, 0.1f).SetEase(Ease::Linear);
    });
    t.Frames(1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, -1.0f);
    t.Frames(1);
    // The inner tween's first frame covers 0.02 of 0.1 s.
    EXPECT_NEAR(y, 0.2f, 1e-4f);
}

TEST_F(TweenTest, PauseKeepsTheValueAndPlayResumes) {
    int plays = 0;
    Tween tw = TweenX(1.0f, 0.1f).OnPlay([&] { ++plays; });
    t.Frames(2);
    tw.Pause();
    const float held = x;
    t.Frames(10);
    EXPECT_EQ(x, held);
    EXPECT_FALSE(tw.IsPlaying());
    // A paused tween is still alive and merely not counted as playing.
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(PlayingTweens(), 0);
    tw.Play();
    t.Frames(3);
    EXPECT_EQ(x, 1.0f);
    // OnPlay fires at the first start and again on resuming.
    EXPECT_EQ(plays, 2);
}

TEST_F(TweenTest, CompleteRestartRewind) {
    // With auto-kill off the tween survives completion, which lets the same handle restart and
    // rewind it below.
    Tween tw = Logged(TweenX(1.0f, 0.1f)).SetAutoKill(false);
    t.Frames(2);
    tw.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive());  // auto-kill off
    EXPECT_FLOAT_EQ(tw.Elapsed(), 0.1f);

    tw.Restart();
    EXPECT_EQ(x, 0.0f);
    t.Frames(1);
    EXPECT_NEAR(x, 0.2f, 1e-4f);

    // Unlike Restart, Rewind goes back to the start and stays paused there.
    tw.Rewind();
    EXPECT_EQ(x, 0.0f);
    t.Frames(3);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(tw.IsPlaying());
    // Restarting does not fire start again, and up to here only the explicit Complete() has fired
    // complete.
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);

    tw.Kill(true);  // completes first
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log.back(), "kill");
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 2);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    int completes = 0;
    Tween tw = TweenX(1.0f, 0.1f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; });
    // Two loops take ten frames, so the third is under way and ends at 3 when completed.
    t.Frames(12);  // in the third loop
    tw.Complete();
    EXPECT_NEAR(x, 3.0f, 1e-5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsItAlive) {
    int rounds = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // restart through it.
    Tween tw;
    tw = TweenX(1.0f, 0.1f).OnComplete([&] {
        if (++rounds < 3) tw.Restart();
    });
    t.Frames(30);
    // Three rounds take 15 of the 30 frames. The third callback does not restart, so the tween is
    // killed as usual.
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, IdsAndTargetsSelectTweensForKillAndFriends) {
    GameObject* a = t.Create("a");
    GameObject* b = t.Create("b");
    Tween moveA = Move(a->transform(), {1, 0, 0}, 1.0f);
    Tween scaleA = Scale(a->transform(), 2.0f, 1.0f);
    Tween moveB = Move(b->transform(), {1, 0, 0}, 1.0f);
    Tween named = TweenX(1.0f, 1.0f).SetId("BATHBOMBANIMATION");
    Tween numbered = TweenX(1.0f, 1.0f).SetId(7);
    EXPECT_EQ(PlayingTweens(), 5);
    EXPECT_EQ(TweensById("BATHBOMBANIMATION").size(), 1u);
    EXPECT_TRUE(IsTweening(a->transform()));

    // A Move or Scale has its transform as target, so one call reaches both tweens of a and leaves
    // those of b alone.
    EXPECT_EQ(Pause(a->transform()), 2);
    EXPECT_EQ(PlayingTweens(), 3);
    // Passing true asks for playing tweens only, and both are paused at this point.
    EXPECT_EQ(TweensById(a->transform(), true).size(), 0u);
    EXPECT_EQ(Play(a->transform()), 2);

    EXPECT_EQ(Kill(a->transform()), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());

    EXPECT_EQ(Kill(7), 1);
    EXPECT_FALSE(numbered.IsActive());

    EXPECT_EQ(Kill("BATHBOMBANIMATION", true), 1);
    EXPECT_EQ(x, 1.0f);  // completed before dying
    EXPECT_EQ(Kill("nothing"), 0);

    // Only moveB is left of the five: two went by target, one by number and one by name.
    EXPECT_EQ(KillAll(), 1);
    EXPECT_EQ(PlayingTweens(), 0);
    t.Frames(1);
    // A frame has to pass before the manager's count is checked, so that killed tweens can be
    // cleared from its list.
    EXPECT_EQ(t->Service<TweenManager>().ActiveCount(), 0u);
}

TEST_F(TweenTest, ValueTargetsCanBeObjectsOrRefs) {
    struct Panel : Component {
        float alpha = 1.0f;
    };
    Panel* p = t.Create("panel")->AddComponent<Panel>();
    Ref<Panel> ref(p);
    To([p] { return p->alpha; }, [p](float v) { p->alpha = v; }, 0.0f, 1.0f).SetTarget(ref);
    To([p] { return p->alpha; }, [p](float v) { p->alpha = v; }, 0.5f, 1.0f).SetTarget(*p);
    // One target was set through a Ref and the other through the object itself, yet both match
    // because they mean the same object.
    EXPECT_EQ(Kill(ref), 2);

    Ref<Panel> gone;  // an empty Ref: the target is already gone
    bool written = false;
    int kills = 0;
    // OnKill is attached after the dead target is set and still fires, so the kill comes at an
    // update and not inside SetTarget.
    To([] { return 0.0f; }, [&](float) { written = true; }, 1.0f, 0.1f).SetTarget(gone).OnKill([&] {
        ++kills;
    });
    t.Frames(2);
    EXPECT_FALSE(written);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsWritesAndFiresOnKillOnce) {
    struct Light : Component {
        float intensity = 0.0f;
    };
    GameObject* go = t.Create("light");
    Light* light = go->AddComponent<Light>();
    int writes = 0, kills = 0, completes = 0;
    // The lambdas hold a raw pointer to light, so the target set below is what stops them from
    // being called after it is destroyed.
    Tween value = To([light] { return light->intensity; },
                     [light, &writes](float v) {
                         light->intensity = v;
                         ++writes;
                     },
                     1.0f, 1.0f)
                      .SetTarget(light)
                      .OnKill([&] { ++kills; })
                      .OnComplete([&] { ++completes; });
    Tween move = Move(go->transform(), {5, 0, 0}, 1.0f).OnKill([&] { ++kills; });
    t.Frames(3);
    EXPECT_EQ(writes, 3);
    Destroy(go);
    t.Frames(1);  // the tween still runs this frame; the object goes at its end
    // Taken after the frame in which the object goes, since that frame may still write.
    const int before = writes;
    t.Frames(60);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(kills, 2);
    // Losing the target kills a tween without completing it.
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    value.Complete();  // handles to dead tweens ignore everything
    value.Restart();
    EXPECT_EQ(kills, 2);
}

TEST_F(TweenTest, LinkTiesLifeWithoutBecomingTheTarget) {
    GameObject* owner = t.Create("owner");
    bool called = false;
    DelayedCall(0.1f, [&] { called = true; }).SetLink(*owner);
    // A link is not a target, so killing by owner finds nothing and the call stays pending until
    // the object is destroyed.
    EXPECT_EQ(Kill(*owner), 0);
    DestroyImmediate(owner);
    // Twice the delay, so the call would have fired by now had it survived.
    t.Frames(10);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture logs;
    // This throws at every update, yet the value must still arrive on time.
    TweenX(1.0f, 0.1f).OnUpdate([] { throw std::runtime_error("bad update"); });
    t.Frames(5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(logs.Contains("bad update"));
}

TEST_F(TweenTest, ValueKindsInterpolate) {
    // Each kind is sampled halfway and again at the end. Black starts with alpha 1, so fading to 0
    // passes 0.5, while green passes 0.25 on its way to 0.5.
    int count = 0;
    vec2 v2(0.0f);
    Color c = Color::black();
    To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    To([&] { return v2; }, [&](vec2 v) { v2 = v; }, vec2(2, 4), 1.0f).SetEase(Ease::Linear);
    To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0.5f, 0, 0), 1.0f).SetEase(Ease::Linear);
    float virt = -1.0f;
    // Float has no getter: it runs between two given numbers and hands each value to the callback.
    Float(10.0f, 20.0f, 1.0f, [&](float v) { virt = v; }).SetEase(Ease::Linear);
    t.Frames(25);
    EXPECT_EQ(count, 5);
    EXPECT_NEAR(v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, 2.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(virt, 15.0f, 1e-3f);
    t.Frames(25);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(virt, 20.0f);
}

TEST_F(TweenTest, BadInputsGiveDefinedResults) {
    TweenX(1.0f, -1.0f);  // negative duration: ends at the next update
    t.Frames(1);
    EXPECT_EQ(x, 1.0f);
    x = 0.0f;
    // A NaN duration, a negative delay and zero loops together still give a tween that ends on its
    // end value at the next update.
    TweenX(1.0f, std::numeric_limits<float>::quiet_NaN()).SetDelay(-5.0f).SetLoops(0);
    t.Frames(1);
    EXPECT_EQ(x, 1.0f);
    // A default-made handle refers to no tween, so control calls do nothing and queries return
    // false or 0.
    Tween empty;
    empty.Kill();
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

}  // namespace
