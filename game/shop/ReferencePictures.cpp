/*
 * Supplies the picture that shows what an order asks for, loading a PNG or drawing the toy in its
 * wanted colour. Get turns the order into a text id, looks that up in a shared cache, and only on
 * a miss loads or renders. PaintColor provides the colour for the rendered case.
 */
#include "game/shop/ReferencePictures.h"

#include <map>
#include <string>

#include "engine/render/Image.h"
#include "game/state/ContentItem.h"
#include "game/ui/ContentPictures.h"
#include "game/workshop/Toy.h"

namespace tw {

namespace {
using engine::Color;

// A static inside the function is built on first use, so the cache is ready even if called during
// start-up of other statics.
std::map<std::string, engine::ui::SpritePtr>& Cache() {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    return cache;
}

// The ordered toy's own model painted all over in the order's colour (paint lies over the
// design as the stations' paint does), on the order card's cream.
engine::ui::SpritePtr Render(const CustomersOrder& order) {
    const Color fur = ReferencePictures::PaintColor(order.correctColor);
    return ContentPictures::Draw(
        order.toyKey,
        [fur](ContentItem& item) {
            // A single pixel is enough to cover the whole model in one flat colour. An item
            // without a Toy is drawn with its own look.
            if (auto* toy = item.GetComponentInChildren<Toy>())
                toy->SetTexture(engine::render::TextureFromImage(engine::render::Image(1, 1, engine::Color32::From(fur))));
        },
        Color(1.0f, 0.95f, 0.88f, 1.0f), order.name);
}
}  // namespace

// Matches the key's exact name; a name without an entry gets the fixed fallback colour at the end
// instead of an error.
Color ReferencePictures::PaintColor(ContentKey key) {
    static const std::map<std::string, Color> colors = {
        {"Color_Red", {1.0f, 0.42f, 0.42f}},        {"Color_Blue_Light", {0.52f, 0.78f, 1.0f}},
        {"Color_Blue_Dark", {0.3f, 0.45f, 0.9f}},   {"Color_Yellow", {1.0f, 0.87f, 0.35f}},
        {"Color_Green_Light", {0.6f, 0.9f, 0.55f}}, {"Color_Green_Dark", {0.3f, 0.68f, 0.4f}},
        {"Color_White", {0.97f, 0.96f, 0.95f}},     {"Color_Pink", {1.0f, 0.66f, 0.8f}},
        {"Color_Purple", {0.72f, 0.55f, 0.95f}},    {"Color_Orange", {1.0f, 0.65f, 0.32f}},
        {"Color_Peach", {1.0f, 0.78f, 0.65f}},      {"Color_Brown", {0.72f, 0.5f, 0.35f}},
        {"Color_Gray_Light", {0.8f, 0.8f, 0.84f}},  {"Color_Gray_Dark", {0.5f, 0.5f, 0.56f}},
        {"Color_Glitter_1", {0.95f, 0.7f, 1.0f}},   {"Color_Glitter_2", {0.7f, 0.95f, 1.0f}},
    };
    if (auto it = colors.find(ContentKeyName(key)); it != colors.end()) return it->second;
    return {0.86f, 0.7f, 0.58f};
}

engine::ui::SpritePtr ReferencePictures::Get(const CustomersOrder& order) {
    // The prefix keeps order names apart from file paths: an order named "Bear" without an image
    // is cached as "order:Bear". Orders that share a name and have no image therefore share one
    // picture.
    const std::string id = order.referenceImage.empty() ? "order:" + order.name : order.referenceImage;
    auto& cache = Cache();
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    engine::ui::SpritePtr sprite;
    // The length test protects the subtraction: for a three-letter id, size() - 4 would wrap round
    // and compare would throw. An image name without the .png ending falls through to rendering.
    if (id.size() > 4 && id.compare(id.size() - 4, 4, ".png") == 0)
        sprite = engine::ui::Sprite::Load(id);
    else
        sprite = Render(order);
    // The result is stored even if it is null, so a picture that failed is not tried again until
    // ClearCache.
    cache[id] = sprite;
    return sprite;
}

void ReferencePictures::ClearCache() {
    Cache().clear();
}

}  // namespace tw
