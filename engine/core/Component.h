// A component: behaviour attached to a GameObject, called by the engine at fixed points of
// its life and of every frame. Per-frame hooks cost nothing unless a class overrides them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Routine;
class RoutineHandle;

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

enum UpdateFlags : unsigned {
    kUpdateNone = 0,
    kUpdateFrame = 1,
    kUpdateFixed = 2,
    kUpdateLate = 4,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle, in the engine's order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics contacts (sent by the physics module to every component of the object).
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerStay(physics::Collider& /*other*/) {}
    virtual void OnTriggerExit(physics::Collider& /*other*/) {}
    virtual void OnCollisionEnter(const physics::Collision& /*c*/) {}
    virtual void OnCollisionExit(const physics::Collision& /*c*/) {}

    // Subscriptions tied to this component: disposed when it is destroyed.
    void AddSubscription(Subscription s) { subscriptions_.Add(std::move(s)); }
    size_t subscriptionCount() const { return subscriptions_.size(); }

    // Routines owned by this component (defined by the routine module).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Shortcuts to the object's components.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    unsigned updateFlags_ = kUpdateNone;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // Where the engine filed it: its place in each per-frame list and in the start queue
    // (-1: not there), so leaving costs the same however many others there are.
    int updateSlots_[3] = {-1, -1, -1};
    int startSlot_ = -1;
    SubscriptionBag subscriptions_;
};

}  // namespace engine
