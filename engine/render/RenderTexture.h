// An offscreen colour + depth target a camera can draw into, read back to the CPU as an
// Image. The GL backend keeps the framebuffer; in headless mode it reads back blank.
#pragma once

#include <memory>

#include "engine/render/Image.h"

namespace engine::render {

class RenderTexture {
public:
    RenderTexture(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below one pixel are raised to one.
    void Resize(int width, int height) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
    }

    // What was last drawn into it, top row first (through the running engine's render
    // service; a blank image of the right size without GL).
    Image ReadPixels() const;

private:
    int width_ = 1, height_ = 1;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine::render
