// Position, rotation and scale of a GameObject, relative to its parent. World values are
// computed through the parent chain.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values.
    const vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const vec3& p) { localPosition_ = p; Touch(); }
    const quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const quat& r) { localRotation_ = glm::normalize(r); Touch(); }
    const vec3& localScale() const { return localScale_; }
    void SetLocalScale(const vec3& s) { localScale_ = s; Touch(); }
    vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const vec3& e) { SetLocalRotation(EulerToQuat(e)); }

    // World values.
    vec3 position() const;
    void SetPosition(const vec3& p);
    quat rotation() const;
    void SetRotation(const quat& r);
    vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const vec3& e) { SetRotation(EulerToQuat(e)); }
    vec3 lossyScale() const;
    void SetPositionAndRotation(const vec3& p, const quat& r);

    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    void SetForward(const vec3& f) { SetRotation(LookRotation(f)); }

    mat4 localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    mat4 localMatrix() const { return TRS(localPosition_, localRotation_, localScale_); }
    vec3 TransformPoint(const vec3& p) const { return vec3(localToWorldMatrix() * vec4(p, 1.0f)); }
    vec3 InverseTransformPoint(const vec3& p) const { return vec3(worldToLocalMatrix() * vec4(p, 1.0f)); }
    vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
    vec3 InverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }
    vec3 TransformVector(const vec3& v) const { return vec3(localToWorldMatrix() * vec4(v, 0.0f)); }

    void Translate(const vec3& d, bool worldSpace = false);
    // Rotates by Euler degrees, in local space by default.
    void Rotate(const vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const vec3& point, const vec3& axis, float degrees);
    void LookAt(const vec3& target, const vec3& worldUp = vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). worldPositionStays keeps the world pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by name or by a "a/b/c" path.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // Bumped on every change of this transform or an ancestor: cheap "has it moved" tests.
    uint64_t changeStamp() const;
    bool hasChanged = false;  // set on change; cleared by whoever watches it

private:
    friend class GameObject;
    void Touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};
    uint64_t stamp_ = 0;
    // The last world matrix and the change stamp it was made at (renderers ask every frame).
    mutable mat4 world_{1.0f};
    mutable uint64_t worldStamp_ = 0;
    mutable bool worldValid_ = false;
    // changeStamp() as of the counter value it was worked out at (never a counter value at first).
    mutable uint64_t chainStamp_ = 0;
    mutable uint64_t chainCheckedAt_ = ~uint64_t{0};
};

}  // namespace engine
