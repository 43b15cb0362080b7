// Small descriptions of the content items' models, as the designers write them in the
// catalogue: a paint look (spray bottles, paint cans, bath bombs), a sticker picture, a
// material swatch pattern and an accessory made of primitive parts. ItemModelBuilder turns
// them into scene objects and textures.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/math/Math.h"

namespace tw {

// style: "plain", "gradient" (color to color2 bottom to top), "glitter" (color with color2
// sparkles) or "pattern" (pattern drawn in color2 over color).
// pattern: "leopard", "cow", "giraffe", "snake", "tiger", "zebra", "rainbow".
struct PaintLook {
    std::string style = "plain";
    engine::Color color = engine::Color::white();
    engine::Color color2 = engine::Color::white();
    std::string pattern;
};
TW_FIELDS(PaintLook, style, color, color2, pattern)

// shape: "circle", "square", "heart", "star", "flower", "drop", "hexagon", "cloud".
// glyph: a small mark in the middle: "", "dot", "heart", "star", "smile", "bolt", "ring",
// "cross", "note", "moon". raised: drawn as a thick 3D badge instead of a flat decal.
struct StickerLook {
    std::string shape = "circle";
    engine::Color fill = engine::Color::white();
    engine::Color outline = engine::Color::white();
    std::string glyph;
    engine::Color glyphColor = engine::Color::white();
    bool raised = false;
};
TW_FIELDS(StickerLook, shape, fill, outline, glyph, glyphColor, raised)

// pattern: "solid", "fabric", "blanket", "hearts", "knitted", "leather", "stars".
struct MaterialLook {
    std::string pattern = "solid";
    engine::Color base = engine::Color::white();
    engine::Color accent = engine::Color::white();
};
TW_FIELDS(MaterialLook, pattern, base, accent)

// One primitive of an accessory: shape "sphere", "box", "roundedBox", "capsule", "cylinder",
// "cone", "torus"; placed in the accessory's own space (unit-sized primitives, scaled).
struct ModelPart {
    std::string shape = "sphere";
    engine::vec3 position{0.0f};
    engine::vec3 rotation{0.0f};  // Euler degrees
    engine::vec3 scale{1.0f};
    engine::Color color = engine::Color::white();
};
TW_FIELDS(ModelPart, shape, position, rotation, scale, color)

// The names the builder knows, for the asset checks.
struct ItemModelNames {
    static const std::vector<std::string>& PaintStyles();
    static const std::vector<std::string>& Patterns();
    static const std::vector<std::string>& StickerShapes();
    static const std::vector<std::string>& StickerGlyphs();
    static const std::vector<std::string>& MaterialPatterns();
    static const std::vector<std::string>& PartShapes();
    static bool Contains(const std::vector<std::string>& names, const std::string& name);
};

}  // namespace tw
