/*
 * Manages material slots together with own_, a parallel list of flags telling which slots hold
 * this renderer's private material; the two must stay the same length. Shared setters clear the
 * flags, owning setters set them, and material() and materials() clone unflagged slots before
 * handing them out. While enabled, the renderer is listed in RenderService, whose passes collect
 * the items AddMeshDraws can build.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace engine::render {

namespace {
// One instance serves all renderers, so it is cloned before being given out for editing.
const MaterialPtr& DefaultMaterial() {
    static const MaterialPtr m = [] {
        auto d = Material::Create("Toon", Color::white());
        d->name = "Default";
        return d;
    }();
    return m;
}
}  // namespace

MaterialPtr Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        own_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        own_[0] = false;
    }
}

MaterialPtr Renderer::material() {
    // Fills slot 0 as shared, so the next step clones the default instead of exposing it.
    if (materials_.empty()) SetSharedMaterial(DefaultMaterial());
    if (!own_[0]) {
        materials_[0] = materials_[0] ? materials_[0]->Clone() : DefaultMaterial()->Clone();
        own_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(MaterialPtr m) {
    SetSharedMaterial(std::move(m));
    // The flag stops material() from cloning m, so the caller's pointer and the renderer's stay
    // the same object.
    own_[0] = true;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> ms) {
    materials_ = std::move(ms);
    own_.assign(materials_.size(), false);
}

std::vector<MaterialPtr> Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!own_[i]) {
            materials_[i] = materials_[i] ? materials_[i]->Clone() : DefaultMaterial()->Clone();
            own_[i] = true;
        }
    return materials_;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> ms) {
    materials_ = std::move(ms);
    own_.assign(materials_.size(), true);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (block_)
        out = *block_;
    else
        out.Clear();
}

void Renderer::OnEnable() { Engine::Current().Service<RenderService>().Register(this); }

void Renderer::OnDisable() {
    // Tolerates a missing engine or service, as can happen during shutdown.
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindService<RenderService>()) rs->Unregister(this);
}

// Each non-null slot draws the whole mesh again: three slots with one null give two items.
void Renderer::AddMeshDraws(const MeshPtr& mesh, const mat4& model, GeometryMode geometry,
                            std::vector<DrawItem>& out, const MaterialPtr& fallback) const {
    if (!mesh || mesh->indices.empty()) return;
    const MaterialPropertyBlock* block = propertyBlock();
    auto add = [&](const Material* m) {
        DrawItem item;
        item.mesh = mesh.get();
        // Items keep addresses, not shared ownership, so the caller's MeshPtr, the materials and
        // the block must outlive the pass.
        item.meshHandle = &mesh;
        item.model = model;
        item.material = m;
        item.block = block;
        item.geometry = geometry;
        item.queue = m->renderQueue();
        out.push_back(std::move(item));
    };
    bool any = false;
    for (const MaterialPtr& m : materials_)
        if (m) {
            add(m.get());
            any = true;
        }
    if (!any) add(fallback ? fallback.get() : DefaultMaterial().get());
}

// Gives the axis-aligned box around the transformed one. Absolute matrix entries add up each
// axis's reach: a quarter turn about z turns extents (2,1,0) into (1,2,0).
Bounds Renderer::TransformBounds(const Bounds& local, const mat4& m) {
    const vec3 c = vec3(m * vec4(local.center, 1.0f));
    const mat3 a(m);
    vec3 e(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::fabs(a[j][i]) * local.extents[j];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine::render
