/*
 * Builds shared sprites from textures, filling in a missing rectangle or name, and maps sprite
 * pixels to texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/TextureAssets.h"

namespace engine::ui {

SpritePtr Sprite::Create(render::TexturePtr texture, Rect rect, vec4 border, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    if (!(rect.width > 0.0f && rect.height > 0.0f)) rect = {0.0f, 0.0f, w, h};
    s->rect = rect;
    s->border = glm::max(border, vec4(0.0f));
    // The texture's own name is read here, so the pointer may be moved away only afterwards.
    s->name = name.empty() ? texture->name : std::move(name);
    s->texture = std::move(texture);
    return s;
}

SpritePtr Sprite::Load(const std::string& assetPath, vec4 border) {
    return Create(render::TextureAssets::Load(assetPath), {}, border, assetPath);
}

vec2 Sprite::UvAt(const vec2& p) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return p;
    // With rect.x = 64 in a texture 256 wide, sprite pixel 32 maps to 96 / 256 = 0.375.
    return {(rect.x + p.x) / texture->width(), (rect.y + p.y) / texture->height()};
}

}  // namespace engine::ui
