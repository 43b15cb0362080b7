/*
 * Covers events whose list of handlers changes, above all while they are firing. Handlers can be
 * removed by token, by Subscription or through a bag, and each way has to work from inside a
 * running handler. Handlers capture locals by reference, and counting the copies of a captured
 * object shows when the event lets go of a handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/Event.h"

using namespace engine;

TEST(EventTest, HandlersRunInSubscriptionOrderAndDuplicatesTwice) {
    Event<int> e;
    std::vector<int> calls;
    // The last digit names the handler and the rest is the value, so 11, 12, 11 shows both order
    // and repetition.
    auto h1 = [&](int v) { calls.push_back(v * 10 + 1); };
    e.Add(h1);
    e.Add([&](int v) { calls.push_back(v * 10 + 2); });
    e.Add(h1);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 11}));
}

TEST(EventTest, RemovalDuringFiringSkipsTheRemovedHandler) {
    Event<> e;
    int second = 0;
    // Declared before the first handler, which captures it by reference and reads it only when
    // fired, after the second handler has been added.
    Event<>::Token t2 = 0;
    e.Add([&] { e.Remove(t2); });
    t2 = e.Add([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, DisposedSubscriptionStopsAndBagDisposesAll) {
    Subject<Unit> s;
    int n = 0;
    auto sub = s.Subscribe([&](const Unit&) { ++n; });
    {
        // Disposes its subscription at the closing brace, so the second OnNext no longer reaches
        // that handler.
        SubscriptionBag bag;
        s.Subscribe(bag, [&](const Unit&) { n += 100; });
        s.OnNext({});
    }
    sub.Dispose();
    // Disposing twice must do no harm.
    sub.Dispose();
    s.OnNext({});
    // The first OnNext adds 1 and 100, the second nothing.
    EXPECT_EQ(n, 101);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(EventTest, SubscriptionOutlivingTheEventIsHarmless) {
    Subscription sub;
    {
        Event<> e;
        // The event dies at the end of this block while its subscription lives on, so the later
        // Dispose must not reach into it.
        sub = e.Subscribe([] {});
    }
    sub.Dispose();
    SUCCEED();
}

namespace {
// Counts the closures that hold it: a handler's captures are alive while the count is up.
struct Witness {
    static inline int alive = 0;
    Witness() { ++alive; }
    // Counts copies too. With no move constructor declared, a moved closure is also counted here,
    // and the destructors balance it.
    Witness(const Witness&) { ++alive; }
    ~Witness() { --alive; }
};
}  // namespace

TEST(EventTest, AOneShotHandlerRunsToItsEndAndGoesWithTheFiring) {
    struct Case {
        const char* name;
        bool bySubscription;  // else by token
    };
    for (const Case c : {Case{"subscription", true}, Case{"token", false}}) {
        Witness::alive = 0;
        Event<int> e;
        Subscription sub;
        Event<int>::Token token = 0;
        std::vector<int> seen;
        int aliveAfterRemoval = -1;
        // The handler removes itself and then goes on using its captures, so the event must keep
        // the closure alive until the call returns.
        auto handler = [&, w = Witness()](int v) {
            if (c.bySubscription)
                sub.Dispose();
            else
                e.Remove(token);
            aliveAfterRemoval = Witness::alive;  // still this closure's own capture
            seen.push_back(v);
        };
        if (c.bySubscription)
            sub = e.Subscribe(handler);
        else
            token = e.Add(handler);
        const int beforeFiring = Witness::alive;  // ours and the event's copy
        e.Invoke(7);
        e.Invoke(8);
        EXPECT_EQ(seen, (std::vector<int>{7})) << c.name;
        // The count may not drop during the call, but it has to be one lower after the firing,
        // when the event's own copy is gone.
        EXPECT_EQ(aliveAfterRemoval, beforeFiring) << c.name << ": the running handler was destroyed";
        EXPECT_EQ(Witness::alive, beforeFiring - 1) << c.name << ": the event still holds the handler";
        EXPECT_EQ(e.HandlerCount(), 0u) << c.name;
    }
}

TEST(EventTest, ClearDuringAFiringLetsTheRunningHandlerFinish) {
    Witness::alive = 0;
    Event<> e;
    int later = 0, aliveInside = -1;
    e.Add([&, w = Witness()] {
        e.Clear();
        aliveInside = Witness::alive;
    });
    e.Add([&] { ++later; });
    e.Invoke();
    // The closure was passed as a temporary, so the event holds the only one, and it must outlast
    // Clear until the handler returns.
    EXPECT_EQ(aliveInside, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Witness::alive, 0);
}
