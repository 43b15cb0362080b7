/*
 * Tests signals: subscribers are called in the order they subscribed, with the payload that was
 * fired. A subscription is tied either to a component, and ends with it, or to a handle that is
 * disposed by hand. The Hub signals are shared, so each test leaves them without its own
 * subscribers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/Hub.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

struct Listener : engine::Component {
    std::vector<int>* log = nullptr;
    int id = 0;
    void Listen() {
        // Passing the component as owner ties the subscription to its life; the lambda uses this
        // and must not outlive it.
        Hub::PlaySFXUiclick.Subscribe(*this, [this] { log->push_back(id); });
    }
};

TEST(SignalsTest, NoSubscriberFireDoesNothing) {
    SignalsFramework::Signal<int> s;
    s.Fire(3);
    EXPECT_EQ(s.SubscriberCount(), 0u);
}

TEST(SignalsTest, ListenersInOrderTwiceWhenSubscribedTwiceAndNotAfterDestroy) {
    tw::test::TestEngine t;
    std::vector<int> log;
    auto* a = t.Create("a")->AddComponent<Listener>();
    auto* b = t.Create("b")->AddComponent<Listener>();
    a->log = b->log = &log;
    a->id = 1;
    b->id = 2;
    a->Listen();
    b->Listen();
    a->Listen();  // enabled twice: subscribed twice
    Hub::PlaySFXUiclick.Fire();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    log.clear();
    // One destroy removes both subscriptions of a, so the next fire reaches b alone.
    engine::Destroy(&a->gameObject());
    t.Frames(1);
    Hub::PlaySFXUiclick.Fire();
    EXPECT_EQ(log, (std::vector<int>{2}));
    engine::Destroy(&b->gameObject());
    t.Frames(1);
    EXPECT_EQ(Hub::PlaySFXUiclick.SubscriberCount(), 0u);
}

TEST(SignalsTest, PayloadsArriveAsSent) {
    bool got = false;
    auto sub = Hub::StopSoundSmooth.Subscribe([&](bool v) { got = v; });
    Hub::StopSoundSmooth.Fire(true);
    EXPECT_TRUE(got);
    // The handler writes to a local through a reference, so it has to leave the shared signal
    // before the test returns.
    sub.Dispose();
    SignalsFramework::Signal<int, float> pair;
    int x = 0;
    float y = 0;
    // Two values arrive as one object with the members X1 and X2.
    auto s2 = pair.Subscribe([&](const auto& p) {
        x = p.X1;
        y = p.X2;
    });
    pair.Fire(4, 2.5f);
    EXPECT_EQ(x, 4);
    EXPECT_FLOAT_EQ(y, 2.5f);
}

}  // namespace
