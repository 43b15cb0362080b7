/*
 * Puts together the spray station: scenery from primitive meshes, the brush tray and the
 * ToyPainter component that runs the play. Build hangs the wall, pillars and arch under one booth
 * object, so they move as a unit, while the tray sits directly on the station root. It then hands
 * the tray's dragger and holder to the component, which finds its tray only through those two
 * references. The scenery helpers keep no state and can run in any order.
 */
#include "game/workshop/stations/ToyPainter/SprayBooth.h"

#include "engine/render/Primitives.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/SceneProps.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

constexpr Color kWall{1.0f, 0.95f, 0.82f};
constexpr Color kFrame{0.70f, 0.62f, 0.98f};
constexpr Color kArch{0.55f, 0.86f, 0.78f};
constexpr Color kMetal{0.80f, 0.82f, 0.90f};
constexpr Color kPaints[] = {{1.0f, 0.42f, 0.55f}, {0.40f, 0.70f, 1.0f}, {1.0f, 0.84f, 0.30f},
                             {0.55f, 0.88f, 0.55f}, {0.80f, 0.55f, 1.0f}};

// Forwards to SceneProps::Prop with default rotation and scale, so calls that need neither give
// only a position.
GameObject* Prop(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                 vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    return SceneProps::Prop(name, parent, std::move(mesh), color, position, euler, scale);
}

void BuildBackWall(Transform* t) {
    Prop("BackWall", t, render::CreateRoundedBox(vec3(3.6f, 3.3f, 0.2f), 0.12f), kWall, vec3(0.0f, 2.45f, 1.95f));
    // Splashes of paint on it, flattened balls with a few drops.
    struct Splash {
        vec3 at;
        float size;
        int paint;
    };
    const Splash splashes[] = {{{-1.1f, 3.35f, 1.83f}, 0.42f, 0},  {{1.05f, 3.1f, 1.83f}, 0.5f, 1},
                               {{-0.95f, 1.55f, 1.83f}, 0.36f, 2}, {{1.2f, 1.75f, 1.83f}, 0.3f, 3},
                               {{0.25f, 3.7f, 1.83f}, 0.28f, 4},   {{-0.35f, 2.4f, 1.83f}, 0.22f, 1}};
    // A ball of radius 0.5 is one unit across, so the scale given with each prop is its final
    // size.
    auto ball = render::CreateSphere(0.5f, 20, 12);
    for (const Splash& s : splashes) {
        const Color c = kPaints[s.paint];
        // A splash of size 0.42 becomes 0.84 wide, 0.714 high and 0.06 thick. It spans z 1.80 to
        // 1.86 while the wall's front face is at 1.85, so its back edge sinks slightly into the
        // wall and no gap shows.
        Prop("Splash", t, ball, c, s.at, vec3(0.0f), vec3(s.size * 2.0f, s.size * 1.7f, 0.06f));
        Prop("Drop", t, ball, c, s.at + vec3(s.size * 0.9f, s.size * 0.55f, 0.0f), vec3(0.0f), vec3(s.size * 0.45f, s.size * 0.45f, 0.05f));
        Prop("Drip", t, render::CreateCapsule(0.5f, 2.0f, 1, 12, 6), c, s.at - vec3(s.size * 0.3f, s.size * 1.1f, 0.0f),
             vec3(0.0f), vec3(s.size * 0.28f, s.size * 0.6f, 0.05f));
    }
}

void BuildPillars(Transform* t) {
    auto pillar = render::CreateRoundedBox(vec3(0.5f, 3.9f, 0.6f), 0.2f);
    auto base = render::CreateRoundedBox(vec3(0.9f, 0.3f, 1.0f), 0.12f);
    auto drip = render::CreateCapsule(0.07f, 0.5f, 1, 12, 6);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.8f : 1.8f;
        Prop("Pillar", t, pillar, kFrame, vec3(x, 1.95f, 1.4f));
        Prop("Base", t, base, kArch, vec3(x, 0.15f, 1.4f));
        // The palette index starts at 0 on the left pillar and at 2 on the right, giving paints 0,
        // 1, 2 and 2, 3, 4; the modulo keeps it inside the five paints. Each drip hangs 0.18 lower
        // than the one before.
        for (int k = 0; k < 3; ++k)
            Prop("PaintDrip", t, drip, kPaints[(k + side * 2) % 5],
                 vec3(x + (side == 0 ? 0.2f : -0.2f) - 0.12f * static_cast<float>(k - 1), 3.45f - 0.18f * static_cast<float>(k), 1.08f));
    }
}

void BuildArch(Transform* t) {
    Prop("Arch", t, render::CreateRoundedBox(vec3(4.2f, 0.62f, 1.3f), 0.26f), kArch, vec3(0.0f, 4.15f, 1.25f));
    Prop("ArchTrim", t, render::CreateRoundedBox(vec3(4.3f, 0.14f, 1.4f), 0.07f), kFrame, vec3(0.0f, 3.8f, 1.25f));
    auto nozzle = render::CreateCone(0.14f, 0.3f, 18);
    auto bulb = render::CreateSphere(0.26f, 20, 14);
    auto neck = render::CreateCylinder(0.09f, 0.16f, 14);
    // The three columns stand at x -1.1, 0 and 1.1. The arch's top is at 4.46 and a bulb's bottom
    // at 4.52; the neck covers 4.44 to 4.60, so it overlaps both and joins them.
    for (int i = 0; i < 3; ++i) {
        const float x = -1.1f + 1.1f * static_cast<float>(i);
        Prop("Nozzle", t, nozzle, kMetal, vec3(x, 3.6f, 0.75f), vec3(150.0f, 0.0f, 0.0f));
        Prop("BulbNeck", t, neck, kMetal, vec3(x, 4.52f, 1.25f));
        Prop("PaintBulb", t, bulb, kPaints[i], vec3(x, 4.78f, 1.25f));
    }
}

}  // namespace

void SprayBooth::Build(GameObject& root) {
    root.SetName(ToyPainter::TemplateName);
    Transform* r = &root.transform();
    GameObject* booth = GameObject::Create("SprayBooth", r);
    BuildBackWall(&booth->transform());
    BuildPillars(&booth->transform());
    BuildArch(&booth->transform());

    const FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(FlexibleHolderTrays::Painters, r);
    auto* station = root.AddComponent<ToyPainter>();
    station->objectHolderDragger = tray.dragger;
    // The cast gives null if the holder is of another type; the station's tray methods then return
    // without doing anything.
    station->contentHolder = dynamic_cast<FlexiblePaintersHolder*>(tray.holder);
}

}  // namespace tw
