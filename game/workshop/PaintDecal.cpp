#include "game/workshop/PaintDecal.h"

#include <algorithm>
#include <cmath>

namespace tw {

engine::render::TexturePtr PaintDecal::SoftDisc() {
    static const engine::render::TexturePtr disc = [] {
        constexpr int size = 64;
        auto texture = std::make_shared<engine::render::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp((1.0f - d) / 0.25f, 0.0f, 1.0f);  // full inside 0.75, none at the rim
                texture->SetPixel(x, y, engine::Color32(255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)));
            }
        return texture;
    }();
    return disc;
}

int64_t PaintDecal::Stamp(std::span<const engine::paint::PaintTarget> targets, const engine::vec3& point,
                          const engine::quat& rotation, const engine::vec3& scale) {
    painter_.color = color;
    painter_.radius = radius;
    painter_.normalFront = normalFront;
    painter_.normalBack = normalBack;
    painter_.shape = shape;
    return painter_.Paint(targets, point, rotation, scale);
}

}  // namespace tw
