/*
 * Drives coroutines on a fixed-step test engine and checks when each one resumes. Routines append
 * to a log or set flags, and the tests advance a known number of frames and compare the result.
 * StartRoutine runs the body at once up to its first wait; after that, progress comes from the
 * frames. The tests also cover how routines end: by finishing, by being stopped, by an exception
 * or with the object that owns them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

struct Owner : Component {
    std::vector<std::string> log;
    bool flag = false;

    Routine Waits() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame");
        co_await Seconds(0.1f);
        log.push_back("scaled");
        co_await RealSeconds(0.1f);
        log.push_back("real");
        co_await Until([this] { return flag; });
        log.push_back("until");
    }
    // Recurses through co_await, so the inner routine's end is logged before the outer one's. Each
    // level waits one frame of its own first.
    Routine Child(int depth) {
        log.push_back("child" + std::to_string(depth));
        co_await NextFrame{};
        if (depth > 0) co_await Child(depth - 1);
        log.push_back("child-end" + std::to_string(depth));
    }
    Routine Parent() {
        co_await Child(1);
        log.push_back("parent-end");
    }
    // Has no end of its own, so it runs until stopped. The wait inside the loop hands control
    // back; without it StartRoutine would not return.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // Puts the throw after a resume, so it happens during a frame and not inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine Catches() {
        try {
            co_await Throws();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay declared before o, whose initialiser uses it. Each frame advances 0.02 s, the
    // basis for the frame counts below.
    tw::test::TestEngine t{0.02};
    Owner* o = t.Create("o")->AddComponent<Owner>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenStepsThroughWaits) {
    o->StartRoutine(o->Waits());
    EXPECT_EQ(o->log, (std::vector<std::string>{"start"}));
    t.Frames(1);
    EXPECT_EQ(o->log.back(), "frame");
    t.Frames(5);  // 0.1 s at 0.02 s per frame
    EXPECT_EQ(o->log.back(), "scaled");
    t.Frames(5);
    EXPECT_EQ(o->log.back(), "real");
    // The flag is still false, so further frames change nothing; once it is set, the next frame
    // sees it.
    t.Frames(3);
    EXPECT_EQ(o->log.back(), "real");
    o->flag = true;
    t.Frames(1);
    EXPECT_EQ(o->log.back(), "until");
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    struct Two : Component {
        bool scaled = false, real = false;
        Routine S() {
            co_await Seconds(0.1f);
            scaled = true;
        }
        Routine R() {
            co_await RealSeconds(0.1f);
            real = true;
        }
    };
    auto* c = t.Create("c")->AddComponent<Two>();
    c->StartRoutine(c->S());
    c->StartRoutine(c->R());
    Time::SetTimeScale(0.0f);
    // Twenty frames are 0.4 s of real time, well past the 0.1 s wait, while scaled time stands
    // still.
    t.Frames(20);
    EXPECT_FALSE(c->scaled);
    EXPECT_TRUE(c->real);
    Time::SetTimeScale(1.0f);
    // Five frames make up 0.1 s; the sixth leaves room for rounding.
    t.Frames(6);
    EXPECT_TRUE(c->scaled);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    o->StartRoutine(o->Parent());
    t.Frames(4);
    EXPECT_EQ(o->log, (std::vector<std::string>{"child1", "child0", "child-end0", "child-end1", "parent-end"}));
}

TEST_F(RoutineTest, StopsWithItsObjectAndPausesWhileInactive) {
    o->StartRoutine(o->Forever());
    t.Frames(2);
    // One tick at the start plus one for each of two frames.
    EXPECT_EQ(o->log.size(), 3u);
    o->gameObject().SetActive(false);
    t.Frames(3);
    EXPECT_EQ(o->log.size(), 3u);
    o->gameObject().SetActive(true);
    t.Frames(1);
    // Exactly one new tick: frames missed while inactive are not made up afterwards.
    EXPECT_EQ(o->log.size(), 4u);
    auto& sched = RoutineScheduler::Get();
    Destroy(&o->gameObject());
    t.Frames(2);
    EXPECT_EQ(sched.RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto h = o->StartRoutine(o->Forever());
    o->StartRoutine(o->Forever());
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    t.Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(o->log.size(), 3u);  // two starts, one tick of the survivor
    o->StopAllRoutines();
    t.Frames(2);
    EXPECT_EQ(o->log.size(), 3u);
}

TEST_F(RoutineTest, ExceptionsPropagateToTheAwaitingRoutineOrAreLogged) {
    LogCapture logs;
    // An exception in an awaited routine is rethrown at the co_await, where the caller can catch
    // it. Throws started on its own has no awaiter, so its error goes to the log and the routine
    // is removed.
    o->StartRoutine(o->Catches());
    t.Frames(2);
    EXPECT_EQ(o->log, (std::vector<std::string>{"caught routine broke"}));
    o->StartRoutine(o->Throws());
    t.Frames(2);
    EXPECT_TRUE(logs.Contains("routine broke"));
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

// Routines due in the same frame resume in the order they were started, whatever they
// waited for.
TEST_F(RoutineTest, RoutinesDueTogetherResumeInStartOrder) {
    // The captures live in the lambda object, not in the coroutine, so the lambda is named to
    // outlast the routines it starts. The tag is taken by value and so copied into each coroutine.
    auto tagged = [this](std::string tag, int kind) -> Routine {
        if (kind == 0) co_await Seconds(0.05f);
        if (kind == 1) co_await NextFrame{};
        if (kind == 2) co_await Until([] { return true; });
        if (kind == 3) co_await RealSeconds(0.01f);
        o->log.push_back(tag);
    };
    o->StartRoutine(tagged("a", 0));
    o->StartRoutine(tagged("b", 1));
    o->StartRoutine(tagged("c", 3));
    o->StartRoutine(tagged("d", 0));
    o->StartRoutine(tagged("e", 2));
    // After 0.02 s the frame wait, the 0.01 s real wait and the true condition are all due. The
    // 0.05 s waits need a third frame, at 0.06 s.
    t.Frames(1);
    EXPECT_EQ(o->log, (std::vector<std::string>{"b", "c", "e"}));
    t.Frames(2);
    EXPECT_EQ(o->log, (std::vector<std::string>{"b", "c", "e", "a", "d"}));
}

// A routine asleep for a long time still lets go of its locals as soon as it is stopped or
// its owner is destroyed, not when its wait would have ended.
TEST_F(RoutineTest, LongSleepersAreFreedWhenStoppedOrOrphaned) {
    // Counts live coroutine locals: the destructor runs when the suspended coroutine is destroyed,
    // which makes its release visible from outside.
    struct Witness {
        int* alive;
        explicit Witness(int* a) : alive(a) { ++*alive; }
        ~Witness() { --*alive; }
    };
    int alive = 0;
    auto sleeper = [&alive]() -> Routine {
        Witness w(&alive);
        co_await Seconds(3600.0f);
    };
    auto* other = t.Create("other")->AddComponent<Owner>();
    RoutineHandle stopped = o->StartRoutine(sleeper());
    o->StartRoutine(sleeper());
    other->StartRoutine(sleeper());
    // Each routine has already run to its wait, so three witnesses exist before any frame passes.
    EXPECT_EQ(alive, 3);
    stopped.Stop();
    t.Frames(1);
    EXPECT_EQ(alive, 2);
    Destroy(&other->gameObject());
    t.Frames(2);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 1u);
    o->StopAllRoutines();
    t.Frames(1);
    EXPECT_EQ(alive, 0);
    // A sleeper whose object was inactive when it came due wakes once it is active again.
    auto* late = t.Create("late")->AddComponent<Owner>();
    // The owner is passed as a parameter, which is copied into the coroutine. A capture would
    // belong to the temporary lambda, gone at the end of this statement while the routine still
    // sleeps.
    late->StartRoutine([](Owner* self) -> Routine {
        co_await Seconds(0.1f);
        self->log.push_back("woke");
    }(late));
    late->gameObject().SetActive(false);
    // The wait runs out at 0.1 s, during these 0.4 s of inactivity, so waking must be put off and
    // not lost.
    t.Frames(20);
    EXPECT_TRUE(late->log.empty());
    late->gameObject().SetActive(true);
    t.Frames(1);
    EXPECT_EQ(late->log, (std::vector<std::string>{"woke"}));
}

TEST_F(RoutineTest, WaitsForSceneLoadAndEndOfFrame) {
    t->scenes().Register("Main", 1, [](Scene&) { GameObject::Create("M"); });
    struct Loader : Component {
        std::vector<std::string> log;
        Routine Load() {
            auto op = Engine::Current().scenes().LoadSceneAsync("Main", LoadSceneMode::Additive);
            co_await Operation(op);
            // Finding the object shows that the scene's setup function has already run when the
            // awaiting routine resumes.
            log.push_back(GameObject::Find("M") ? "loaded" : "missing");
            co_await EndOfFrame{};
            log.push_back("eof");
        }
    };
    auto* l = t.Create("l")->AddComponent<Loader>();
    DontDestroyOnLoad(&l->gameObject());
    l->StartRoutine(l->Load());
    t.Frames(3);
    EXPECT_EQ(l->log, (std::vector<std::string>{"loaded", "eof"}));
}

}  // namespace
