/*
 * Draws badge sprites in code and hands them out through a cache keyed by name. A request is
 * looked up first; on a miss the name is split into a task and a look, and shapes are painted back
 * to front into a transparent square image that becomes the sprite. Each shape is a distance
 * function, so one fill routine serves circles, rings and bars alike. Coordinates are fractions of
 * the icon size with y growing downwards, so paint order matters: later shapes cover earlier ones.
 */
#include "game/shop/ShopIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/render/Image.h"

namespace tw {

namespace {
using engine::Color;
using engine::vec2;

// A picture painted with signed-distance shapes, anti-aliased over one pixel.
class Painter {
public:
    explicit Painter(int size) : image_(size, size, engine::Color32(0, 0, 0, 0)), size_(size) {}
    using Sdf = std::function<float(vec2)>;  // distance in pixels, negative inside

    // Coverage comes from the distance at the pixel's centre: -0.5 or less is full, 0 is half, 0.5
    // or more is none. With an opaque colour, a distance of 0.2 gives 0.3.
    void Fill(const Sdf& sdf, Color c) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float d = sdf({x + 0.5f, y + 0.5f});
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
                if (cover <= 0.0f) continue;
                Color dst = image_.GetPixel(x, y).ToColor();
                const float a = cover + dst.a * (1.0f - cover);
                // Colours are stored unpremultiplied, so the weighted sum is divided by the
                // resulting alpha; without that, soft edges over clear pixels would darken.
                auto blend = [&](float src, float under) {
                    return a > 0 ? (src * cover + under * dst.a * (1.0f - cover)) / a : 0.0f;
                };
                const Color out(blend(c.r, dst.r), blend(c.g, dst.g), blend(c.b, dst.b), a);
                image_.SetPixel(x, y, engine::Color32::From(out));
            }
    }
    const engine::render::Image& image() const { return image_; }

private:
    engine::render::Image image_;
    int size_;
};

Painter::Sdf Circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}
// The band is centred on radius r and w is its full width, so it runs from r - w/2 to r + w/2.
Painter::Sdf Ring(vec2 c, float r, float w) {
    return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - w * 0.5f; };
}
// A rounded bar from a to b of half-width r.
Painter::Sdf Bar(vec2 a, vec2 b, float r) {
    return [=](vec2 p) {
        const vec2 pa = p - a, ba = b - a;
        // Clamping the projection to the segment gives the bar its round ends. The two ends must
        // differ, or this divides by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Chosen by the last part of the icon's name; it sets the badge colour, the ink and the extra
// marks.
enum class Look { Active, Inactive, Done };

void Badge(Painter& p, Look look, Color tint) {
    const float s = ShopIcons::Size;
    const vec2 c(s * 0.5f, s * 0.5f);
    const Color base = look == Look::Done       ? Color(0.45f, 0.8f, 0.45f)
                       : look == Look::Inactive ? Color(0.86f, 0.84f, 0.92f)
                                                : tint;
    // The darker disc sits about 4.5 pixels lower at size 128, so only a crescent shows once the
    // base disc covers it. Its lowest point is near 127.4, just inside the image.
    p.Fill(Circle(c + vec2(0, s * 0.035f), s * 0.46f),
           Mix(base, Color(0.2f, 0.15f, 0.3f), 0.35f));  // bottom edge
    p.Fill(Circle(c, s * 0.46f), base);
    p.Fill(Circle(c - vec2(s * 0.08f, s * 0.1f), s * 0.2f), Color(1, 1, 1, 0.18f));  // soft shine
    if (look == Look::Active) p.Fill(Ring(c, s * 0.41f, s * 0.05f), Color(1, 1, 1, 0.95f));
}

Color Ink(Look look) {
    return look == Look::Inactive ? Color(0.62f, 0.58f, 0.72f) : Color(1, 1, 1);
}

void Teddy(Painter& p, Look look) {
    const float s = ShopIcons::Size;
    const Color ink = Ink(look);
    p.Fill(Circle({s * 0.33f, s * 0.34f}, s * 0.1f), ink);
    p.Fill(Circle({s * 0.67f, s * 0.34f}, s * 0.1f), ink);
    p.Fill(Circle({s * 0.5f, s * 0.54f}, s * 0.22f), ink);
    // The inactive face repeats the inactive badge colour, so eyes and nose look cut out of the
    // head.
    const Color face = look == Look::Inactive ? Color(0.86f, 0.84f, 0.92f) : Color(0.45f, 0.3f, 0.35f);
    p.Fill(Circle({s * 0.42f, s * 0.5f}, s * 0.03f), face);
    p.Fill(Circle({s * 0.58f, s * 0.5f}, s * 0.03f), face);
    p.Fill(Circle({s * 0.5f, s * 0.6f}, s * 0.045f), face);
}

void Wrench(Painter& p, Look look) {
    const float s = ShopIcons::Size;
    const Color ink = Ink(look);
    p.Fill(Bar({s * 0.36f, s * 0.68f}, {s * 0.6f, s * 0.42f}, s * 0.065f), ink);
    p.Fill(Ring({s * 0.65f, s * 0.36f}, s * 0.1f, s * 0.08f), ink);
    p.Fill(Circle({s * 0.32f, s * 0.72f}, s * 0.08f), ink);
}

void Gavel(Painter& p, Look look) {
    const float s = ShopIcons::Size;
    const Color ink = Ink(look);
    p.Fill(Bar({s * 0.4f, s * 0.45f}, {s * 0.68f, s * 0.73f}, s * 0.05f), ink);
    p.Fill(Bar({s * 0.26f, s * 0.5f}, {s * 0.5f, s * 0.26f}, s * 0.1f), ink);
    p.Fill(Bar({s * 0.28f, s * 0.78f}, {s * 0.72f, s * 0.78f}, s * 0.04f), ink);
}

void Check(Painter& p) {
    const float s = ShopIcons::Size;
    const vec2 c(s * 0.78f, s * 0.76f);
    p.Fill(Circle(c, s * 0.16f), Color(1, 1, 1));
    p.Fill(Circle(c, s * 0.125f), Color(0.3f, 0.72f, 0.35f));
    // The two strokes share an endpoint, and their round ends close the corner of the tick.
    p.Fill(Bar(c + vec2(-s * 0.06f, 0), c + vec2(-s * 0.015f, s * 0.05f), s * 0.022f), Color(1, 1, 1));
    p.Fill(Bar(c + vec2(-s * 0.015f, s * 0.05f), c + vec2(s * 0.065f, -s * 0.05f), s * 0.022f),
           Color(1, 1, 1));
}

engine::ui::SpritePtr Draw(const std::string& name) {
    const std::string prefix = "Day_";
    if (name.rfind(prefix, 0) != 0) return nullptr;
    // "Day_Order_Done" splits at index 9 into "Order" and "Done". Everything after that underscore
    // must match a look exactly, so "Done_2" gives null.
    const auto split = name.find('_', prefix.size());
    if (split == std::string::npos) return nullptr;
    const std::string task = name.substr(prefix.size(), split - prefix.size());
    const std::string lookName = name.substr(split + 1);
    Look look;
    if (lookName == "Active")
        look = Look::Active;
    else if (lookName == "Inactive")
        look = Look::Inactive;
    else if (lookName == "Done")
        look = Look::Done;
    else
        return nullptr;
    Painter p(ShopIcons::Size);
    if (task == "Order") {
        Badge(p, look, Color(1.0f, 0.6f, 0.42f));
        Teddy(p, look);
    } else if (task == "Repair") {
        Badge(p, look, Color(0.45f, 0.7f, 1.0f));
        Wrench(p, look);
    } else if (task == "Auction") {
        Badge(p, look, Color(0.95f, 0.5f, 0.75f));
        Gavel(p, look);
    } else {
        return nullptr;
    }
    // Painted last so that the tick lies over the badge and its picture.
    if (look == Look::Done) Check(p);
    return engine::ui::Sprite::Create(engine::render::TextureFromImage(p.image()), {}, engine::vec4(0.0f),
                                      name);
}
}  // namespace

engine::ui::SpritePtr ShopIcons::Get(const std::string& name) {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    engine::ui::SpritePtr sprite = Draw(name);
    // Drawn names take precedence over files. The length test comes first because size() - 4 would
    // wrap around on a shorter name.
    if (!sprite && name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        sprite = engine::ui::Sprite::Load(name);
    // Null results are stored too, so a name that failed once stays null for the rest of the run,
    // even if its file appears later.
    cache[name] = sprite;
    return sprite;
}

}  // namespace tw
