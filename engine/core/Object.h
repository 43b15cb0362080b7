// Base of everything that lives in a scene (objects and components), and `Ref<T>`, the
// handle game code keeps to them: it reads as empty once its target is destroyed.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Liveness>& liveness() const { return life_; }
    // False from the moment destruction starts (the end of the frame of a Destroy call).
    bool alive() const { return life_->alive; }
    // True once Destroy was called on it (it goes at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDead() { life_->alive = false; }
    bool destroyPending_ = false;

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (p) {
            ptr_ = p;
            life_ = p->liveness();
        }
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const Ref& o) const { return get() != o.get(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

// A Ref cast to a more derived type (empty when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
