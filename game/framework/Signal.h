// A named, process-wide event without state: a thin wrapper over a reactive subject with
// a fixed payload type. Subscribers tie their handle to their component, so a destroyed
// listener is never called.
#pragma once

#include <functional>

#include "engine/event/Event.h"

namespace tw::SignalsFramework {

// Packs the two arguments of a Signal<T1, T2> into one value, because the subject carries a single
// type; X1 and X2 keep the order given to Fire.
template <class T1, class T2>
struct NonAllocTuple {
    T1 X1;
    T2 X2;
};

// Left undefined on purpose of the specialisations below: they cover zero, one and two payload
// types, so a Signal with three does not compile.
template <class... T>
class Signal;

template <>
class Signal<> {
public:
    // The subject has to pass a value on, so an empty Unit is sent; the lambda in Subscribe drops
    // it before calling the listener.
    void Fire() { _signalStream.OnNext(engine::Unit{}); }
    engine::Subscription Subscribe(std::function<void()> onNext) {
        return _signalStream.Subscribe([f = std::move(onNext)](const engine::Unit&) { f(); });
    }
    // Hands the subscription to `owner`, which must offer AddSubscription; the overload above
    // returns it and leaves keeping it to the caller.
    template <class Owner>
    void Subscribe(Owner& owner, std::function<void()> onNext) {
        owner.AddSubscription(Subscribe(std::move(onNext)));
    }
    size_t SubscriberCount() const { return _signalStream.ObserverCount(); }

private:
    engine::Subject<engine::Unit> _signalStream;
};

template <class T>
class Signal<T> {
public:
    void Fire(T data) { _signalStream.OnNext(data); }
    engine::Subscription Subscribe(std::function<void(T)> onNext) {
        return _signalStream.Subscribe([f = std::move(onNext)](const T& v) { f(v); });
    }
    template <class Owner>
    void Subscribe(Owner& owner, std::function<void(T)> onNext) {
        owner.AddSubscription(Subscribe(std::move(onNext)));
    }
    size_t SubscriberCount() const { return _signalStream.ObserverCount(); }

private:
    engine::Subject<T> _signalStream;
};

template <class T1, class T2>
class Signal<T1, T2> {
public:
    using Payload = NonAllocTuple<T1, T2>;
    void Fire(T1 a, T2 b) { _signalStream.OnNext(Payload{a, b}); }
    engine::Subscription Subscribe(std::function<void(const Payload&)> onNext) {
        // Needs no adapting lambda, since the listener already takes the Payload that the subject
        // emits.
        return _signalStream.Subscribe(std::move(onNext));
    }
    template <class Owner>
    void Subscribe(Owner& owner, std::function<void(const Payload&)> onNext) {
        owner.AddSubscription(Subscribe(std::move(onNext)));
    }
    size_t SubscriberCount() const { return _signalStream.ObserverCount(); }

private:
    engine::Subject<Payload> _signalStream;
};

}  // namespace tw::SignalsFramework
