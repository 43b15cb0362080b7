// A picture for UI images: a texture, the rectangle of it to show (pixels, origin bottom-left)
// and, for 9-slicing, the border widths that keep their size when the image stretches.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine::ui {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

struct Sprite {
    std::string name;
    render::TexturePtr texture;
    Rect rect;          // pixels in the texture
    vec4 border{0.0f};  // left, bottom, right, top, in pixels

    // The whole texture when rect is empty; nullptr for no texture.
    static SpritePtr Create(render::TexturePtr texture, Rect rect = {}, vec4 border = vec4(0.0f),
                            std::string name = {});
    // A PNG under the assets folder ("textures/coin.png"); a missing file logs its name and
    // gives the renderer's placeholder picture.
    static SpritePtr Load(const std::string& assetPath, vec4 border = vec4(0.0f));

    vec2 size() const { return {rect.width, rect.height}; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of a point given in sprite pixels from its bottom-left.
    vec2 UvAt(const vec2& spritePixel) const;
};

}  // namespace engine::ui
