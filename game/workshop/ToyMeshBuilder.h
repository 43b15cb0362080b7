// Builds a toy's skinned part meshes from rounded shapes: each shape is a smooth parametric
// surface bound rigidly to its bone; every ring of it is unrolled into its own UV strip, the
// strips packed into 0..1 without overlap at one texel density for the whole part (so a
// painted share of texels is a share of surface area). Blend shape 0 is the deflated toy:
// flattened front to back and sagging.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/workshop/ToyDescription.h"

namespace tw {

class ToyMeshBuilder {
public:
    static constexpr int TextureSize = 512;   // the paint layer the strips are packed for
    static constexpr int StripPadding = 3;    // texels between strips

    // boneIndex maps a shape's bone name to its index in the renderer's bone list; bindPoses
    // are the inverse rest matrices (toy space) of those bones. floorY is the toy's lowest
    // point, towards which the deflated shape sags.
    static engine::render::MeshPtr BuildPart(const ToyDescription::Part& part,
                                             const std::vector<std::string>& boneNames,
                                             const std::vector<engine::mat4>& bindPoses, float floorY);
    // One shape as a plain (unskinned) mesh in its own space, for the face details.
    static engine::render::MeshPtr BuildShape(const ToyDescription::Shape& shape);
};

}  // namespace tw
