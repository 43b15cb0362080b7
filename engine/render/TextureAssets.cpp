/*
 * Loads a texture for an asset path and hands out the same shared object while it stays cached.
 * The mutex guards the map but is not held while a file is read, so a slow load does not block
 * other lookups. Placeholders for failed loads are cached under the path too, so later calls
 * return them without trying the file again.
 */
#include "engine/render/TextureAssets.h"

#include <mutex>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"

namespace engine::render {

namespace {
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, TexturePtr> textures;
};
Cache& TheCache() {
    static Cache c;
    // A static initialiser, so the callback is registered once, on first use of the cache.
    static const int registered = Resources::AddCache("textures", [] {
        std::lock_guard lock(c.mutex);
        return ReleaseUnshared(c.textures);
    });
    (void)registered;
    return c;
}
}  // namespace

TexturePtr TextureAssets::Placeholder() {
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixel (9, 0) gives 1 + 0, odd, so white; (9, 9) gives 1 + 1, even, so magenta.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            tex->data()[y * 64 + x] = magenta ? Color32(255, 0, 255, 255) : Color32(255, 255, 255, 255);
        }
    tex->MarkAllDirty();
    tex->filter = FilterMode::Point;
    tex->wrap = WrapMode::Repeat;
    return tex;
}

TexturePtr TextureAssets::Load(const std::string& assetPath) {
    Cache& c = TheCache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.textures.find(assetPath);
        if (it != c.textures.end()) return it->second;
    }
    std::string file, error;
    Image img;
    try {
        file = Assets::ResolvePath(assetPath);
        img = LoadPngFile(file, &error);
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    TexturePtr tex;
    if (img.empty()) {
        Log::Error("Texture \"{}\" could not be loaded ({}): showing a placeholder", assetPath, error);
        tex = Placeholder();
        tex->name = assetPath + " (missing)";
    } else {
        tex = TextureFromImage(img);
        tex->name = assetPath;
    }
    std::lock_guard lock(c.mutex);
    // If another thread stored this path meanwhile, emplace keeps the first entry and both callers
    // get that one.
    return c.textures.emplace(assetPath, tex).first->second;
}

void TextureAssets::ClearCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.textures.clear();
}

}  // namespace engine::render
