// toytour: draws every catalogue toy offscreen, deflated and inflated side by side on a
// hanger, and writes Toy_<Name>.png for each into the folder given (default "toytour").
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyTemplates.h"

namespace {

using engine::vec3;
namespace r = engine::render;

// Builds a static scene piece: the mesh goes in a filter, and a renderer draws it with a Toon
// material made for this call in colour c. The angles are in degrees and default to no rotation.
engine::GameObject* Prop(const char* name, r::MeshPtr mesh, engine::Color c, vec3 p, vec3 euler = vec3(0.0f)) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform().SetPosition(p);
    g->transform().SetEulerAngles(euler);
    g->AddComponent<r::MeshFilter>()->SetSharedMesh(std::move(mesh));
    g->AddComponent<r::MeshRenderer>()->SetSharedMaterial(r::Material::Create("Toon", c));
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    const std::string folder = argc > 1 ? argv[1] : "toytour";
    std::filesystem::create_directories(folder);
    engine::platform::AppHost host;
    engine::platform::HostConfig cfg;
    cfg.mode = engine::platform::Mode::Offscreen;
    cfg.width = 800;
    cfg.height = 600;
    std::string error;
    // A host that starts but has no GPU is refused too, since every picture below has to be
    // rendered.
    if (!host.Init(cfg, error) || !host.hasGpu()) {
        std::fprintf(stderr, "toytour: no offscreen OpenGL context: %s\n", error.c_str());
        return 1;
    }
    engine::Engine engine;
    host.Attach(engine);
    // Must come before the loop below, which finds each toy's prefab by its catalogue name.
    tw::ToyTemplates::Register();
    const auto* storage = engine::Assets::TryLoad<tw::StorageSettings>(tw::StorageSettings::ResourcePath);
    if (!storage) {
        std::fprintf(stderr, "toytour: no catalogue\n");
        return 1;
    }

    r::RenderSettings::SetAmbientLight(engine::Color(0.62f, 0.6f, 0.66f));
    engine::GameObject* sun = engine::GameObject::Create("Light");
    sun->transform().SetEulerAngles(vec3(40.0f, -150.0f, 0.0f));
    sun->AddComponent<r::Light>()->SetIntensity(1.0f);
    // The hanger: a rounded rail on two posts, a hook over each toy, a pastel wall behind.
    const float railY = 2.35f;
    Prop("Wall", r::CreateRoundedBox(vec3(7.0f, 5.0f, 0.2f), 0.1f), engine::Color(0.78f, 0.9f, 0.98f), vec3(0, 1.5f, -1.2f));
    Prop("Floor", r::CreateRoundedBox(vec3(7.0f, 0.2f, 3.0f), 0.1f), engine::Color(1.0f, 0.9f, 0.78f), vec3(0, -0.3f, 0));
    Prop("Rail", r::CreateCapsule(0.06f, 4.2f, 0), engine::Color(0.95f, 0.55f, 0.62f), vec3(0, railY, 0));
    for (float x : {-2.1f, 2.1f})
        Prop("Post", r::CreateCapsule(0.08f, 2.7f, 1), engine::Color(0.95f, 0.55f, 0.62f), vec3(x, railY - 1.3f, -0.2f));
    // These x values match the ones the two copies get in the loop, so move both together or the
    // toys no longer hang under their hooks.
    for (float x : {-1.0f, 1.0f})
        Prop("Hook", r::CreateTorus(0.09f, 0.025f, 20, 8), engine::Color(0.75f, 0.76f, 0.82f), vec3(x, railY - 0.06f, 0),
             vec3(90.0f, 0.0f, 0.0f));
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    camGo->transform().SetPosition(vec3(0.0f, 1.35f, 6.4f));
    camGo->transform().LookAt(vec3(0.0f, 1.2f, 0.0f));
    auto* camera = camGo->AddComponent<r::Camera>();
    camera->SetFieldOfView(34.0f);
    camera->SetBackgroundColor(engine::Color(0.98f, 0.93f, 0.88f));

    int written = 0;
    for (const auto& row : storage->allToysData) {
        const engine::Prefab* prefab = engine::Prefab::Find(row.toy);
        // A missing template skips only this row, but the row stays uncounted, so the run still
        // ends with exit code 1.
        if (!prefab) {
            std::fprintf(stderr, "toytour: no template %s\n", row.toy.c_str());
            continue;
        }
        engine::GameObject* copies[2] = {prefab->Instantiate(), prefab->Instantiate()};
        for (int i = 0; i < 2; ++i) {
            tw::Toy* toy = copies[i]->GetComponent<tw::Toy>();
            // Fill before measuring, because the head-top height is read from the filled toy. The
            // copy is then shifted so that this point lands at railY + 0.05 = 2.40. With the
            // fallback height of 1.6, the root goes to y = 0.80. The sum takes the root to be at y
            // = 0 when measured.
            toy->FillToy(i == 0 ? 0.0f : 999.0f);
            // Hung by the head-top from its hook.
            const float top = toy->TopHead() ? toy->TopHead()->position().y : 1.6f;
            // (+x is the picture's left: deflated on the left.)
            copies[i]->transform().SetPosition(vec3(i == 0 ? 1.0f : -1.0f, railY + 0.05f - top, 0.0f));
        }
        // Runs one frame with both copies filled and hung before the picture is taken.
        engine.RunFrames(1);
        const r::Image picture = engine.Service<r::RenderService>().RenderToImage(*camera, cfg.width, cfg.height);
        const std::string path = folder + "/" + row.toy + ".png";
        // Unlike a missing template, a failed write ends the whole run, and later toys are not
        // drawn.
        if (!r::WritePng(picture, path, &error)) {
            std::fprintf(stderr, "toytour: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        ++written;
        // Both copies go before the next row, whose toys hang in the same two places and would
        // otherwise share the picture with them.
        for (auto* c : copies) engine::DestroyImmediate(c);
    }
    std::printf("%d toys\n", written);
    // Detached while the engine still exists. The engine was declared after the host, so it is
    // destroyed first when main returns.
    host.Detach();
    // Succeeds only if every catalogue row gave a picture. An empty catalogue compares 0 with 0
    // and also exits 0.
    return written == static_cast<int>(storage->allToysData.size()) ? 0 : 1;
}
