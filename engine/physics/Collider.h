// Base of every collider: a shape on a GameObject that rays hit and bodies touch. Tag and
// layer are the object's; a collider under a Rigidbody (on its object or a parent) moves
// with that body, otherwise it is static and follows its transform every physics step.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody this collider moves with (on its object or the nearest parent), or null.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box of the shape as it is now (a point at the object when the
    // shape is empty).
    Bounds bounds() const;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct ShapeBuild {
        std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with
        vec3 offset{0.0f};                        // shape centre in the transform's frame (scaled)
        std::shared_ptr<void> keepAlive;          // data the shape points into
    };
    Collider();
    // Builds the shape for the transform's lossy scale (called by the world when dirty).
    virtual ShapeBuild BuildShape(const vec3& lossyScale) = 0;
    // True when the shape must be rebuilt although no property changed (a mesh edit).
    virtual bool ShapeOutdated() const { return false; }
    void MarkShapeDirty() { shapeDirty_ = true; }
    PhysicsWorld* world() const { return world_; }
    // World pose and scale the current shape was placed with at the last sync.
    const vec3& shapePosition() const { return shapePosition_; }
    const quat& shapeRotation() const { return shapeRotation_; }
    const vec3& shapeScale() const { return builtScale_; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  // set while registered
    bool isTrigger_ = false;
    bool shapeDirty_ = true;
    std::unique_ptr<btCollisionShape> shape_;
    std::shared_ptr<void> shapeKeepAlive_;
    std::unique_ptr<btCollisionObject> queryObject_;   // in the world's query set
    std::unique_ptr<btCollisionObject> staticObject_;  // in the simulation, when static and solid
    vec3 shapeOffset_{0.0f};
    vec3 builtScale_{0.0f};
    uint64_t syncedStamp_ = 0;
    Rigidbody* attached_ = nullptr;  // the body whose compound holds this shape (solid only)
    vec3 shapePosition_{0.0f};       // world pose of the shape at the last sync
    quat shapeRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 childPosition_{0.0f};  // pose relative to the attached body's transform
    quat childRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::physics
