#include "game/ui/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tw {

namespace {
using engine::vec2;

constexpr int Size = 128;

// Signed distances in icon pixels (negative inside).
float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - (half - vec2(r));
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // The largest distance outside any edge (negative inside), for either winding.
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f ? 1.0f : -1.0f;
    auto edge = [&](vec2 e0, vec2 e1) {
        const vec2 e = e1 - e0, n = glm::normalize(vec2(e.y, -e.x)) * winding;
        return glm::dot(p - e0, n);
    };
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
float Star(vec2 p, vec2 c, float outer, float inner) {
    const vec2 d = p - c;
    const float a = std::atan2(d.x, d.y);  // points up
    const float k = 0.5f + 0.5f * std::cos(a * 5.0f);
    return glm::length(d) - (inner + (outer - inner) * k * k);
}

struct Color8 {
    float r, g, b, a = 1.0f;
};
Color8 Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Paints shapes over each other, antialiased.
class Painter {
public:
    Painter() : tex_(std::make_shared<engine::render::Texture2D>(Size, Size, engine::Color32(255, 255, 255, 0))) {
        px_.assign(Size * Size, {1, 1, 1, 0});
    }
    void Fill(const std::function<float(vec2)>& sdf, Color8 c) {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                // Icons are drawn top-down; the texture's origin is bottom-left.
                const vec2 p(x + 0.5f, Size - y - 0.5f);
                const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f) * c.a;
                if (cov <= 0.0f) continue;
                Color8& d = px_[static_cast<size_t>(y * Size + x)];
                const float a = cov + d.a * (1.0f - cov);
                d.r = (c.r * cov + d.r * d.a * (1.0f - cov)) / a;
                d.g = (c.g * cov + d.g * d.a * (1.0f - cov)) / a;
                d.b = (c.b * cov + d.b * d.a * (1.0f - cov)) / a;
                d.a = a;
            }
    }
    engine::ui::SpritePtr Finish(const std::string& name) {
        auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const Color8& c = px_[static_cast<size_t>(y * Size + x)];
                tex_->SetPixel(x, y, engine::Color32(b(c.r), b(c.g), b(c.b), b(c.a)));
            }
        tex_->name = "UI/Icon/" + name;
        return engine::ui::Sprite::Create(tex_, {}, engine::vec4(0.0f), name);
    }

private:
    std::shared_ptr<engine::render::Texture2D> tex_;
    std::vector<Color8> px_;
};

const vec2 C(64, 64);
const Color8 White = Hex(0xFFFFFF);

void Coin(Painter& p) {
    p.Fill([](vec2 q) { return Circle(q, C + vec2(0, -5), 56); }, Hex(0xC9851B));
    p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 3), 56); }, Hex(0xFFC93C));
    p.Fill([](vec2 q) { return std::abs(Circle(q, C + vec2(0, 3), 40)) - 4; }, Hex(0xF0A81F));
    p.Fill([](vec2 q) { return Star(q, C + vec2(0, 5), 30, 15); }, Hex(0xFFF3C4));
    p.Fill([](vec2 q) { return Circle(q, C + vec2(-26, 30), 8); }, Hex(0xFFFFFF, 0.7f));
}

void Ticket(Painter& p) {
    auto body = [](vec2 q, float dy) {
        const float b = Box(q, C + vec2(0, dy), vec2(58, 38), 10);
        const float notch = std::min(Circle(q, C + vec2(-58, dy), 13), Circle(q, C + vec2(58, dy), 13));
        return std::max(b, -notch);
    };
    p.Fill([&](vec2 q) { return body(q, -6); }, Hex(0xC2366B));
    p.Fill([&](vec2 q) { return body(q, 0); }, Hex(0xFF6FA0));
    p.Fill([](vec2 q) { return Box(q, C + vec2(0, 0), vec2(30, 22), 6); }, Hex(0xFFC1D6));
    for (int i = 0; i < 4; ++i)
        p.Fill([i](vec2 q) { return Box(q, C + vec2(-44, -27 + i * 18.0f), vec2(2.5f, 5), 2); }, Hex(0xFFFFFF, 0.85f));
}

void Play(Painter& p) {
    p.Fill([](vec2 q) { return Triangle(q, {36, 20}, {36, 108}, {110, 64}) - 8; }, White);
}

void Camera(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, C + vec2(0, 6), vec2(54, 38), 12); }, White);
    p.Fill([](vec2 q) { return Box(q, C + vec2(-20, -36), vec2(18, 10), 5); }, White);
    p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 6), 26); }, Hex(0x5B8BE8));
    p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 6), 15); }, Hex(0x2C4E9A));
    p.Fill([](vec2 q) { return Circle(q, C + vec2(-7, -1), 5); }, Hex(0xFFFFFF, 0.8f));
}

void Claw(Painter& p) {
    p.Fill([](vec2 q) { return Segment(q, {64, 8}, {64, 50}, 6); }, White);
    p.Fill([](vec2 q) { return Box(q, {64, 54}, vec2(22, 10), 6); }, White);
    p.Fill([](vec2 q) { return Segment(q, {46, 60}, {30, 92}, 7); }, White);
    p.Fill([](vec2 q) { return Segment(q, {30, 92}, {44, 116}, 7); }, White);
    p.Fill([](vec2 q) { return Segment(q, {82, 60}, {98, 92}, 7); }, White);
    p.Fill([](vec2 q) { return Segment(q, {98, 92}, {84, 116}, 7); }, White);
    p.Fill([](vec2 q) { return Circle(q, {64, 100}, 14); }, Hex(0xFFC93C));
}

void Upgrade(Painter& p) {
    p.Fill([](vec2 q) { return Triangle(q, {10, 62}, {118, 62}, {64, 14}) - 4; }, White);
    p.Fill([](vec2 q) { return Box(q, {64, 88}, vec2(40, 30), 6); }, White);
    p.Fill([](vec2 q) { return Box(q, {64, 98}, vec2(12, 20), 4); }, Hex(0xF08A3C));
    p.Fill([](vec2 q) { return Box(q, {92, 30}, vec2(8, 16), 3); }, White);
}

void Missions(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, C + vec2(0, 6), vec2(44, 54), 10); }, White);
    p.Fill([](vec2 q) { return Box(q, {64, 14}, vec2(20, 10), 5); }, Hex(0xB57BE8));
    for (int i = 0; i < 3; ++i) {
        const float y = 48 + i * 24.0f;
        p.Fill([y](vec2 q) { return Segment(q, {38, y}, {44, y + 6}, 4); }, Hex(0x49C06A));
        p.Fill([y](vec2 q) { return Segment(q, {44, y + 6}, {54, y - 6}, 4); }, Hex(0x49C06A));
        p.Fill([y](vec2 q) { return Segment(q, {64, y}, {90, y}, 4); }, Hex(0xB9A7D0));
    }
}

void Settings(Painter& p) {
    p.Fill(
        [](vec2 q) {
            const vec2 d = q - C;
            const float a = std::atan2(d.y, d.x);
            const float teeth = 6.0f * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
            return glm::length(d) - (42 + teeth);
        },
        White);
    p.Fill([](vec2 q) { return Circle(q, C, 17); }, Hex(0x7E8CC8));
}

void Vip(Painter& p) {
    p.Fill([](vec2 q) { return Triangle(q, {14, 96}, {114, 96}, {64, 20}) - 2; }, Hex(0xC9851B));
    p.Fill([](vec2 q) {
        const float base = Box(q, {64, 92}, vec2(48, 12), 5);
        const float peaks = std::min({Triangle(q, {16, 84}, {48, 84}, {20, 36}), Triangle(q, {44, 84}, {84, 84}, {64, 28}),
                                      Triangle(q, {80, 84}, {112, 84}, {108, 36})});
        return std::min(base, peaks);
    }, Hex(0xFFC93C));
    for (float x : {20.0f, 64.0f, 108.0f}) p.Fill([x](vec2 q) { return Circle(q, {x, x == 64.0f ? 28.0f : 36.0f}, 8); }, Hex(0xFF6FA0));
}

// A wrapped present with a bow.
void Gift(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, {64, 86}, vec2(46, 34), 8); }, Hex(0xC2366B));
    p.Fill([](vec2 q) { return Box(q, {64, 82}, vec2(46, 32), 8); }, Hex(0xFF6FA0));
    p.Fill([](vec2 q) { return Box(q, {64, 50}, vec2(54, 14), 7); }, Hex(0xFF8DB4));
    p.Fill([](vec2 q) { return Box(q, {64, 76}, vec2(9, 44), 2); }, Hex(0xFFC93C));
    p.Fill([](vec2 q) { return Box(q, {64, 52}, vec2(54, 5), 2); }, Hex(0xF0A81F, 0.6f));
    p.Fill([](vec2 q) { return std::abs(Circle(q, {46, 26}, 14)) - 6; }, Hex(0xFFC93C));
    p.Fill([](vec2 q) { return std::abs(Circle(q, {82, 26}, 14)) - 6; }, Hex(0xFFC93C));
    p.Fill([](vec2 q) { return Circle(q, {64, 36}, 9); }, Hex(0xF0A81F));
    p.Fill([](vec2 q) { return Circle(q, {32, 70}, 6); }, Hex(0xFFFFFF, 0.55f));
}

// A rewarded-video badge: a film frame with a play mark.
void Video(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, C + vec2(0, 5), vec2(56, 42), 14); }, Hex(0x2C4E9A));
    p.Fill([](vec2 q) { return Box(q, C, vec2(56, 42), 14); }, Hex(0x5B8BE8));
    p.Fill([](vec2 q) { return Triangle(q, {50, 40}, {50, 88}, {90, 64}) - 4; }, White);
}

// Soft light rays from the centre, for behind a prize.
void Rays(Painter& p) {
    p.Fill([](vec2 q) {
        const vec2 d = q - C;
        const float len = glm::length(d);
        const float sector = 6.2831853f / 12.0f;
        const float off = std::abs(std::remainder(std::atan2(d.y, d.x), sector));
        return std::max((off - 0.1f) * len, len - 63.0f);
    }, Hex(0xFFF3C4, 0.5f));
    p.Fill([](vec2 q) { return Circle(q, C, 30); }, Hex(0xFFF8DE, 0.5f));
}

// The sound switch: a speaker with waves, or crossed out.
void Speaker(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, {34, 64}, vec2(14, 16), 3); }, White);
    p.Fill([](vec2 q) { return Triangle(q, {36, 64}, {70, 28}, {70, 100}) - 3; }, White);
}
void SoundOn(Painter& p) {
    Speaker(p);
    for (float r : {22.0f, 38.0f})
        p.Fill([r](vec2 q) {
            const vec2 d = q - vec2(70, 64);
            const float ring = std::abs(glm::length(d) - r) - 4;
            return std::max(ring, std::abs(d.y) - d.x * 1.1f);
        }, White);
}
void SoundOff(Painter& p) {
    Speaker(p);
    p.Fill([](vec2 q) { return Segment(q, {84, 48}, {112, 80}, 6); }, Hex(0xFF6F6F));
    p.Fill([](vec2 q) { return Segment(q, {84, 80}, {112, 48}, 6); }, Hex(0xFF6F6F));
}
// The vibration switch: a phone with shake lines, or struck through.
void Phone(Painter& p) {
    p.Fill([](vec2 q) { return Box(q, C, vec2(24, 40), 8); }, White);
    p.Fill([](vec2 q) { return Box(q, C + vec2(0, -4), vec2(16, 28), 3); }, Hex(0x7E8CC8));
}
void VibroOn(Painter& p) {
    Phone(p);
    for (float x : {22.0f, 106.0f}) {
        p.Fill([x](vec2 q) { return Segment(q, {x, 44}, {x, 84}, 5); }, White);
        const float outer = x < 64 ? x - 12 : x + 12;
        p.Fill([outer](vec2 q) { return Segment(q, {outer, 52}, {outer, 76}, 5); }, White);
    }
}
void VibroOff(Painter& p) {
    Phone(p);
    p.Fill([](vec2 q) { return Segment(q, {24, 24}, {104, 104}, 7); }, Hex(0xFF6F6F));
}

// A like: a red heart with a light shine (top-down coordinates).
void Heart(Painter& p) {
    auto heart = [](vec2 q, float grow) {
        const float lobes = std::min(Circle(q, {44, 46}, 26 + grow), Circle(q, {84, 46}, 26 + grow));
        return std::min(lobes, Triangle(q, {20 - grow, 56}, {108 + grow, 56}, {64, 108 + grow}) - 4);
    };
    p.Fill([&](vec2 q) { return heart(q + vec2(0, -4), 2); }, Hex(0xB8243F));
    p.Fill([&](vec2 q) { return heart(q, 0); }, Hex(0xFF4D6D));
    p.Fill([](vec2 q) { return Circle(q, {40, 40}, 9); }, Hex(0xFFFFFF, 0.75f));
}
// A pointing hand (the tutorial's): finger up, a cuff at the wrist.
void Hand(Painter& p) {
    const Color8 skin = Hex(0xFFD9B8), edge = Hex(0x8A5A44);
    auto shape = [](vec2 q, float g) {
        const float finger = Segment(q, {52, 18}, {52, 64}, 11 + g);
        const float palm = Box(q, {66, 86}, vec2(30 + g, 26 + g), 14);
        const float knuckles = std::min({Circle(q, {72, 62}, 10 + g), Circle(q, {88, 66}, 9 + g)});
        const float thumb = Segment(q, {36, 82}, {24, 66}, 9 + g);
        return std::min({finger, palm, knuckles, thumb});
    };
    p.Fill([&](vec2 q) { return shape(q, 4); }, edge);
    p.Fill([&](vec2 q) { return shape(q, 0); }, skin);
    p.Fill([](vec2 q) { return Box(q, {66, 116}, vec2(30, 9), 4); }, Hex(0x6FA8FF));
}
// Undo: an arrow that comes round the right and points back left along the top.
void Undo(Painter& p) {
    p.Fill([](vec2 q) { return std::max(std::abs(Circle(q, {64, 70}, 34)) - 9, 58 - q.x); }, White);
    p.Fill([](vec2 q) { return Segment(q, {60, 36}, {44, 36}, 9); }, White);
    p.Fill([](vec2 q) { return Segment(q, {64, 104}, {38, 104}, 9); }, White);
    p.Fill([](vec2 q) { return Triangle(q, {14, 36}, {48, 12}, {48, 60}) - 2; }, White);
}

// A day-bar stage: a plate in the state's colour with the task's emblem.
void Stage(Painter& p, const std::string& task, const std::string& state) {
    const bool done = state == "done", active = state == "active";
    const Color8 plate = done ? Hex(0x49C06A) : active ? Hex(0xFFB534) : Hex(0xCFC6DA);
    const Color8 edge = done ? Hex(0x2F8E4A) : active ? Hex(0xD9821A) : Hex(0xA89EB6);
    const float r = active ? 58.0f : 50.0f;
    p.Fill([r](vec2 q) { return Circle(q, C + vec2(0, 5), r); }, edge);
    p.Fill([r](vec2 q) { return Circle(q, C, r); }, plate);
    const Color8 mark = done || active ? White : Hex(0xFFFFFF, 0.9f);
    if (done) {
        p.Fill([](vec2 q) { return Segment(q, {38, 64}, {56, 82}, 9); }, mark);
        p.Fill([](vec2 q) { return Segment(q, {56, 82}, {90, 44}, 9); }, mark);
        return;
    }
    if (task == "auction") {  // a gavel
        p.Fill([](vec2 q) { return Segment(q, {54, 56}, {88, 90}, 7); }, mark);
        p.Fill([](vec2 q) { return Segment(q, {30, 56}, {62, 24}, 13); }, mark);
        p.Fill([](vec2 q) { return Box(q, {64, 98}, vec2(26, 6), 3); }, mark);
    } else if (task == "repair") {  // a plaster
        p.Fill([](vec2 q) {
            const vec2 d = q - C;
            const vec2 r45(d.x * 0.7071f - d.y * 0.7071f, d.x * 0.7071f + d.y * 0.7071f);
            return Box(r45, vec2(0), vec2(40, 15), 14);
        }, mark);
        p.Fill([](vec2 q) { return Box(q, C, vec2(10, 10), 3); }, plate);
    } else {  // an order: a gift box
        p.Fill([](vec2 q) { return Box(q, {64, 76}, vec2(30, 22), 5); }, mark);
        p.Fill([](vec2 q) { return Box(q, {64, 50}, vec2(34, 8), 4); }, mark);
        p.Fill([](vec2 q) { return Box(q, {64, 68}, vec2(5, 32), 1); }, plate);
        p.Fill([](vec2 q) { return std::abs(Circle(q, {54, 34}, 8)) - 3; }, mark);
        p.Fill([](vec2 q) { return std::abs(Circle(q, {74, 34}, 8)) - 3; }, mark);
    }
}

// A station spot of the workshop's progress bar.
void Spot(Painter& p, const std::string& state) {
    if (state == "idle") {
        p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 4), 44); }, Hex(0xA89EB6));
        p.Fill([](vec2 q) { return Circle(q, C, 44); }, Hex(0xFFFFFF));
        p.Fill([](vec2 q) { return Circle(q, C, 16); }, Hex(0xD9D1E4));
    } else if (state == "active") {
        p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 6), 58); }, Hex(0xD9821A));
        p.Fill([](vec2 q) { return Circle(q, C, 58); }, Hex(0xFFB534));
        p.Fill([](vec2 q) { return Star(q, C + vec2(0, 3), 38, 19); }, White);
    } else {
        p.Fill([](vec2 q) { return Circle(q, C + vec2(0, 5), 50); }, Hex(0x2F8E4A));
        p.Fill([](vec2 q) { return Circle(q, C, 50); }, Hex(0x49C06A));
        p.Fill([](vec2 q) { return Segment(q, {40, 64}, {56, 80}, 8); }, White);
        p.Fill([](vec2 q) { return Segment(q, {56, 80}, {88, 46}, 8); }, White);
    }
}

const std::map<std::string, std::function<void(Painter&)>>& Recipes() {
    static const auto recipes = [] {
        std::map<std::string, std::function<void(Painter&)>> m{
            {"coin", Coin},       {"ticket", Ticket},     {"play", Play},         {"camera", Camera},
            {"claw", Claw},       {"upgrade", Upgrade},   {"missions", Missions}, {"settings", Settings},
            {"vip", Vip},         {"sound_on", SoundOn},  {"sound_off", SoundOff}, {"vibro_on", VibroOn},
            {"vibro_off", VibroOff}, {"heart", Heart},       {"hand", Hand},         {"undo", Undo},
            {"gift", Gift},          {"video", Video},       {"rays", Rays},
        };
        for (const char* state : {"idle", "active", "done"})
            m[std::string("spot_") + state] = [st = std::string(state)](Painter& p) { Spot(p, st); };
        for (const char* task : {"order", "auction", "repair"})
            for (const char* state : {"done", "active", "inactive"})
                m[std::string("stage_") + task + "_" + state] = [t = std::string(task), s = std::string(state)](
                                                                    Painter& p) { Stage(p, t, s); };
        return m;
    }();
    return recipes;
}

std::mutex g_mutex;
std::map<std::string, engine::ui::SpritePtr> g_cache;
}  // namespace

engine::ui::SpritePtr UiIcons::Get(const std::string& name) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_cache.find(name); it != g_cache.end()) return it->second;
    auto recipe = Recipes().find(name);
    if (recipe == Recipes().end()) {
        engine::Log::Error("No UI icon named '{}'", name);
        return nullptr;
    }
    Painter painter;
    recipe->second(painter);
    return g_cache[name] = painter.Finish(name);
}

std::vector<std::string> UiIcons::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace tw
