/*
 * Assembles the station's objects from primitives under its own transform and hands the station
 * the references it works with: the tray's dragger and holder, the start point, the brush and the
 * renderer of its tip. Build runs from the outside in: tray and start point hang on the station,
 * the jar follows, and the brush is a child of the jar, so moving the jar carries the brush along.
 */
#include "game/workshop/stations/ToyCanPainter/ToyCanPainterProps.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/FlexibleHolderTrays.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"

namespace tw {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec3;
namespace render = engine::render;

// Position, angles and scale are local to the parent. The renderer is returned so that a caller
// can keep hold of a part whose look changes later, as Build does with the brush tip.
render::MeshRenderer* Part(const char* name, Transform* parent, render::MeshPtr mesh, Color color, vec3 position,
                           vec3 euler = vec3(0.0f), vec3 scale = vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<render::MeshRenderer>();
    r->SetSharedMaterial(render::Material::Create("Toon", color));
    return r;
}

}  // namespace

void ToyCanPainterProps::Build(ToyCanPainter& station) {
    Transform* r = &station.transform();
    FlexibleHolderTrays::Tray tray = FlexibleHolderTrays::Create(FlexibleHolderTrays::Cans, r);
    station.objectHolderDragger = tray.dragger;
    // The cast leaves contentHolder null if the tray's holder is of another type.
    station.contentHolder = dynamic_cast<FlexiblePaintingCansHolder*>(tray.holder);

    // The parent matters here as much as the position: the floods go under this object's parent,
    // which is the station's own transform.
    GameObject* start = GameObject::Create("PainterStartPosition", r);
    start->transform().SetLocalPosition(vec3(0.0f, 1.6f, -1.2f));
    station.painterStartPosition = start;

    // The brush in its jar, right of the toy.
    GameObject* jar = GameObject::Create("BrushJar", r);
    jar->transform().SetLocalPosition(vec3(1.45f, 0.85f, -0.9f));
    Transform* j = &jar->transform();
    Part("Jar", j, render::CreateCylinder(0.22f, 0.5f, 28), Color(0.62f, 0.86f, 0.98f), vec3(0.0f, 0.25f, 0.0f));
    Part("JarRim", j, render::CreateTorus(0.215f, 0.03f, 28, 8), Color(0.85f, 0.95f, 1.0f), vec3(0.0f, 0.5f, 0.0f));
    Part("Water", j, render::CreateCylinder(0.19f, 0.02f, 24), Color(0.75f, 0.92f, 1.0f), vec3(0.0f, 0.42f, 0.0f));
    GameObject* brush = GameObject::Create("PaintingBrush", j);
    // The brush's origin is the foot of its handle, so the 14 degree tilt turns it about that
    // point inside the jar. The pieces stack along its local y: the handle, 0.9 long and centred
    // at 0.45, ends at 0.9, where the ferrule, 0.16 long and centred at 0.98, begins.
    brush->transform().SetLocalPosition(vec3(0.0f, 0.2f, 0.0f));
    brush->transform().SetLocalEulerAngles(vec3(0.0f, 0.0f, 14.0f));
    Transform* b = &brush->transform();
    Part("Handle", b, render::CreateCylinder(0.045f, 0.9f, 16), Color(0.95f, 0.72f, 0.45f), vec3(0.0f, 0.45f, 0.0f));
    Part("Ferrule", b, render::CreateCylinder(0.06f, 0.16f, 16), Color(0.78f, 0.8f, 0.86f), vec3(0.0f, 0.98f, 0.0f));
    station.brushTopRenderer = Part("BrushTop", b, render::CreateSphere(0.5f, 18, 12), Color::white(),
                                    vec3(0.0f, 1.14f, 0.0f), vec3(0.0f), vec3(0.14f, 0.26f, 0.14f));
    station.paintingBrushTransform = brush;
}

}  // namespace tw
