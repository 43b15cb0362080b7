// CPU skinning: bones, blend shapes and the baked mesh.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// A strip of two vertices on bone 0 (at y = 0) and two on bone 1 (at y = 1), one triangle
// pair, and a blend shape that moves every vertex 2 along +Z.
MeshPtr Strip() {
    auto m = std::make_shared<Mesh>();
    m->name = "strip";
    m->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}};
    // Both triangles have a right-hand cross product along -Z, so the strip has one consistent
    // facing.
    m->indices = {0, 2, 1, 1, 2, 3};
    // Has to follow the positions and indices, which it needs to work out the normals.
    m->RecalculateNormals();
    // Each vertex has four bone slots, but the first carries the full weight; the zeros in the
    // others are padding with weight 0, not a pull towards bone 0.
    m->boneIndices = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    m->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    // Bones at rest: bone 0 at the origin, bone 1 at y = 1 (inverse bind poses).
    m->bindPoses = {mat4(1.0f), glm::translate(mat4(1.0f), vec3(0, -1, 0))};
    BlendShape push;
    push.name = "push";
    push.deltaPositions.assign(4, vec3(0, 0, 2));
    m->blendShapes.push_back(push);
    return m;
}

class SkinnedTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = t.Create("toy");
        // Placed away from the origin so that world and local results differ: a bake that leaked
        // world positions would be off by 5 in x.
        root->transform().SetPosition(vec3(5, 0, 0));
        bone0 = t.Create("bone0", &root->transform());
        bone1 = t.Create("bone1", &bone0->transform());
        // Matches the bind pose of bone 1, which makes this arrangement the rest pose.
        bone1->transform().SetLocalPosition(vec3(0, 1, 0));
        skin = root->AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(Strip());
        // The order must match boneIndices and bindPoses, since vertices refer to bones by
        // position in this list.
        skin->SetBones({&bone0->transform(), &bone1->transform()});
        skin->SetRootBone(&bone0->transform());
    }
    Mesh Baked() const {
        Mesh m;
        skin->BakeMesh(m);
        return m;
    }
    tw::test::TestEngine t;
    GameObject *root = nullptr, *bone0 = nullptr, *bone1 = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

void ExpectNear(const vec3& a, const vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// At rest each bone cancels its inverse bind pose: vertex 2 at y = 1 is taken to y = 0 and bone 1
// lifts it back. The result is a plain mesh, with no bone indices or blend shapes left to be
// applied twice.
TEST_F(SkinnedTest, RestPoseBakesToTheMeshInLocalSpace) {
    const Mesh m = Baked();
    ASSERT_EQ(m.vertexCount(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(m.positions[i], skin->sharedMesh()->positions[i]);
    EXPECT_TRUE(m.boneIndices.empty());
    EXPECT_TRUE(m.blendShapes.empty());
    EXPECT_EQ(m.indices, skin->sharedMesh()->indices);
}

TEST_F(SkinnedTest, BonesMoveTheirVertices) {
    bone1->transform().SetLocalEulerAngles(vec3(0, 0, 90));  // the top pair turns about bone 1
    bone1->transform().SetLocalPosition(vec3(0, 2, 0));
    const Mesh m = Baked();
    ExpectNear(m.positions[0], vec3(-0.5f, 0, 0));
    ExpectNear(m.positions[2], vec3(0, 1.5f, 0));  // (-0.5, 0) turned 90 degrees about Z, at y = 2
    // Vertex 3 starts at (0.5, 0) relative to bone 1, turns to (0, 0.5) and is lifted by 2.
    ExpectNear(m.positions[3], vec3(0, 2.5f, 0));
    EXPECT_NEAR(glm::length(m.normals[2]), 1.0f, 1e-4f);
    // Moving the whole toy leaves the local-space bake unchanged.
    const Mesh before = Baked();
    root->transform().SetPosition(vec3(-3, 7, 1));
    const Mesh after = Baked();
    for (size_t i = 0; i < 4; ++i) ExpectNear(after.positions[i], before.positions[i]);
}

TEST_F(SkinnedTest, BlendShapeWeightsArePercent) {
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
    skin->SetBlendShapeWeight(0, 50.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 50.0f);
    // Half of the shape's offset of 2 along Z.
    ExpectNear(Baked().positions[1], vec3(0.5f, 0, 1));
    skin->SetBlendShapeWeight(0, 100.0f);
    ExpectNear(Baked().positions[1], vec3(0.5f, 0, 2));
    skin->SetBlendShapeWeight(3, 100.0f);  // no such shape
    // NaN must be ignored, leaving the earlier 100 in place; the unknown index 3 likewise stores
    // nothing and reads back as 0.
    skin->SetBlendShapeWeight(0, std::nanf(""));
    EXPECT_EQ(skin->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(skin->GetBlendShapeWeight(3), 0.0f);
}

TEST_F(SkinnedTest, DrawnMeshAndBoundsFollowThePose) {
    std::vector<DrawItem> items;
    skin->CollectDraws({}, items);
    ASSERT_EQ(items.size(), 1u);
    const MeshPtr posed = *items[0].meshHandle;
    // Saved as a number because a later draw may update the same mesh object in place, and
    // comparing it with itself would prove nothing.
    const uint64_t v = posed->version;
    EXPECT_NEAR(skin->bounds().center.x, 5.0f, 1e-4f);

    items.clear();
    skin->CollectDraws({}, items);
    EXPECT_EQ(items[0].mesh->version, v) << "nothing moved: no re-skinning";

    bone1->transform().SetLocalPosition(vec3(0, 3, 0));
    items.clear();
    skin->CollectDraws({}, items);
    EXPECT_GT(items[0].mesh->version, v);
    // Bounds are in world space: bone 1 now stands at y = 3 and carries the top pair with it.
    EXPECT_NEAR(skin->bounds().max().y, 3.0f, 1e-4f);
}

TEST_F(SkinnedTest, DestroyedBoneLeavesItsVerticesAtRest) {
    bone1->transform().SetLocalPosition(vec3(0, 3, 0));
    DestroyImmediate(bone1);
    EXPECT_EQ(skin->bones()[1], nullptr);
    const Mesh m = Baked();
    // The vertex returns to its place in the source mesh. Keeping the last pose would give y = 3,
    // and applying the bind pose alone would give y = 0.
    ExpectNear(m.positions[2], vec3(-0.5f, 1, 0));
}

// The output mesh starts with stale data, which has to be cleared, and its version must rise so
// that a holder comparing versions notices the change.
TEST_F(SkinnedTest, NoMeshBakesEmpty) {
    skin->SetSharedMesh(nullptr);
    Mesh m;
    m.positions = {vec3(1)};
    const uint64_t v = m.version;
    skin->BakeMesh(m);
    EXPECT_TRUE(m.positions.empty());
    EXPECT_GT(m.version, v);
}

}  // namespace
