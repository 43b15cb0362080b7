// The auction's host: an animator and named rig layers, each blending one joint between its
// animated pose and an aim at `point` by the layer's weight (0..1). PointOnPerson raises the
// arm at a bidder and lowers it again; HappyReact drops every layer and cheers.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace tw {

class Customer;

class Auctionist : public engine::Component {
public:
    struct RigLayer {
        std::string name;
        float weight = 0.0f;
        engine::Ref<engine::GameObject> joint;  // turned towards the point by the weight (none: a weight only)
        engine::vec3 restAxis{0.0f, -1.0f, 0.0f};  // the joint's pointing axis, in its parent's space at rest
    };

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::GameObject> point;
    std::vector<RigLayer> rigBuilder;

    static Auctionist* Instance();
    void PointOnPerson(const Customer& person);
    void HappyReact();
    void SadReact(const Customer&) {}
    float Weight(const std::string& layer) const;
    void LateUpdate() override;

private:
    std::vector<engine::tween::Tween> tweens_;
};

}  // namespace tw
