// Base of everything a camera draws: materials (shared, or the renderer's own copies), an
// optional property block that overrides material values, world bounds for culling, and
// the draw items it hands the render service each pass.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace engine::render {

class Camera;

struct DrawContext {
    const Camera* camera = nullptr;
    uint64_t frameStamp = 0;  // changes whenever a new frame (or photo) is drawn
};

class Renderer : public Component {
public:
    // The first material, shared with whoever else uses it.
    MaterialPtr sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own first material: a copy of the shared one made on first use.
    MaterialPtr material();
    // Assigns m as this renderer's own material (no copy is made later).
    void SetMaterial(MaterialPtr m);

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> ms);
    std::vector<MaterialPtr> materials();  // own copies of every slot
    void SetMaterials(std::vector<MaterialPtr> ms);
    size_t materialCount() const { return materials_.size(); }

    // The block is copied; it overrides material values for this renderer only.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return block_.has_value(); }
    void ClearPropertyBlock() { block_.reset(); }
    const MaterialPropertyBlock* propertyBlock() const { return block_ ? &*block_ : nullptr; }

    // World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    // Appends this renderer's draw items for one camera pass.
    virtual void CollectDraws(const DrawContext& ctx, std::vector<DrawItem>& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // One item per material slot (a default white Toon material when there is none).
    void AddMeshDraws(const MeshPtr& mesh, const mat4& model, GeometryMode geometry, std::vector<DrawItem>& out,
                      const MaterialPtr& fallback = nullptr) const;
    static Bounds TransformBounds(const Bounds& local, const mat4& m);

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> own_;
    std::optional<MaterialPropertyBlock> block_;
};

}  // namespace engine::render
