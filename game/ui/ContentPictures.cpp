/*
 * Turns a content item's 3D model into a sprite. Get looks in a map by key first and renders only
 * on a miss, while Draw renders on each call. Both use Render, which builds a temporary stage with
 * the item, a camera and a light, takes one image and destroys the stage again.
 */
#include "game/ui/ContentPictures.h"

#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/state/ContentItem.h"
#include "game/state/ContentItemFactory.h"
#include "game/state/GameExtensions.h"

namespace tw {

namespace {
namespace r = engine::render;
using engine::vec3;

std::map<ContentKey, engine::ui::SpritePtr>& Cache() {
    static std::map<ContentKey, engine::ui::SpritePtr> cache;
    return cache;
}

// Returns null when there is no engine or drawing backend, when the factory gives no item, when
// the item has no renderer, or when the image comes back empty.
engine::ui::SpritePtr Render(ContentKey key, const std::function<void(ContentItem&)>& dress, engine::Color background,
                             const std::string& name) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto& renderer = e->Service<r::RenderService>();
    if (renderer.backend().isNull()) return nullptr;
    engine::GameObject* stage = engine::GameObject::Create("ContentPictureStage");
    stage->transform().SetPosition({0, -900, 0});
    ContentItem* item = ContentItemFactory::Create(key, &stage->transform());
    if (!item) {
        engine::DestroyImmediate(stage);
        return nullptr;
    }
    // This and dress come before the bounds are measured, so the framing fits the look that is
    // drawn.
    item->SetAdditionalContentEnabled(false);
    if (dress) dress(*item);
    // Frame what it draws: the bounds of every renderer, seen from the front.
    bool any = false;
    engine::Bounds box;
    for (r::Renderer* part : stage->GetComponentsInChildren<r::Renderer>()) {
        const engine::Bounds b = part->bounds();
        if (!any) {
            // The first bounds replace the box. Growing the default box instead would keep its
            // initial region in the frame, although the stage stands at y -900.
            box = b;
        } else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
        any = true;
    }
    engine::ui::SpritePtr sprite;
    if (any) {
        // The length of the extents is the radius of a sphere around the box; the minimum keeps
        // the camera off the centre of a tiny or flat item.
        const float radius = std::max(0.05f, glm::length(box.extents));
        const float fov = 30.0f;
        // A sphere just touches the view cone at radius / sin(half the angle), and 5% is added as
        // a margin. Radius 1 with 15 degrees gives about 3.86, then 4.06.
        const float distance = radius / std::sin(glm::radians(fov * 0.5f)) * 1.05f;
        engine::GameObject* camGo = engine::GameObject::Create("ContentPictureCamera", &stage->transform());
        // Toys face +z; the other items are modelled facing -z.
        const float side = GameExtensions::IsToy(key) ? 1.0f : -1.0f;
        camGo->transform().SetPosition(box.center + vec3(radius * 0.3f * side, radius * 0.25f, distance * side));
        camGo->transform().LookAt(box.center);
        auto* camera = camGo->AddComponent<r::Camera>();
        camera->SetFieldOfView(fov);
        camera->SetBackgroundColor(background);
        // RenderToImage is handed this camera directly, so it can stay disabled.
        camera->SetEnabled(false);
        // A key light from over the viewer's shoulder, brighter than the room's, so the
        // picture is lit from the front whatever the scene's light does.
        engine::GameObject* lightGo = engine::GameObject::Create("ContentPictureLight", &camGo->transform());
        lightGo->transform().SetLocalEulerAngles({25.0f, -30.0f, 0.0f});
        auto* light = lightGo->AddComponent<r::Light>();
        light->SetIntensity(1.25f);
        const r::Image picture = renderer.RenderToImage(*camera, ContentPictures::Size, ContentPictures::Size);
        if (!picture.empty())
            sprite = engine::ui::Sprite::Create(r::TextureFromImage(picture), {}, engine::vec4(0.0f), name);
    }
    // The item, the camera and the light are all children of the stage, so this removes them
    // together.
    engine::DestroyImmediate(stage);
    return sprite;
}
}  // namespace

engine::ui::SpritePtr ContentPictures::Get(ContentKey key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    engine::ui::SpritePtr sprite =
        Render(key, {}, engine::Color(1.0f, 1.0f, 1.0f, 0.0f), std::string("content:") + ContentKeyName(key));
    // A null result is kept too, so a key without a picture is not tried again until ClearCache.
    cache[key] = sprite;
    return sprite;
}

engine::ui::SpritePtr ContentPictures::Draw(ContentKey key, const std::function<void(ContentItem&)>& dress,
                                            engine::Color background, const std::string& name) {
    return Render(key, dress, background, name);
}

void ContentPictures::ClearCache() { Cache().clear(); }

}  // namespace tw
