// The shaders the backends know, by name, and integer ids for material property names
// (looked up once, compared cheaply every frame).
#pragma once

#include <string>

namespace engine::render {

// "Toon": lit with soft bands and a rim. "Unlit": texture x colour. "UnlitTransparent": the
// same, alpha blended. "Particles": alpha-blended sprites (a soft round dot without a
// texture). "BlobShadow": a soft dark disc over a quad's UVs.
enum class ShaderKind { Toon, Unlit, UnlitTransparent, Particles, BlobShadow };

// Ids of the properties the shaders read; PropertyToID gives these for their names.
namespace ShaderProperty {
enum : int {
    Color = 0,        // "_Color", default white
    MainTex = 1,      // "_MainTex", default plain white
    EmissionColor = 2,  // "_EmissionColor", default black
    Outline = 3,      // "_Outline": outline width (0: none), about half a pixel per unit at 1080x1920
    OutlineColor = 4,  // "_OutlineColor", default white
    PaintOver = 5,     // "_PaintOver": 1 lays the texture over the base colour by its alpha (paint layers)
    Count
};
}

class Shader {
public:
    // Same id for the same name for the whole process.
    static int PropertyToID(const std::string& name);
    // The name of an id ("" when the id was never given out).
    static const std::string& PropertyName(int id);

    // Unknown names map to Toon (with one warning per name).
    static ShaderKind KindOf(const std::string& shaderName);
    static bool Exists(const std::string& shaderName);
    static const char* Name(ShaderKind kind);
    // Opaque kinds draw in the geometry queue (2000), blended ones in the transparent queue (3000).
    static int DefaultRenderQueue(ShaderKind kind);
};

}  // namespace engine::render
