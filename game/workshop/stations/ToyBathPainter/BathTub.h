// The bath station's scene, built from primitives: a round tub beside the belt with its water
// (the plane that takes the bomb's pattern, tagged "Bath" for the drop), the point a bomb
// lands on, the waves and bubbles, the path the toy is pulled along into the water, and a
// stand of bath bombs (one per catalogue bomb, bouncing one after another).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "game/state/ContentKey.h"

namespace tw {

class ToyBathPainter;

class BathTub {
public:
    static constexpr engine::vec3 TubCentre{-0.35f, 0.0f, -2.1f};  // in the station's space
    static constexpr float TubRadius = 0.9f, WallHeight = 0.75f, WaterHeight = 0.77f;  // the water covers the tub's top
    static constexpr int BombsOnStand = 6;

    static void Build(engine::GameObject& root, ToyBathPainter& station);
    // The toy's way from the belt into the water, in world space (the first point is where a
    // toy stands on the belt; the station puts the real toy's place there).
    static std::vector<engine::vec3> PathPoints(const engine::Transform& station);
    // A bomb's pattern (what the water and the dyed toy take).
    static engine::render::TexturePtr BombTexture(ContentKey bomb);
    // The water's colour with the bomb in it (the bomb's colour, lightened).
    static engine::Color WaterColour(ContentKey bomb);
};

}  // namespace tw
