// Sprites drawn by code, so the game's UI needs no art: white shapes that an image tints.
// Rounded rectangles are 9-sliced; the button variant has a darker band along the bottom
// edge (it tints to a darker shade of the button's colour). Cached per shape.
#pragma once

#include "engine/ui/Sprite.h"

namespace engine::ui {

class ProceduralSprites {
public:
    // One white pixel.
    static SpritePtr White();
    // Rounded rectangle with corner radius in pixels (1..256); `bottomEdge` pixels of the
    // darker base show below the face, at `edgeShade` brightness (0..1).
    static SpritePtr RoundedRect(int radius, int bottomEdge = 0, float edgeShade = 0.7f);
    // Filled circle (anti-aliased), diameter in pixels (2..1024).
    static SpritePtr Circle(int diameter);
    // Circle outline of the given thickness.
    static SpritePtr Ring(int diameter, int thickness);
    // A gold coin in its own colours (rim, face, a raised inner ring), for prices.
    static SpritePtr Coin(int diameter);
    // A soft glow along one edge: white, opaque at that edge (left, or right with
    // `brightOnRight`) and fading out across, and faded at both ends along the edge. Drawn
    // stretched (not sliced) over the glowing strip.
    static SpritePtr EdgeGlow(bool brightOnRight);
    // Drops the cache (tests).
    static void ClearCache();
};

}  // namespace engine::ui
