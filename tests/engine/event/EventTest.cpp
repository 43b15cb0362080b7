#include <gtest/gtest.h>

#include <vector>

#include "engine/event/Event.h"

using namespace engine;

TEST(EventTest, HandlersRunInSubscriptionOrderAndDuplicatesTwice) {
    Event<int> e;
    std::vector<int> calls;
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
        SubscriptionBag bag;
        s.Subscribe(bag, [&](const Unit&) { n += 100; });
        s.OnNext({});
    }
    sub.Dispose();
    sub.Dispose();
    s.OnNext({});
    EXPECT_EQ(n, 101);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST(EventTest, SubscriptionOutlivingTheEventIsHarmless) {
    Subscription sub;
    {
        Event<> e;
        sub = e.Subscribe([] {});
    }
    sub.Dispose();
    SUCCEED();
}
