// A spray that projects a round splash along its ray onto the toy; normalFront and
// normalBack limit the surfaces it reaches by how they face it.
#pragma once

#include "engine/paint/DecalPainter.h"
#include "game/workshop/RayPainter.h"

namespace tw {

class PaintDecal : public RayPainter {
public:
    float normalFront = 90.0f;
    float normalBack = 0.0f;
    // A round splash that fades out over the outer quarter of its radius.
    float hardness = 0.75f;

protected:
    int64_t Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                  const engine::quat& rotation, const engine::vec3& scale) override;

private:
    engine::paint::DecalPainter painter_;
};

}  // namespace tw
