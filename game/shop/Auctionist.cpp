/*
 * Fades the weights of the rig layers over time and turns their joints to match. PointOnPerson and
 * HappyReact only tween the numbers in rigBuilder; LateUpdate reads them and blends each joint's
 * present rotation towards the aim. Both kinds of tween carry this object as their target, so
 * either method stops the other's before starting its own.
 */
#include "game/shop/Auctionist.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/shop/Customer.h"

namespace tw {

namespace {
// The shortest turn taking direction a to direction b (both unit length).
engine::quat FromTo(const engine::vec3& a, const engine::vec3& b) {
    const float d = glm::dot(a, b);
    // For opposite directions the cross product below vanishes and gives no axis, so a half turn
    // about any perpendicular is used. The helper axis is picked so that it is not parallel to a.
    if (d < -0.9999f) {
        const engine::vec3 side = std::fabs(a.x) < 0.9f ? engine::vec3(1, 0, 0) : engine::vec3(0, 0, 1);
        return glm::angleAxis(3.14159265f, glm::normalize(glm::cross(a, side)));
    }
    const engine::vec3 c = glm::cross(a, b);
    // Normalizing (1 + cos, cross) yields the half-angle form: for a right angle, (1, axis)
    // becomes 0.707 and 0.707 times the axis.
    return glm::normalize(engine::quat(1.0f + d, c.x, c.y, c.z));
}
}  // namespace

Auctionist* Auctionist::Instance() { return engine::FindObjectOfType<Auctionist>(); }

float Auctionist::Weight(const std::string& layer) const {
    for (const RigLayer& l : rigBuilder)
        if (l.name == layer) return l.weight;
    return 0.0f;
}

void Auctionist::PointOnPerson(const Customer& person) {
    if (engine::GameObject* p = point.get())
        p->transform().SetPosition(person.transform().position() + engine::vec3(0.0f, 1.5f * person.transform().lossyScale().y, 0.0f));
    engine::tween::Kill(this);
    engine::tween::Sequence seq(gameObject());
    for (size_t i = 0; i < rigBuilder.size(); ++i) {
        const bool slow = rigBuilder[i].name == "Rig 1" || rigBuilder[i].name == "Rig 3" ||
                          rigBuilder[i].name == "Rig 4" || rigBuilder[i].name == "Rig 5";
        // The index is captured, so rigBuilder must not shrink while a tween runs.
        auto weight = [this, i] { return rigBuilder[i].weight; };
        auto set = [this, i](float w) { rigBuilder[i].weight = w; };
        seq.Insert(0.0f, engine::tween::ToValue(std::function<float()>(weight), std::function<void(float)>(set), 1.0f, 0.5f));
        // Lowering starts when the 0.5 s raise ends: slow layers finish at 2.5 s, the others at
        // 1.15 s.
        seq.Insert(0.5f, engine::tween::ToValue(std::function<float()>(weight), std::function<void(float)>(set), 0.0f,
                                                slow ? 2.0f : 0.65f));
    }
    seq.SetTarget(this);
}

void Auctionist::HappyReact() {
    engine::tween::Kill(this);
    for (size_t i = 0; i < rigBuilder.size(); ++i)
        engine::tween::ToValue(std::function<float()>([this, i] { return rigBuilder[i].weight; }),
                               std::function<void(float)>([this, i](float w) { rigBuilder[i].weight = w; }), 0.0f, 0.5f)
            .SetTarget(this);
    if (engine::anim::Animator* a = animator.get()) a->SetTrigger(std::string("Happy_") + "1");
}

void Auctionist::LateUpdate() {
    const engine::GameObject* target = point.get();
    if (!target) return;
    for (const RigLayer& layer : rigBuilder) {
        engine::GameObject* joint = layer.joint.get();
        if (!joint || layer.weight <= 0.0f) continue;
        engine::Transform& t = joint->transform();
        const engine::Transform* parent = t.parent();
        const engine::vec3 toTarget = target->transform().position() - t.position();
        if (glm::length(toTarget) < 1e-4f) continue;
        // The aim is worked out in the parent's space because it is written as a local rotation.
        const engine::vec3 local =
            glm::normalize(parent ? engine::vec3(glm::inverse(parent->rotation()) * toTarget) : toTarget);
        const engine::quat aim = FromTo(glm::normalize(layer.restAxis), local);
        t.SetLocalRotation(glm::slerp(t.localRotation(), aim, std::clamp(layer.weight, 0.0f, 1.0f)));
    }
}

}  // namespace tw
