/*
 * Casts a ray from the object each frame and hands the hit toy's layers, with their world
 * matrices, to the subclass's Stamp. The collider and toy of the last hit are kept between calls,
 * so the parent search runs when the collider changes.
 */
#include "game/workshop/RayPainter.h"

#include "engine/physics/Physics.h"
#include "game/workshop/Toy.h"

namespace tw {

int RayPainter::PartOf(const Toy& toy, const engine::physics::Collider* collider) {
    if (!collider) return -1;
    for (size_t i = 0; i < toy.meshRenderersWithColliders.size(); ++i)
        if (toy.meshRenderersWithColliders[i].paintingCollider.get() == collider) return static_cast<int>(i);
    return -1;
}

int64_t RayPainter::PaintAlongRay() {
    const engine::Transform& t = transform();
    const auto hit = engine::physics::Physics::Raycast(engine::Ray(t.position(), t.forward()), RayLength, layerMask);
    if (!hit || !hit->collider) return 0;
    // The toy of the collider is found again only when the ray meets another collider.
    if (lastCollider_.get() != hit->collider) {
        lastCollider_ = hit->collider;
        Toy* toy = hit->collider->gameObject().GetComponentInParent<Toy>();
        // A collider that belongs to no part is remembered too, as a null toy, so later frames on
        // it return 0 without a new search.
        lastToy_ = toy && PartOf(*toy, hit->collider) >= 0 ? toy : nullptr;
    }
    Toy* toy = lastToy_.get();
    return toy ? PaintAt(*toy, hit->point) : 0;
}

int64_t RayPainter::PaintAt(Toy& toy, const engine::vec3& point) {
    targets_.clear();
    // Entry i of both lists describes the same part, so the loop stops at the shorter one; parts
    // without a renderer or layer are skipped.
    for (size_t i = 0; i < toy.partPaintings.size() && i < toy.meshRenderersWithColliders.size(); ++i) {
        auto* renderer = toy.meshRenderersWithColliders[i].renderer.get();
        if (renderer && toy.partPaintings[i].layer)
            targets_.push_back({toy.partPaintings[i].layer.get(), renderer->transform().localToWorldMatrix()});
    }
    if (targets_.empty()) return 0;
    const engine::Transform& t = transform();
    return Stamp(targets_, point, t.rotation(), t.localScale());
}

}  // namespace tw
