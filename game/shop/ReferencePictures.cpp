#include "game/shop/ReferencePictures.h"

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"

namespace tw {

namespace {
using engine::Color;
using engine::vec3;
namespace r = engine::render;

std::map<std::string, engine::ui::SpritePtr>& Cache() {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    return cache;
}

void Part(engine::Transform* parent, r::MeshPtr mesh, Color c, vec3 p, vec3 s = vec3(1.0f)) {
    engine::GameObject* g = engine::GameObject::Create("Part", parent);
    g->transform().SetLocalPosition(p);
    g->transform().SetLocalScale(s);
    g->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto mat = r::Material::Create("Toon", c);
    mat->SetColor("_Outline", Color(0.3f, 0.2f, 0.35f, 1.0f));
    g->AddComponent<r::MeshRenderer>()->SetSharedMaterial(mat);
}

// A chubby plush in the order's colour; the toy's key picks its ears.
void BuildToy(engine::Transform* root, const CustomersOrder& order) {
    const Color fur = ReferencePictures::PaintColor(order.correctColor);
    const Color light = Color::Lerp(fur, Color(1, 1, 1), 0.45f), dark(0.22f, 0.16f, 0.2f);
    const int kind = static_cast<int>(order.toyKey) % 3;
    Part(root, r::CreateSphere(0.55f, 28, 20), fur, {0, 0.55f, 0});
    Part(root, r::CreateSphere(0.36f, 20, 14), light, {0, 0.5f, -0.28f});
    Part(root, r::CreateSphere(0.47f, 28, 20), fur, {0, 1.35f, 0});
    Part(root, r::CreateSphere(0.18f, 16, 12), light, {0, 1.27f, -0.4f});
    Part(root, r::CreateSphere(0.07f, 12, 8), dark, {0, 1.33f, -0.56f});
    for (float x : {-0.17f, 0.17f}) Part(root, r::CreateSphere(0.065f, 12, 8), dark, {x, 1.48f, -0.4f});
    for (float x : {-0.34f, 0.34f}) {
        if (kind == 0)
            Part(root, r::CreateSphere(0.16f, 16, 12), fur, {x, 1.74f, 0});
        else if (kind == 1)
            Part(root, r::CreateCapsule(0.1f, 0.55f, 1, 12, 6), fur, {x * 0.7f, 1.95f, 0.05f});
        else
            Part(root, r::CreateCone(0.14f, 0.32f, 16), fur, {x * 0.9f, 1.85f, 0});
    }
    for (float x : {-0.56f, 0.56f})
        Part(root, r::CreateCapsule(0.14f, 0.6f, 1, 16, 6), fur, {x, 0.72f, -0.05f});
    for (float x : {-0.26f, 0.26f}) Part(root, r::CreateSphere(0.2f, 16, 12), fur, {x, 0.12f, -0.15f});
}

engine::ui::SpritePtr Render(const CustomersOrder& order) {
    if (!engine::Engine::CurrentOrNull()) return nullptr;
    engine::GameObject* stage = engine::GameObject::Create("ReferenceStage");
    stage->transform().SetPosition({0, -500, 0});
    engine::GameObject* toy = engine::GameObject::Create("Toy", &stage->transform());
    BuildToy(&toy->transform(), order);
    toy->transform().SetLocalEulerAngles({0, -20, 0});
    engine::GameObject* camGo = engine::GameObject::Create("ReferenceCamera", &stage->transform());
    camGo->transform().SetLocalPosition({0, 1.2f, -4.6f});
    camGo->transform().LookAt(stage->transform().position() + vec3(0, 1.0f, 0));
    auto* camera = camGo->AddComponent<r::Camera>();
    camera->SetFieldOfView(32.0f);
    camera->SetBackgroundColor(Color(1.0f, 0.95f, 0.88f, 1.0f));
    camera->SetEnabled(false);
    r::Image picture = engine::Engine::Current().Service<r::RenderService>().RenderToImage(
        *camera, ReferencePictures::Size, ReferencePictures::Size);
    engine::DestroyImmediate(stage);
    if (picture.empty()) return nullptr;
    return engine::ui::Sprite::Create(r::TextureFromImage(picture), {}, engine::vec4(0.0f), order.name);
}
}  // namespace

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
    const std::string id = order.referenceImage.empty() ? "order:" + order.name : order.referenceImage;
    auto& cache = Cache();
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    engine::ui::SpritePtr sprite;
    if (id.size() > 4 && id.compare(id.size() - 4, 4, ".png") == 0)
        sprite = engine::ui::Sprite::Load(id);
    else
        sprite = Render(order);
    cache[id] = sprite;
    return sprite;
}

void ReferencePictures::ClearCache() {
    Cache().clear();
}

}  // namespace tw
