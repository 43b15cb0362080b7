/*
 * Builds a dressing booth out of primitive meshes under the station's object, then reads the item
 * catalogue to stand up to three hats on its shelf. The pieces hang off one booth object, so their
 * positions are in its local space and move with the station. The scenery goes up first because it
 * does not depend on the catalogue; the hats do.
 */
#include "game/workshop/stations/ToyAccesoirer/AccesoirerProps.h"

#include "engine/assets/Assets.h"
#include "engine/render/Primitives.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/SceneProps.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace render = engine::render;

}  // namespace

void AccesoirerProps::Build(GameObject& station) {
    GameObject* booth = GameObject::Create("DressingBooth", &station.transform());
    engine::Transform* b = &booth->transform();
    const Color pillar(0.78f, 0.70f, 1.0f), frame(1.0f, 0.80f, 0.42f), glass(0.80f, 0.93f, 1.0f);
    for (float x : {-2.3f, 2.3f}) {
        SceneProps::Prop("Pillar", b, render::CreateCylinder(0.22f, 3.4f, 20), pillar, vec3(x, 1.7f, 2.0f));
        SceneProps::Prop("PillarCap", b, render::CreateSphere(0.32f, 20, 14), frame, vec3(x, 3.5f, 2.0f));
    }
    SceneProps::Prop("MirrorFrame", b, render::CreateTorus(1.05f, 0.12f, 48, 16), frame, vec3(0.0f, 2.75f, 2.25f),
          vec3(90.0f, 0.0f, 0.0f));
    SceneProps::Prop("Mirror", b, render::CreateCylinder(1.0f, 0.06f, 48), glass, vec3(0.0f, 2.75f, 2.3f),
          vec3(90.0f, 0.0f, 0.0f));
    SceneProps::Prop("Shelf", b, render::CreateRoundedBox(vec3(4.3f, 0.16f, 0.7f), 0.07f), Color(1.0f, 0.93f, 0.78f),
          vec3(0.0f, 1.35f, 2.0f));
    SceneProps::Prop("Star", b, render::CreateSphere(0.2f, 16, 12), Color(1.0f, 0.55f, 0.7f), vec3(0.0f, 4.0f, 2.25f));

    // Three hats of the catalogue on stands along the shelf.
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    // Without the catalogue the booth still stands, just with an empty shelf.
    if (!storage) return;
    int placed = 0;
    for (const auto& a : storage->AllAccesoirs()) {
        // The first three TopHead entries in catalogue order are taken; once placed is 3, the rest
        // of the loop only skips.
        if (a.location != AccesoirLocation::TopHead || placed == 3) continue;
        // The count goes up inside this line, so the hats land at x = -1.5, 0 and 1.5, while the
        // yaw below sees the raised count and gives 180, 200 and 220 degrees.
        const float x = -1.5f + 1.5f * static_cast<float>(placed++);
        SceneProps::Prop("HatStand", b, render::CreateCylinder(0.06f, 0.45f, 12), frame, vec3(x, 1.65f, 2.0f));
        GameObject* holder = GameObject::Create("ShelfHat", b);
        holder->transform().SetLocalPosition(vec3(x, 1.88f, 2.0f));
        holder->transform().SetLocalEulerAngles(vec3(0.0f, 160.0f + 20.0f * static_cast<float>(placed), 0.0f));
        holder->transform().SetLocalScale(a.pose.spawnScale);
        ItemModelBuilder::Accessory(a.parts, &holder->transform());
    }
}

}  // namespace tw
