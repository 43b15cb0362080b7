// An RGBA8 picture, top row first (as PNG files, screenshots and in-game photos are), and
// PNG encoding and decoding. Texture2D keeps the bottom row first; the two conversions
// below flip between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first

    Image() = default;
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    bool empty() const { return width <= 0 || height <= 0; }
    // y counts from the top row; positions outside are clamped to the edges.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);  // ignored outside
    void FlipVertically();
};

// PNG bytes of the image (empty for an empty image).
std::vector<uint8_t> EncodePng(const Image& image);
bool WritePng(const Image& image, const std::string& path, std::string* error = nullptr);
// An empty image (and a message in `error`) when the bytes are not a readable picture.
Image DecodePng(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
Image DecodePng(const uint8_t* data, size_t size, std::string* error = nullptr);
Image LoadPngFile(const std::string& path, std::string* error = nullptr);

// Image (top row first) <-> texture (bottom row first, v = 0 at the bottom).
TexturePtr TextureFromImage(const Image& image);
Image ImageFromTexture(const Texture2D& texture);

}  // namespace engine::render
