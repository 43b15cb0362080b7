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
    // Its alpha is the paint strength; by default a disc that fades out at its rim.
    engine::render::TexturePtr shape = SoftDisc();

    static engine::render::TexturePtr SoftDisc();

protected:
    int64_t Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                  const engine::quat& rotation, const engine::vec3& scale) override;

private:
    engine::paint::DecalPainter painter_;
};

}  // namespace tw
