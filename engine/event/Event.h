// Typed multicast events and reactive subjects. Delivery is synchronous, in subscription
// order; a handler removed during a firing is not called afterwards in that firing, and a
// handler that removes itself (a one-shot) runs to its end: it goes when the firing does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A disposable handle to one subscription: it ends when the handle is disposed or dropped
// (keep it in a member, or tie it to a component with Subscribe(owner, ...)). Disposing
// twice is harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    ~Subscription() { Dispose(); }
    Subscription(Subscription&& o) noexcept : dispose_(std::move(o.dispose_)) { o.dispose_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            dispose_ = std::move(o.dispose_);
            o.dispose_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void Dispose() {
        if (dispose_) {
            auto d = std::move(dispose_);
            dispose_ = nullptr;
            d();
        }
    }
    bool active() const { return static_cast<bool>(dispose_); }

private:
    std::function<void()> dispose_;
};

// Owns subscriptions and disposes them all when it goes away (or on Clear).
class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;
    ~SubscriptionBag() { Clear(); }
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    void AddSubscription(Subscription s) { Add(std::move(s)); }
    void Clear() {
        auto subs = std::move(subs_);
        subs_.clear();
        for (auto& s : subs) s.Dispose();
    }
    size_t size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; the token removes it.
    Token Add(Handler h) {
        const Token t = ++state_->nextToken;
        state_->handlers.push_back({t, std::make_shared<Slot>(Slot{std::move(h), false})});
        return t;
    }
    void Remove(Token t) { RemoveFrom(*state_, t); }
    // Adds a handler and returns a disposable subscription for it.
    Subscription Subscribe(Handler h) {
        const Token t = Add(std::move(h));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, t] {
            if (auto s = weak.lock()) RemoveFrom(*s, t);
        });
    }
    // Subscribes for as long as `owner` lives: anything with `AddSubscription(Subscription)`
    // (a component, or a SubscriptionBag).
    template <class Owner>
    void Subscribe(Owner& owner, Handler h) {
        owner.AddSubscription(Subscribe(std::move(h)));
    }
    void Invoke(Args... args) const {
        auto state = state_;  // handlers may drop the event's owner mid-firing
        auto snapshot = state->handlers;
        // The snapshot keeps every handler alive until the firing ends.
        for (auto& e : snapshot)
            if (!e.slot->removed) e.slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() {
        for (auto& e : state_->handlers) e.slot->removed = true;
        state_->handlers.clear();
    }
    size_t HandlerCount() const { return state_->handlers.size(); }
    bool empty() const { return state_->handlers.empty(); }

private:
    struct Slot {
        Handler fn;
        bool removed = false;  // a running firing skips it
    };
    struct Entry {
        Token token;
        std::shared_ptr<Slot> slot;
    };
    struct State {
        std::vector<Entry> handlers;
        Token nextToken = 0;
    };
    // Marks the handler removed and drops the event's hold on it; a firing under way still
    // holds it, so a handler removing itself is not destroyed while it runs.
    static void RemoveFrom(State& s, Token t) {
        auto& hs = s.handlers;
        for (auto it = hs.begin(); it != hs.end(); ++it)
            if (it->token == t) {
                it->slot->removed = true;
                hs.erase(it);
                return;
            }
    }
    std::shared_ptr<State> state_;
};

// A value without content, the payload of plain signals.
struct Unit {
    bool operator==(const Unit&) const { return true; }
};

// A reactive subject: OnNext pushes a value to every subscriber, in order.
template <class T>
class Subject {
public:
    Subscription Subscribe(std::function<void(const T&)> onNext) { return event_.Subscribe(std::move(onNext)); }
    template <class Owner>
    void Subscribe(Owner& owner, std::function<void(const T&)> onNext) {
        owner.AddSubscription(Subscribe(std::move(onNext)));
    }
    void OnNext(const T& value) const { event_.Invoke(value); }
    size_t ObserverCount() const { return event_.HandlerCount(); }

private:
    Event<const T&> event_;
};

}  // namespace engine
