// A spray that paints a soft sphere cloud where its ray meets the toy.
#pragma once

#include "engine/paint/SpherePainter.h"
#include "game/workshop/RayPainter.h"

namespace tw {

class PaintSphere : public RayPainter {
public:
    float hardness = 0.8f;

protected:
    int64_t Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                  const engine::quat& rotation, const engine::vec3& scale) override;

private:
    engine::paint::SpherePainter painter_;
};

}  // namespace tw
