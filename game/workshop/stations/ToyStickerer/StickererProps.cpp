/*
 * Builds the scenery of the sticker station: a press made of primitives, a board, and up to four
 * real sticker models taken from the storage settings. Everything hangs under one StickerPress
 * object, so it moves as a unit.
 */
#include "game/workshop/stations/ToyStickerer/StickererProps.h"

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

void StickererProps::Build(GameObject& station) {
    GameObject* press = GameObject::Create("StickerPress", &station.transform());
    engine::Transform* p = &press->transform();
    const Color body(0.55f, 0.85f, 0.78f), trim(1.0f, 0.78f, 0.45f), head(1.0f, 0.6f, 0.72f);
    // The rails are 3.6 high and centred at 1.8, so they stand on y 0. The beam's underside is at
    // 3.45, which lets it overlap their tops.
    for (float x : {-2.2f, 2.2f})
        SceneProps::Prop("Rail", p, render::CreateRoundedBox(vec3(0.4f, 3.6f, 0.5f), 0.18f), body, vec3(x, 1.8f, 2.0f));
    SceneProps::Prop("Beam", p, render::CreateRoundedBox(vec3(4.9f, 0.6f, 0.8f), 0.25f), trim, vec3(0.0f, 3.75f, 2.0f));
    SceneProps::Prop("PressHead", p, render::CreateCylinder(0.55f, 0.35f, 32), head, vec3(0.0f, 3.3f, 1.8f));
    SceneProps::Prop("PressKnob", p, render::CreateSphere(0.22f, 20, 14), trim, vec3(0.0f, 4.25f, 2.0f));

    // A board of big sample stickers between the rails.
    SceneProps::Prop("Board", p, render::CreateRoundedBox(vec3(3.6f, 1.5f, 0.12f), 0.1f), Color(1.0f, 0.97f, 0.9f),
                     vec3(0.0f, 2.15f, 2.3f));
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    // Without the settings asset the press and the empty board still stand.
    if (!storage) return;
    // With an empty sticker list this is 0, so the loop, and its modulo by the list size, never
    // runs.
    const size_t shown = std::min<size_t>(4, storage->AllSticker().size());
    for (size_t i = 0; i < shown; ++i) {
        GameObject* holder = GameObject::Create("SampleSticker", p);
        holder->transform().SetLocalPosition(vec3(-1.25f + 0.83f * static_cast<float>(i), 1.82f, 2.22f));
        holder->transform().SetLocalScale(vec3(0.95f));
        // Steps through the list by five to vary the samples: with 12 stickers it shows 0, 5, 10
        // and 3.
        ItemModelBuilder::Sticker(storage->AllSticker()[i * 5 % storage->AllSticker().size()].look, &holder->transform());
    }
}

}  // namespace tw
