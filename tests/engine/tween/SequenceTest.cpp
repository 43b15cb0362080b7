/*
 * Plays sequences of tweens, pauses and callbacks frame by frame and checks what happens on which
 * frame. The fixture's engine steps 0.02 s per frame, so a time on the timeline divided by 0.02
 * gives the frame it is due on. Most tests build a sequence, advance t, and compare x, a
 * transform, or the log filled by Note. They cover timeline layout, loops, completion, rewinding,
 * and what dies or keeps running when an owner or target is destroyed. Tests with their own engine
 * use long frames, so that many steps fall into one update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class SequenceTest : public tw::test::TweenFixture {
protected:
    // The callback adds its text and the frame it ran on, such as "end@10". The text is copied,
    // since the callback runs long after Note has returned.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

// The callback at 0.05 s falls between frames 2 and 3 and so runs on 3. It doesn't lengthen the
// sequence: 0.1 s pause plus 0.1 s tween is 0.2 s. On frame 10 the tween completes first, then the
// callback at the end, then the sequence.
TEST_F(SequenceTest, IntervalsTweensAndCallbacksFireAtTheirFrames) {
    Sequence s = Sequence::Create()
                     .InsertCallback(0.0f, Note("zero"))
                     .AppendInterval(0.1f)
                     .Append(TweenX(1.0f, 0.1f).OnStart(Note("start")).OnComplete(Note("tween")))
                     .InsertCallback(0.05f, Note("insert"))
                     .AppendCallback(Note("end"))
                     .OnComplete(Note("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);
    t.Frames(12);
    EXPECT_EQ(log,
              (std::vector<std::string>{"zero@1", "insert@3", "start@5", "tween@10", "end@10", "seq@10"}));
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinRunsWithTheLastAddedAndAppendFollowsTheEnd) {
    float y = 0.0f, z = 0.0f;
    // The joined tween starts at 0 beside the first and ends at 0.1 s. The next append waits for
    // the longer of the two, so z starts at 0.2 s, frame 10.
    Sequence::Create()
        .Append(TweenX(1.0f, 0.2f))
        .Join(To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.1f)
                    .SetEase(Ease::Linear)
                    .OnStart(Note("z")));
    t.Frames(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    t.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"z@10"}));
    t.Frames(5);
    EXPECT_EQ(z, 1.0f);
}

// Each prepend pushes back what is already there: "a" moves from 0 to 0.1 and then to 0.14 s,
// frame 7. The tween's own delay counts as part of the timeline: 0.14 + 0.06 = 0.2 s, frame 10,
// and its 0.02 s makes the total 0.22 s.
TEST_F(SequenceTest, PrependAndDelaysShiftTheTimeline) {
    Sequence s = Sequence::Create()
                     .AppendCallback(Note("a"))
                     .PrependInterval(0.1f)
                     .Prepend(DelayedCall(0.04f, Note("first")))
                     .Append(TweenX(1.0f, 0.02f).SetDelay(0.06f).OnStart(Note("delayed")));
    EXPECT_FLOAT_EQ(s.Duration(), 0.22f);
    t.Frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"first@2", "a@7", "delayed@10"}));
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenReached) {
    GameObject* go = t.Create("picture");
    Transform& tr = go->transform();
    Sequence::Create()
        .Append(Scale(tr, 2.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Scale(tr, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Move(tr, {0, 1, 0}, 0.1f).SetRelative());
    t.Frames(5);
    EXPECT_EQ(tr.localScale(), vec3(2.0f));
    t.Frames(2);
    // Two frames into the second tween is 0.04 of 0.1 s, so the scale is 2 - 0.4 = 1.6.
    EXPECT_NEAR(tr.localScale().x, 1.6f, 1e-4f);  // from 2, not from the 1 it had when built
    // Moved before the relative tween begins; that tween reads its start when reached and so ends
    // one unit above this place.
    tr.SetPosition({3, 0, 0});
    t.Frames(8);
    EXPECT_EQ(tr.localScale(), vec3(1.0f));
    EXPECT_EQ(tr.position(), vec3(3, 1, 0));
}

TEST_F(SequenceTest, BigDeltaRunsTheWholeTimelineInOrder) {
    tw::test::TestEngine big{5.0};
    // Raised above the 5 s step, so the frame's delta is not cut and the 2 s timeline fits into
    // one update.
    big->time().maximumDeltaTime = 100.0f;
    Sequence::Create()
        .Append(TweenX(1.0f, 1.0f).OnComplete(Note("a")))
        .AppendCallback([this] { log.push_back("x=" + std::to_string(x)); })
        .Append(TweenX(3.0f, 1.0f).OnStart([this] { log.push_back("b from " + std::to_string(x)); }))
        .AppendCallback(Note("end"))
        .OnComplete(Note("seq"));
    big.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "x=1.000000", "b from 1.000000", "end@1", "seq@1"}));
    EXPECT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart) {
    int ends = 0;
    Sequence s = Sequence::Create().Append(TweenX(1.0f, 0.1f)).AppendCallback([&] { ++ends; }).SetLoops(3);
    // Six frames are 0.12 s. The first loop ends at 0.1 s and the remaining 0.02 s carries over
    // into the second, which puts x at 0.2.
    t.Frames(6);
    EXPECT_NEAR(x, 0.2f, 1e-4f);  // second loop, tweens back at their start
    EXPECT_EQ(ends, 1);
    t.Frames(20);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// The way back starts with the tween, not the pause: after three frames x is 1 - 0.6 = 0.4, after
// five it is 0, and the pause then fills the rest of the loop.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence s =
        Sequence::Create().AppendInterval(0.1f).Append(TweenX(1.0f, 0.1f)).SetLoops(2, LoopType::Yoyo);
    t.Frames(10);
    EXPECT_EQ(x, 1.0f);
    t.Frames(3);
    EXPECT_NEAR(x, 0.4f, 1e-4f);
    t.Frames(2);
    EXPECT_EQ(x, 0.0f);
    t.Frames(10);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceAsARepeatingTimer) {
    int ticks = 0;
    Sequence s = Sequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    // 50 frames are 1 s, which holds ten periods of 0.1 s. With -1 loops the sequence doesn't end
    // by itself, so it has to be killed.
    t.Frames(50);
    EXPECT_EQ(ticks, 10);
    s.Kill();
    t.Frames(10);
    EXPECT_EQ(ticks, 10);
}

// Building a sequence runs nothing by itself, even at time zero. Callbacks at the same time run in
// the order they were added.
TEST_F(SequenceTest, CallbacksAtTimeZeroRunOnTheNextTweenUpdate) {
    Sequence::Create().AppendCallback(Note("level")).AppendCallback(Note("ui"));
    EXPECT_TRUE(log.empty());
    t.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"level@1", "ui@1"}));
}

TEST_F(SequenceTest, NestedSequencesAndEndlessTweensPlayOnceInside) {
    Sequence inner = Sequence::Create().AppendInterval(0.04f).AppendCallback(Note("inner"));
    // An endless tween would leave no time for what follows it, so inside a sequence it plays
    // once: 0.04 + 0.04 s puts "outer" on frame 4.
    Sequence::Create().Append(inner).Append(TweenX(1.0f, 0.04f).SetLoops(-1)).AppendCallback(Note("outer"));
    t.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@2", "outer@4"}));
    EXPECT_EQ(x, 1.0f);
}

// Complete jumps the tweens to their end values and fires the sequence's own OnComplete, but
// passes over callbacks on the timeline. With true it runs those too; "loud" carries frame 1
// because no frame has passed since.
TEST_F(SequenceTest, CompleteSkipsTimelineCallbacksUnlessAsked) {
    Sequence quiet =
        Sequence::Create().AppendInterval(1.0f).AppendCallback(Note("quiet")).Append(TweenX(2.0f, 1.0f));
    quiet.OnComplete(Note("done"));
    t.Frames(1);
    quiet.Complete();
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
    EXPECT_FALSE(quiet.IsActive());

    Sequence loud = Sequence::Create().AppendInterval(1.0f).AppendCallback(Note("loud"));
    loud.Complete(true);
    EXPECT_EQ(log.back(), "loud@1");
}

// The owner goes after 0.06 s, during the first pause, so neither tween has begun. They are still
// killed, once, though their own targets are alive, and the plain setter is not called.
TEST_F(SequenceTest, OwnerDestroyedKillsItAndItsTweensOnce) {
    GameObject* owner = t.Create("owner");
    GameObject* mover = t.Create("mover");
    int kills = 0, nestedKills = 0, writes = 0;
    Sequence s = Sequence(*owner)
                     .AppendInterval(0.1f)
                     .Append(Move(mover->transform(), {1, 0, 0}, 0.1f).OnKill([&] { ++nestedKills; }))
                     .Append(To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.1f))
                     .AppendCallback(Note("never"))
                     .OnKill([&] { ++kills; });
    t.Frames(3);
    Destroy(owner);
    t.Frames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(nestedKills, 1);
    EXPECT_EQ(mover->transform().position(), vec3(0.0f));
}

TEST_F(SequenceTest, OwnerIsItsKillTarget) {
    GameObject* owner = t.Create("owner");
    // Passing an object to the constructor makes it the owner and also the target that Kill looks
    // for.
    Sequence s = Sequence(*owner).AppendInterval(1.0f);
    EXPECT_EQ(Kill(*owner), 1);
    EXPECT_FALSE(s.IsActive());
}

// The second move of a is built while a still exists, but a is destroyed at 0.1 s, just as that
// move is due. That one tween is killed; the joined move of b goes on, and the timeline keeps its
// length, so "end" stays on frame 10.
TEST_F(SequenceTest, NestedTargetDestroyedMidwayLeavesTheRestRunning) {
    GameObject* a = t.Create("a");
    GameObject* b = t.Create("b");
    int aKills = 0;
    Sequence::Create()
        .Append(Move(a->transform(), {1, 0, 0}, 0.1f))
        .AppendCallback([&] { DestroyImmediate(a); })
        .Append(Move(a->transform(), {2, 0, 0}, 0.1f).OnKill([&] { ++aKills; }))
        .Join(Move(b->transform(), {0, 3, 0}, 0.1f))
        .AppendCallback(Note("end"));
    t.Frames(12);
    EXPECT_EQ(aKills, 1);
    EXPECT_EQ(b->transform().position(), vec3(0, 3, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"end@10"}));
}

TEST_F(SequenceTest, KillingATargetLeavesTweensInsideSequencesAlone) {
    // A pulse that resets its transform's tweens every loop must not kill its own punch.
    GameObject* go = t.Create("bouncer");
    Transform& tr = go->transform();
    int punches = 0;
    Sequence::Create()
        .AppendCallback([&tr] {
            // Runs at the start of each loop, with the punch of this same sequence on the same
            // transform. Were nested tweens matched here, the count of completed punches would
            // fall short of 3.
            Kill(tr);
            tr.SetLocalScale(vec3(1.0f));
        })
        .Append(PunchScale(tr, vec3(0.5f), 0.2f, 1, 1.0f).OnComplete([&] { ++punches; }))
        .SetLoops(3);
    t.Frames(30);
    EXPECT_EQ(punches, 3);
    EXPECT_EQ(tr.localScale(), vec3(1.0f));
}

// Once a sequence has had its first update its timeline is fixed: a late append logs a warning and
// leaves the duration at 1 s. The same goes for adding a tween that already plays, or a sequence
// to itself.
TEST_F(SequenceTest, BuildingAfterItStartedIsRefused) {
    LogCapture logs;
    Sequence s = Sequence::Create().AppendInterval(1.0f);
    t.Frames(1);
    s.AppendCallback(Note("late"));
    EXPECT_TRUE(logs.Contains("already runs"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Tween running = TweenX(1.0f, 1.0f);
    t.Frames(1);
    Sequence other = Sequence::Create().Append(running);
    EXPECT_TRUE(logs.Contains("can't be added"));
    EXPECT_EQ(other.Duration(), 0.0f);
    other.Append(other);
    EXPECT_TRUE(logs.Contains("itself"));
}

// The second move began at (1, 0, 0) and the first at the origin. Undoing them last to first ends
// at the origin; first to last would leave the object at (1, 0, 0).
TEST_F(SequenceTest, RestartAndRewindPutTweensBackInReverseOrder) {
    GameObject* go = t.Create("hand");
    Transform& tr = go->transform();
    int firsts = 0;
    Sequence s = Sequence::Create()
                     .AppendCallback([&] { ++firsts; })
                     .Append(LocalMove(tr, {1, 0, 0}, 0.1f))
                     .Append(LocalMove(tr, {1, 1, 0}, 0.1f))
                     .SetAutoKill(false);
    t.Frames(10);
    EXPECT_EQ(tr.localPosition(), vec3(1, 1, 0));
    s.Rewind();
    EXPECT_EQ(tr.localPosition(), vec3(0.0f));
    // Rewind also stops playback, so frames change nothing until Restart. It fires no callback
    // either: the count reaches 2 through the two plays.
    t.Frames(3);
    EXPECT_EQ(tr.localPosition(), vec3(0.0f));
    s.Restart();
    t.Frames(10);
    EXPECT_EQ(tr.localPosition(), vec3(1, 1, 0));
    EXPECT_EQ(firsts, 2);
}

TEST_F(SequenceTest, DelayedSequenceAndUnscaledTime) {
    // Scaled time stands still, yet a callback at time zero is still due on the first update. The
    // other sequence runs on real time and waits out its 0.1 s delay, to frame 5.
    t->time().timeScale = 0.0f;
    Sequence::Create().SetDelay(0.1f).AppendCallback(Note("real")).SetUpdate(true);
    Sequence::Create().AppendCallback(Note("scaled"));
    t.Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled@1", "real@5"}));
}

TEST_F(SequenceTest, SpeedBasedHasNoEffectInside) {
    GameObject* hand = t.Create("hand");
    // Taken as a speed, 0.1 would need 100 s for ten units; inside a sequence it stays a duration
    // of 0.1 s.
    Sequence s = Sequence::Create().Append(Move(hand->transform(), {10, 0, 0}, 0.1f).SetSpeedBased());
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    t.Frames(5);
    EXPECT_EQ(hand->transform().position(), vec3(10, 0, 0));
}

TEST_F(SequenceTest, DeadSequencesLetGoOfTheirCallbacks) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    Sequence s = Sequence::Create();
    // Both callbacks hold the sequence's own handle, which could keep it alive in a circle. After
    // token.reset() the copies in the callbacks are the last owners, so an expired watch shows
    // they were released while s itself still exists.
    s.AppendCallback([s, token] { ++*token; }).Append(TweenX(1.0f, 0.04f).OnComplete([s, token] {}));
    token.reset();
    t.Frames(5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(watch.expired());  // no cycle through the handle captured in its own callbacks
}

// The callbacks use a raw pointer to the owner, and the first one destroys it. With 1 s frames the
// rest of the timeline is due in the same update, so the sequence must stop at once, nested
// sequence included; a check at the next frame would come too late.
TEST_F(SequenceTest, NothingRunsAfterItsOwnerIsDestroyedMidTimeline) {
    struct Owner : Component {
        std::vector<std::string>* log = nullptr;
        void Say(const char* what) { log->push_back(what); }
    };
    tw::test::TestEngine big{1.0};
    Owner* o = GameObject::Create("owner")->AddComponent<Owner>();
    o->log = &log;
    Sequence inner = Sequence::Create().AppendCallback([o] { o->Say("inner before"); });
    Sequence(*o)
        .AppendCallback([o] {
            o->Say("first");
            DestroyImmediate(&o->gameObject());
        })
        .AppendCallback([o] { o->Say("second"); })
        .Append(inner);
    big.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(inner.IsActive());
}

// The shape game code uses: a pulse owned by the component's object.
struct Pulse : Component {
    bool interactable = true;
    vec3 startScale{1.0f}, endScale{1.25f};
    // Input is off from the call until the last callback, 1.3 + 0.5 + 0.2 + 0.5 = 2.5 s later.
    // Capturing this is sound as long as the sequence is owned by the component's object and dies
    // with it.
    void PulseReference() {
        interactable = false;
        engine::tween::Sequence(gameObject())
            .AppendInterval(1.3f)
            .Append(engine::tween::Scale(transform(), endScale, 0.5f).SetEase(engine::Ease::OutBack))
            .AppendInterval(0.2f)
            .Append(engine::tween::Scale(transform(), startScale, 0.5f).SetEase(engine::Ease::OutBack))
            .AppendCallback([this] { interactable = true; });
    }
};

TEST_F(SequenceTest, OwnedPulseOvershootsAndSettles) {
    Pulse* p = t.Create("reference")->AddComponent<Pulse>();
    p->PulseReference();
    float peak = 0.0f;
    // The peak is sampled each frame, since the overshoot lies inside the tween and is gone when
    // it lands.
    for (int i = 0; i < 90; ++i) {  // 1.3 + 0.5 s
        t.Frames(1);
        peak = std::max(peak, p->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.25f);  // out-back overshoots before landing
    EXPECT_EQ(p->transform().localScale(), vec3(1.25f));
    EXPECT_FALSE(p->interactable);
    // 90 + 35 frames are the full 2.5 s, so the scale is back and the last callback has run.
    t.Frames(35);
    EXPECT_EQ(p->transform().localScale(), vec3(1.0f));
    EXPECT_TRUE(p->interactable);

    p->PulseReference();
    // 0.2 s in, still within the first pause; the 200 frames after the destroy outlast what
    // remained of the timeline.
    t.Frames(10);
    Destroy(&p->gameObject());
    t.Frames(200);  // the pulse died with the object; nothing touched it afterwards
    EXPECT_EQ(PlayingTweens(), 0);
}

}  // namespace
