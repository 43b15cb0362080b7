/*
 * Tests the update system, which calls registered elements in separate passes for update, late
 * update, fixed and second fixed. Starts and stops made during a pass take effect without
 * disturbing it, and an element that throws is dropped while the others go on. The system is
 * static, so the fixture resets it around each test. Apart from the last test, which hooks it to
 * an engine, the passes are called by hand with a fixed delta.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/UpdateSystem.h"
#include "tests/harness/TestEngine.h"

using namespace tw::UpdateSys;

namespace {

// An element of every kind that records its calls and runs an optional action inside them.
struct Probe : IUpdatable, ILateUpdatable, IFixedUpdatable, ISecondFixedUpdatable {
    Probe() = default;
    explicit Probe(const char* n) : name(n) {}
    std::string name;
    // Not owned, and may be null; probes that share one log show the order of calls between them.
    std::vector<std::string>* log = nullptr;
    std::function<void(Probe&)> inside;
    std::vector<float> dts;
    int calls = 0;
    void Record(const char* kind, float dt) {
        // Counted before the action runs, so a call that throws or stops its own element is still
        // counted.
        ++calls;
        dts.push_back(dt);
        if (log) {
            std::string line = name;
            line += ':';
            line.append(kind);
            log->push_back(line);
        }
        if (inside) inside(*this);
    }
    void OnSystemUpdate(float dt) override { Record("update", dt); }
    void OnSystemLateUpdate(float dt) override { Record("late", dt); }
    void OnSystemFixedUpdate(float dt) override { Record("fixed", dt); }
    void OnSystemSecondFixedUpdate(float dt) override { Record("second", dt); }
};

class UpdateSystemTest : public ::testing::Test {
protected:
    // Reset on both sides: elements, the pause flag or leftovers from another test would change
    // the counts.
    void SetUp() override { UpdateSystem::ResetForTests(); }
    void TearDown() override { UpdateSystem::ResetForTests(); }
};

// Each row: what is done before the first tick and what the element does in its call;
// then how often it is called over three ticks.
struct BufferCase {
    const char* name;
    std::function<void(Probe&)> before;
    std::function<void(Probe&)> inside;
    int expectedCalls;
};

class UpdateBufferingTest : public UpdateSystemTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(UpdateBufferingTest, CallsOverThreeTicks) {
    Probe p;
    p.inside = GetParam().inside;
    // The action is set first and the element registered after, so the first tick already meets
    // the complete probe.
    GetParam().before(p);
    for (int i = 0; i < 3; ++i) UpdateSystem::DoUpdate(0.02f);
    EXPECT_EQ(p.calls, GetParam().expectedCalls);
}

// Rows with nullptr get an empty action, which Record skips. Expected counts come from three
// ticks: 3 for an element that stays live, 1 for one that leaves during its first call, 0 for one
// that was not live at the first tick.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateBufferingTest,
    ::testing::Values(
        BufferCase{"StartedRunsEveryTick", [](Probe& p) { UpdateSystem::StartUpdate(&p); }, nullptr, 3},
        BufferCase{"SelfStopFinishesItsCallOnly", [](Probe& p) { UpdateSystem::StartUpdate(&p); },
                   [](Probe& p) { UpdateSystem::StopUpdate(&p); }, 1},
        BufferCase{"StartThenStopNeverLive",
                   [](Probe& p) {
                       UpdateSystem::StartUpdate(&p);
                       // Cancels the start before a tick has run, so the element gets no call at
                       // all.
                       UpdateSystem::StopUpdate(&p);
                   },
                   nullptr, 0},
        BufferCase{"StopThenStartIsLive",
                   [](Probe& p) {
                       // There is nothing to stop yet, and this early stop must not cancel the
                       // start that follows.
                       UpdateSystem::StopUpdate(&p);
                       UpdateSystem::StartUpdate(&p);
                   },
                   nullptr, 3},
        BufferCase{"StopOfAnElementNeverStartedDoesNothing", [](Probe& p) { UpdateSystem::StopUpdate(&p); },
                   nullptr, 0},
        BufferCase{"ThrowerIsCalledOnce", [](Probe& p) { UpdateSystem::StartUpdate(&p); },
                   [](Probe&) { throw std::runtime_error("boom"); }, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdateSystemTest, ThrowerIsLoggedOnceAndTheOthersStillRun) {
    engine::LogCapture logs;
    Probe thrower, other;
    thrower.inside = [](Probe&) { throw std::runtime_error("boom"); };
    UpdateSystem::StartUpdate(&thrower);
    UpdateSystem::StartUpdate(&other);
    // The same element is registered for two kinds. Each kind drops it after its own first throw,
    // so there is one message per tag and not three, although both passes run three times.
    UpdateSystem::StartFixedUpdate(&thrower);
    for (int i = 0; i < 3; ++i) {
        UpdateSystem::DoUpdate(0.02f);
        UpdateSystem::DoFixedUpdate(0.02f);
    }
    EXPECT_EQ(other.calls, 3);
    EXPECT_EQ(logs.Count("[Update] Unhandled ex:: boom Stack: "), 1);
    EXPECT_EQ(logs.Count("[FixedUpdate] Unhandled ex:: boom Stack: "), 1);
    // Probe has one base per kind, so the cast says which registration is asked about.
    EXPECT_FALSE(UpdateSystem::IsLive(static_cast<IUpdatable*>(&thrower)));
}

TEST_F(UpdateSystemTest, ElementStartedInsideAPassJoinsAtTheNextTick) {
    Probe late, starter;
    // The start is repeated on every tick and must not register the element twice: late gets one
    // call on the second tick.
    starter.inside = [&late](Probe&) { UpdateSystem::StartUpdate(&late); };
    UpdateSystem::StartUpdate(&starter);
    UpdateSystem::DoUpdate(0.02f);
    EXPECT_EQ(late.calls, 0);
    UpdateSystem::DoUpdate(0.02f);
    EXPECT_EQ(late.calls, 1);
}

TEST_F(UpdateSystemTest, PausedPassesRunWithZeroDelta) {
    Probe p;
    UpdateSystem::StartUpdate(&p);
    UpdateSystem::StartLateUpdate(&p);
    UpdateSystem::StartFixedUpdate(&p);
    UpdateSystem::StartSecondFixedUpdate(&p);
    UpdateSystem::SetIsPaused(true);
    UpdateSystem::DoUpdate(0.02f);
    UpdateSystem::DoFixedUpdate(0.02f);
    UpdateSystem::DoLateUpdate(0.02f);
    // Three passes give four calls, because the fixed pass also runs the second fixed one. Paused
    // elements are still called, but the 0.02 is replaced by 0.
    EXPECT_EQ(p.dts, (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(UpdateSystemTest, SecondFixedRunsAfterEveryFixedElementOfTheStep) {
    std::vector<std::string> log;
    Probe a("a"), b("b");
    a.log = b.log = &log;
    // Registered first on purpose, so that coming last in the log is due to the pass and not to
    // the order of registration.
    UpdateSystem::StartSecondFixedUpdate(&a);
    UpdateSystem::StartFixedUpdate(&a);
    UpdateSystem::StartFixedUpdate(&b);
    UpdateSystem::DoFixedUpdate(0.02f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "a:second");
}

TEST_F(UpdateSystemTest, ElementDestroyedDuringAPassIsSkippedAndForgotten) {
    auto victim = std::make_unique<Probe>();
    Probe killer;
    UpdateSystem::StartUpdate(victim.get());
    UpdateSystem::StartUpdate(&killer);
    // Both elements are live and called once before the destruction, so the next tick really has
    // the victim in its list.
    UpdateSystem::DoUpdate(0.02f);
    // Copied now, because the victim cannot be read once it is freed.
    const int victimCallsBefore = victim->calls;
    // Frees the victim in the middle of a pass. On the third tick the pointer is already empty and
    // the reset does nothing.
    killer.inside = [&victim](Probe&) { victim.reset(); };
    UpdateSystem::DoUpdate(0.02f);  // whichever runs first, the freed element is never called
    UpdateSystem::DoUpdate(0.02f);
    EXPECT_EQ(victimCallsBefore, 1);
    EXPECT_EQ(killer.calls, 3);
}

TEST_F(UpdateSystemTest, EngineLoopsDriveTheElementsEachFrame) {
    tw::test::TestEngine t;
    // Hooks the passes to this engine's loop, so the frames below call them without any Do call
    // from the test.
    UpdateSystem::Init(t.engine());
    Probe p;
    UpdateSystem::StartUpdate(&p);
    UpdateSystem::StartLateUpdate(&p);
    t.Frames(2);
    // Two frames with one update and one late update each make 4 calls.
    EXPECT_EQ(p.calls, 4);
}

}  // namespace
