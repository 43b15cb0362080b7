// Draws a mesh posed by bones (transforms) and blend shapes (weights 0..100), skinned on the
// CPU only when a bone, a weight, the mesh or the renderer has changed. BakeMesh gives the
// posed mesh in the renderer's local space (painting and mesh colliders use it).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::render {

class SkinnedMeshRenderer : public Renderer {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh);

    // Bone i moves the vertices weighted to bone index i (with mesh->bindPoses[i]).
    // A destroyed bone reads as nullptr; its influence is dropped.
    std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    Transform* rootBone() const;
    void SetRootBone(Transform* bone);

    // Weights are percent (100 = the full shape); unknown indices and non-finite values are ignored.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // The posed mesh in this renderer's local space (no bones or blend shapes left in it).
    void BakeMesh(Mesh& out) const;

    Bounds bounds() const override;
    void CollectDraws(const DrawContext& ctx, std::vector<DrawItem>& out) override;

private:
    uint64_t PoseSignature() const;
    void EnsurePosed() const;

    MeshPtr mesh_;
    std::vector<Transform*> bones_;
    std::vector<Ref<GameObject>> boneLife_;
    Transform* root_ = nullptr;
    Ref<GameObject> rootLife_;
    std::vector<float> weights_;
    uint64_t weightsVersion_ = 0;

    mutable MeshPtr posed_;
    mutable uint64_t posedSignature_ = 0;
    mutable Bounds posedBounds_;
};

}  // namespace engine::render
