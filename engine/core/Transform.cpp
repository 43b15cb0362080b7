/*
 * Holds a tree of local poses and works out world values through the parent links when asked.
 * World-space setters convert into the parent's space and end in Touch, whose fresh stamp makes
 * cached matrices here and in descendants stale. Below a parent the tree exists twice, as owning
 * GameObject lists and as raw Transform pointers, so reparenting and reordering must keep both in
 * the same order.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
uint64_t g_stampCounter = 0;
}

void Transform::Touch() {
    stamp_ = ++g_stampCounter;
    hasChanged = true;
}

// Every change takes a new stamp from the one counter, so while the counter stands still no
// stamp and no parent changed: the chain's answer is kept until then (the renderer asks for
// it several times per renderer per frame, for every renderer, through long parent chains).
uint64_t Transform::changeStamp() const {
    // A Touch on any transform moves the counter and forces a fresh walk, though the answer
    // changes only if this chain did. With an own stamp of 5 and a parent's of 7 it is 7; touching
    // this one when the counter stands at 8 makes it 9.
    if (chainCheckedAt_ == g_stampCounter) return chainStamp_;
    const uint64_t s = parent_ ? std::max(stamp_, parent_->changeStamp()) : stamp_;
    chainStamp_ = s;
    chainCheckedAt_ = g_stampCounter;
    return s;
}

// Stamps only grow, so a stamp equal to the cached one means nothing in the chain moved.
mat4 Transform::localToWorldMatrix() const {
    const uint64_t stamp = changeStamp();
    if (worldValid_ && worldStamp_ == stamp) return world_;
    world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    worldStamp_ = stamp;
    worldValid_ = true;
    return world_;
}

vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return vec3(parent_->localToWorldMatrix() * vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const vec3& p) {
    localPosition_ = parent_ ? vec3(parent_->worldToLocalMatrix() * vec4(p, 1.0f)) : p;
    Touch();
}

quat Transform::rotation() const {
    quat r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
    return r;
}

void Transform::SetRotation(const quat& r) {
    // Cancels the parent's world rotation, so that rotation() multiplied back through the chain
    // gives r again.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
    Touch();
}

void Transform::SetPositionAndRotation(const vec3& p, const quat& r) {
    SetPosition(p);
    SetRotation(r);
}

vec3 Transform::lossyScale() const {
    vec3 s = localScale_;
    // A plain product per axis that ignores rotations, so under a rotated, unevenly scaled parent
    // it is only approximate.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::Translate(const vec3& d, bool worldSpace) {
    // A local d is turned but not scaled, so its length counts in world units.
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const vec3& e, bool worldSpace) {
    const quat q = EulerToQuat(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const vec3& point, const vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-9f) return;
    const quat q = glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const vec3& target, const vec3& worldUp) {
    const vec3 d = target - position();
    if (glm::length(d) < 1e-9f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before detaching, since the world getters go through the old parent_.
    const vec3 wp = position();
    const quat wr = rotation();
    const vec3 ws = lossyScale();

    // Holds ownership between the two lists; the object would be destroyed on return if self were
    // not moved on.
    std::unique_ptr<GameObject> self;
    owner_->DetachFromParent(self);
    parent_ = newParent;
    if (newParent) {
        newParent->owner_->children_.push_back(std::move(self));
        newParent->children_.push_back(this);
        if (newParent->owner_->scene_ != owner_->scene_) owner_->SetSceneRecursive(newParent->owner_->scene_);
    } else {
        owner_->scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const vec3 ps = newParent ? newParent->lossyScale() : vec3(1.0f);
        // Divides out the new parent's scale: world 6 under a parent of 2 is stored as 3. Where
        // the parent's axis is 0 the world value is kept, to avoid dividing by zero. This write
        // takes no stamp itself, so the Touch below must follow it.
        localScale_ = vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    Touch();
    owner_->RefreshActive();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (parent_) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == this) return static_cast<int>(i);
        return 0;
    }
    auto& roots = owner_->scene_->roots_;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& owners = owner_->SiblingList();
    const int cur = GetSiblingIndex();
    const int n = static_cast<int>(owners.size());
    index = Mathf::Clamp(index, 0, n - 1);
    if (cur == index) return;
    // index is the final place, counted after the removal: moving A to 2 in A B C D leaves B C D,
    // then B C A D.
    auto moved = std::move(owners[cur]);
    owners.erase(owners.begin() + cur);
    owners.insert(owners.begin() + index, std::move(moved));
    if (parent_) {
        parent_->children_.clear();
        for (auto& o : owners) parent_->children_.push_back(&o->transform_);
    }
    Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(owner_->SiblingList().size()) - 1); }

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() != head) continue;
        // A name without a slash matches direct children only. With a longer path, a later child
        // of the same name is tried when the rest is not found under this one.
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
