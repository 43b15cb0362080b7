/*
 * Holds RGBA pixels, four bytes each with the top row first, and moves them between PNG data,
 * files and textures. Loading a file reads its bytes and hands them to the decoder; writing one
 * encodes in memory before touching the disk. Textures keep the bottom row first, so both texture
 * conversions reverse the row order. Failures come back as empty results or false, with a reason
 * where the caller passed an error string.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>

// The one place the stb image implementations are compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::render {

Image::Image(int w, int h, Color32 fill) : width(std::max(0, w)), height(std::max(0, h)) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

// Coordinates outside the image read the nearest edge pixel, so x = -3 reads column 0. An empty
// image or a buffer too short for its dimensions gives a default Color32.
Color32 Image::GetPixel(int x, int y) const {
    if (empty() || rgba.size() < static_cast<size_t>(width) * height * 4) return {};
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Unlike GetPixel, coordinates outside the image are ignored rather than clamped, so drawing past
// an edge doesn't smear onto it.
void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stopping at half the height swaps each pair once; going further would undo the flip. With 5
    // rows, 0 swaps with 4 and 1 with 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[y * row];
        uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

namespace {
// stb may deliver the PNG in several pieces, so each call appends to the vector passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

bool WritePng(const Image& image, const std::string& path, std::string* error) {
    // Encoding comes before opening because the open truncates: an image that can't be encoded
    // leaves an existing file untouched.
    const std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        if (error) *error = "cannot write " + path + ": the image is empty";
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot open " + path + " for writing";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

Image DecodePng(const uint8_t* data, size_t size, std::string* error) {
    Image img;
    // stb takes the length as an int, so larger buffers are refused before the cast below.
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "no image data";
        return img;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every image to RGBA; channels only receives the count stored in
    // the source.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = std::string("not a readable PNG: ") + stbi_failure_reason();
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return img;
}

Image DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
    return DecodePng(bytes.data(), bytes.size(), error);
}

Image LoadPngFile(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot open " + path;
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The decoder's reason is collected locally so the path can be put in front of it, and the
    // caller's string stays unchanged on success.
    std::string why;
    Image img = DecodePng(bytes, &why);
    if (img.empty() && error) *error = path + ": " + why;
    return img;
}

TexturePtr TextureFromImage(const Image& image) {
    auto tex = std::make_shared<Texture2D>(image.width, image.height);
    // A short buffer still yields a texture of the requested size, but without copied pixels.
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return tex;
    Color32* dst = tex->data();
    for (int y = 0; y < image.height; ++y) {
        // With height 4, texture row 0 takes image row 3. The copy relies on Color32 being four
        // bytes in r, g, b, a order.
        const uint8_t* src = &image.rgba[static_cast<size_t>(image.height - 1 - y) * image.width * 4];
        std::memcpy(dst + static_cast<size_t>(y) * image.width, src, static_cast<size_t>(image.width) * 4);
    }
    // Writing through the raw pointer bypasses change tracking, and the backend uploads only dirty
    // rectangles.
    tex->MarkAllDirty();
    return tex;
}

Image ImageFromTexture(const Texture2D& texture) {
    Image img(texture.width(), texture.height());
    if (img.empty()) return img;
    const Color32* src = texture.data();
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(img.height - 1 - y) * img.width * 4],
                    src + static_cast<size_t>(y) * img.width, static_cast<size_t>(img.width) * 4);
    return img;
}

}  // namespace engine::render
