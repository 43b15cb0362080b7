// Textures from PNG files under the assets folder, by asset path ("textures/star.png"),
// cached for the process. A missing or unreadable file logs an error naming it and gives a
// magenta and white checkerboard, so the gap shows on screen instead of stopping the game.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine::render {

class TextureAssets {
public:
    static TexturePtr Load(const std::string& assetPath);
    // A fresh 64x64 magenta/white checkerboard (8-pixel squares).
    static TexturePtr Placeholder();
    static void ClearCache();
};

}  // namespace engine::render
