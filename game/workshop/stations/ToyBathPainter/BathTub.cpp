/*
 * Builds the bath scene and hands the station the objects it works with: the water plane, the
 * landing point, the two effects, the water level and the decal settings. Parts are placed in the
 * local space of the tub or the stand, both under the station's root, and only the water level and
 * the toy's path are turned into world space. Two lookups read a bomb's look from the catalogue,
 * one for its pattern and one for the water's tint. The stand is filled from what the player has
 * unlocked.
 */
#include "game/workshop/stations/ToyBathPainter/BathTub.h"

#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/ContentItemFactory.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/SceneProps.h"
#include "game/workshop/StationItemFactory.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace render = engine::render;

const StorageSettings* Catalogue() {
    return engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
}
}  // namespace

engine::render::TexturePtr BathTub::BombTexture(ContentKey bomb) {
    const StorageSettings* storage = Catalogue();
    const StorageSettings::BathBombTemplate* t = storage ? storage->FindBathBomb(bomb) : nullptr;
    if (!t) return nullptr;
    // Works on a copy, so turning a plain look into glitter does not change the catalogue entry.
    PaintLook look = t->look;
    if (look.style == "plain") look.style = "glitter";
    return ItemModelBuilder::PaintTexture(look);
}

engine::Color BathTub::WaterColour(ContentKey bomb) {
    const StorageSettings* storage = Catalogue();
    const StorageSettings::BathBombTemplate* t = storage ? storage->FindBathBomb(bomb) : nullptr;
    // Goes three quarters of the way from white to the bomb's colour: a channel of 0.2 comes out
    // as 1 - 0.8 * 0.75 = 0.4. An unknown bomb leaves the water white.
    return t ? Color::Lerp(Color::white(), t->look.color, 0.75f) : Color::white();
}

std::vector<vec3> BathTub::PathPoints(const engine::Transform& station) {
    // The toy rises from 0.95 to 1.9, moves over the tub at z = -2.1 + 0.35 = -1.75, then sinks at
    // the centre to -0.15, well below the water at 0.77.
    const vec3 local[] = {{0.0f, 0.95f, 0.0f},
                          {-0.1f, 1.9f, -0.75f},
                          {TubCentre.x, 1.45f, TubCentre.z + 0.35f},
                          {TubCentre.x, -0.15f, TubCentre.z}};
    std::vector<vec3> points;
    for (const vec3& p : local) points.push_back(station.TransformPoint(p));
    return points;
}

void BathTub::Build(GameObject& root, ToyBathPainter& station) {
    engine::Transform* r = &root.transform();
    GameObject* tub = GameObject::Create("Tub", r);
    tub->transform().SetLocalPosition(TubCentre);
    engine::Transform* t = &tub->transform();
    const Color shell(0.62f, 0.80f, 1.0f), rim(1.0f, 0.97f, 0.98f), foot(1.0f, 0.78f, 0.45f);
    SceneProps::Prop("Shell", t, render::CreateCylinder(TubRadius, WallHeight, 40), shell, vec3(0.0f, WallHeight * 0.5f, 0.0f));
    SceneProps::Prop("Rim", t, render::CreateTorus(TubRadius, 0.09f, 48, 12), rim, vec3(0.0f, WallHeight, 0.0f));
    for (int i = 0; i < 4; ++i) {
        // The feet stand at 45, 135, 225 and 315 degrees, 0.72 from the centre, which keeps them
        // under the shell.
        const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        SceneProps::Prop("Foot", t, render::CreateSphere(0.13f, 14, 10), foot,
                         vec3(std::cos(a) * TubRadius * 0.8f, 0.02f, std::sin(a) * TubRadius * 0.8f));
    }
    // The disc is 0.05 narrower than the shell, so its edge does not poke through the wall.
    GameObject* water = SceneProps::Prop("Water", t, render::CreateCylinder(TubRadius - 0.05f, 0.04f, 40),
                                         Color(0.55f, 0.85f, 1.0f), vec3(0.0f, WaterHeight, 0.0f));
    water->SetTag("Bath");
    // The collider is a square box as wide as the tub and 0.4 high, much thicker than the 0.04
    // disc, so its corners reach past the round water.
    water->AddComponent<engine::physics::BoxCollider>()->SetSize(vec3(2.0f * TubRadius, 0.4f, 2.0f * TubRadius));
    station.paintedWaterPlane = water;
    // Worked out once in world space, so moving the station after the build would leave this
    // height out of date.
    station.waterLevel = root.transform().TransformPoint(TubCentre + vec3(0.0f, WaterHeight, 0.0f)).y;

    GameObject* point = GameObject::Create("BathPointForBombs", t);
    point->transform().SetLocalPosition(vec3(0.25f, WaterHeight - 0.2f, 0.15f));
    station.bathPointForBombs = point;
    station.wavesParticle = SceneProps::Effect(
        t, {"Waves", Color(0.8f, 0.95f, 1.0f), Color(1.0f, 1.0f, 1.0f), 36, 1.6f, 0.16f, 0.8f, 0.4f},
        vec3(0.0f, WaterHeight + 0.05f, 0.0f));
    station.bubblesParticle = SceneProps::Effect(
        t, {"Bubbles", Color(1.0f, 0.85f, 0.95f), Color(0.85f, 0.95f, 1.0f), 24, 0.6f, 0.14f, 1.6f, -0.15f},
        vec3(0.0f, WaterHeight + 0.1f, 0.0f), true);

    station.waterDecal.radius = 1.2f;
    station.waterDecal.normalFront = engine::paint::DecalPainter::kAnyFacing;
    station.waterDecal.normalBack = engine::paint::DecalPainter::kAnyFacing;

    // The bomb stand: two columns of bombs on little shelves, in front right of the tub.
    GameObject* stand = GameObject::Create("BombStand", r);
    stand->transform().SetLocalPosition(vec3(0.9f, 0.0f, -2.9f));
    engine::Transform* s = &stand->transform();
    const Color wood(1.0f, 0.86f, 0.7f), post(0.95f, 0.62f, 0.75f);
    SceneProps::Prop("Post", s, render::CreateCylinder(0.06f, 1.45f, 12), post, vec3(0.0f, 0.72f, 0.25f));
    for (int row = 0; row < 3; ++row)
        SceneProps::Prop("Shelf", s, render::CreateRoundedBox(vec3(0.75f, 0.06f, 0.4f), 0.03f), wood,
                         vec3(0.0f, 0.3f + 0.42f * static_cast<float>(row), 0.05f));
    // The bombs the player has, in the order they came.
    int placed = 0;
    for (ContentKey key : PlayerStorage::UnlockContentKeys()) {
        // Only bombs that were really placed count towards the limit of six; other content is
        // skipped without using up a place.
        if (placed == BombsOnStand) break;
        if (!ContentItemFactory::IsBathBomb(key)) continue;
        // Fills each row from left to right: the fourth bomb has placed = 3, so row 1 and column
        // 1, at x = 0.18 and y = 0.75, just above that row's shelf at 0.72. Six places match the
        // three shelves, so a higher BombsOnStand needs more shelves too.
        const int row = placed / 2, col = placed % 2;
        GameObject* slot = GameObject::Create("BombSlot", s);
        slot->transform().SetLocalPosition(vec3(-0.18f + 0.36f * static_cast<float>(col), 0.33f + 0.42f * static_cast<float>(row), 0.0f));
        slot->transform().SetLocalScale(vec3(0.55f));
        auto* bomb = StationItemFactory::Create<BathBombColorHandler>(key, &slot->transform(),
                                                                       StationItemFactory::BathBomb);
        // The count is not raised here, so the next bomb takes the same place.
        if (!bomb) continue;
        if (engine::Transform* model = bomb->transform().GetChild(0)) bomb->animateTransform = &model->gameObject();
        // The model and the delay are set before Initialize so that they are in place when it
        // runs. Delays go from 0 to 0.75 seconds over six bombs.
        bomb->startDelay = 0.15f * static_cast<float>(placed);
        bomb->Initialize();
        ++placed;
    }
}

}  // namespace tw
