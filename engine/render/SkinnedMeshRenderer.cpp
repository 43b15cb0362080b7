/*
 * Blends a source mesh's shape deltas and bone matrices into a posed copy, which bounds and
 * CollectDraws then use. Both go through EnsurePosed, which rebakes when a hash of the pose's
 * inputs differs from the stored one, so a new input to BakeMesh has to be mixed into
 * PoseSignature too. Bones are raw pointers paired by index with references to their objects, and
 * the reference is tested before the pointer is used.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

namespace {
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    // Weights belong to the old mesh's shapes, so they restart at zero, one for each shape of the
    // new mesh; a null mesh leaves none.
    weights_.assign(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
    ++weightsVersion_;
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out(bones_.size(), nullptr);
    for (size_t i = 0; i < bones_.size(); ++i)
        if (boneLife_[i]) out[i] = bones_[i];
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_ = bones;
    boneLife_.clear();
    // One entry per bone, null ones included, so that boneLife_[i] can be tested for bones_[i].
    for (Transform* t : bones_) boneLife_.emplace_back(t ? &t->gameObject() : nullptr);
    ++weightsVersion_;
}

Transform* SkinnedMeshRenderer::rootBone() const { return rootLife_ ? root_ : nullptr; }

void SkinnedMeshRenderer::SetRootBone(Transform* bone) {
    root_ = bone;
    rootLife_ = bone ? &bone->gameObject() : nullptr;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= static_cast<int>(weights_.size()) || !std::isfinite(weight)) return;
    if (weights_[index] == weight) return;
    weights_[index] = weight;
    ++weightsVersion_;
}

uint64_t SkinnedMeshRenderer::PoseSignature() const {
    uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(mesh_.get()));
    h = Mix(h, mesh_ ? mesh_->version : 0);
    h = Mix(h, weightsVersion_);
    // Skinning is relative to this renderer's transform, so moving it changes the pose even when
    // the bones stand still.
    h = Mix(h, transform().changeStamp());
    // The +1 keeps a live bone whose stamp is 0 apart from a destroyed or null one, which
    // contributes 0.
    for (size_t i = 0; i < bones_.size(); ++i) h = Mix(h, boneLife_[i] ? bones_[i]->changeStamp() + 1 : 0);
    return h == 0 ? 1 : h;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    // The code below clears and rewrites out while it reads the source, so baking in place goes
    // through a temporary mesh.
    if (&out == mesh_.get()) {  // baking into the source itself
        Mesh posed;
        BakeMesh(posed);
        posed.version = out.version + 1;
        out = std::move(posed);
        return;
    }
    // Assigning field by field keeps the vectors' storage when the same mesh is re-posed.
    const uint64_t nextVersion = out.version + 1;
    out.boneIndices.clear();
    out.boneWeights.clear();
    out.bindPoses.clear();
    out.blendShapes.clear();
    out.version = nextVersion;
    if (!mesh_) {
        out.positions.clear();
        out.normals.clear();
        out.uvs.clear();
        out.colors.clear();
        out.indices.clear();
        return;
    }
    const Mesh& src = *mesh_;
    const size_t n = src.positions.size();
    out.name = src.name;
    out.uvs = src.uvs;
    out.colors = src.colors;
    out.indices = src.indices;
    out.positions = src.positions;
    const bool hasNormals = src.normals.size() == n;
    if (hasNormals) out.normals = src.normals;

    for (size_t s = 0; s < src.blendShapes.size() && s < weights_.size(); ++s) {
        // A weight of 50 adds half of each delta. Shapes add up, and nothing clamps a weight above
        // 100 or below 0.
        const float w = weights_[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = src.blendShapes[s];
        if (shape.deltaPositions.size() == n)
            for (size_t i = 0; i < n; ++i) out.positions[i] += shape.deltaPositions[i] * w;
        if (hasNormals && shape.deltaNormals.size() == n)
            for (size_t i = 0; i < n; ++i) out.normals[i] += shape.deltaNormals[i] * w;
    }

    const bool skinned = !bones_.empty() && src.boneIndices.size() == n && src.boneWeights.size() == n;
    if (skinned) {
        const mat4 toLocal = transform().worldToLocalMatrix();
        std::vector<mat4> m(bones_.size());
        std::vector<bool> valid(bones_.size(), false);
        for (size_t b = 0; b < bones_.size(); ++b) {
            if (!boneLife_[b]) continue;
            const mat4 bind = b < src.bindPoses.size() ? src.bindPoses[b] : mat4(1.0f);
            // Read from right to left: the bind pose takes mesh space to bone space, then comes
            // world space, then this renderer's space.
            m[b] = toLocal * bones_[b]->localToWorldMatrix() * bind;
            valid[b] = true;
        }
        for (size_t i = 0; i < n; ++i) {
            const glm::ivec4 bi = src.boneIndices[i];
            const vec4 bw = src.boneWeights[i];
            vec3 p(0.0f), nn(0.0f);
            float total = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const int b = bi[k];
                const float w = bw[k];
                if (w <= 0.0f || b < 0 || b >= static_cast<int>(m.size()) || !valid[b]) continue;
                p += w * vec3(m[b] * vec4(out.positions[i], 1.0f));
                if (hasNormals) nn += w * (mat3(m[b]) * out.normals[i]);
                total += w;
            }
            if (total <= 0.0f) continue;  // no live bone: the vertex keeps its rest place
            // Dividing by the weight actually used makes up for dropped bones: with weights 0.6
            // and 0.4 and the second bone destroyed, p and total both carry a factor of 0.6, so
            // the vertex follows the first bone fully. The normal needs no division, as it is
            // normalised below.
            out.positions[i] = p / total;
            if (hasNormals) out.normals[i] = nn;
        }
    }
    if (hasNormals)
        for (vec3& nrm : out.normals) {
            // Opposing influences can cancel a normal out; the up vector then avoids a division by
            // zero.
            const float len = glm::length(nrm);
            nrm = len > 1e-12f ? nrm / len : vec3(0, 1, 0);
        }
    else
        out.RecalculateNormals();
    out.version = nextVersion;
}

void SkinnedMeshRenderer::EnsurePosed() const {
    const uint64_t sig = PoseSignature();
    if (posed_ && sig == posedSignature_) return;
    if (!posed_) posed_ = std::make_shared<Mesh>();
    BakeMesh(*posed_);
    posedBounds_ = posed_->ComputeBounds();
    posedSignature_ = sig;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh_) return Bounds(transform().position(), vec3(0.0f));
    EnsurePosed();
    return TransformBounds(posedBounds_, transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::CollectDraws(const DrawContext&, std::vector<DrawItem>& out) {
    if (!mesh_) return;
    EnsurePosed();
    AddMeshDraws(posed_, transform().localToWorldMatrix(), GeometryMode::Mesh, out);
}

}  // namespace engine::render
