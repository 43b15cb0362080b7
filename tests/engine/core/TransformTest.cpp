/*
 * Checks positions, rotations and the parent tree of transforms. World values are derived through
 * the parents, so most tests build a small hierarchy, set one side (world or local) and read the
 * other. Float results are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/harness/TestEngine.h"

using namespace engine;

namespace {

// Checks each component separately, so a failure shows which axis is off.
void ExpectVec(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldPoseThroughParents) {
    tw::test::TestEngine t;
    auto* p = t.Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale(vec3(2));
    auto* c = t.Create("c", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z (forward) into +X in a left-handed frame.
    ExpectVec(c->transform().position(), {12, 0, 0});
    ExpectVec(c->transform().forward(), {1, 0, 0});
    c->transform().SetPosition({10, 4, 0});
    // The world offset (0, 4, 0) lies on the yaw axis, so the rotation leaves it alone, and
    // dividing by the scale 2 gives 2.
    ExpectVec(c->transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, SetParentKeepsWorldPoseWhenAsked) {
    tw::test::TestEngine t;
    auto* p = t.Create("p");
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetEulerAngles({0, 45, 0});
    auto* c = t.Create("c");
    c->transform().SetPosition({5, 5, 5});
    c->transform().SetParent(&p->transform(), true);
    ExpectVec(c->transform().position(), {5, 5, 5});
    // False lets the world pose change; only the link between the two is checked from here on.
    c->transform().SetParent(nullptr, false);
    EXPECT_EQ(c->transform().parent(), nullptr);
    EXPECT_EQ(p->transform().childCount(), 0u);
}

TEST(TransformTest, EulerRoundTripTable) {
    const vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 180, 0}, {45, 0, 0}, {350, 10, 5}, {0, 270, 90}};
    for (const vec3& e : cases) {
        const quat q = EulerToQuat(e);
        const quat back = EulerToQuat(QuatToEuler(q));
        // Compares rotations and not angles, since different angle triples can mean the same one.
        // The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(QuatToEuler(EulerToQuat({0, 180, 0})), {0, 180, 0});
}

TEST(TransformTest, SiblingOrderAndFind) {
    tw::test::TestEngine t;
    auto* root = t.Create("root");
    auto* a = t.Create("a", &root->transform());
    auto* b = t.Create("b", &root->transform());
    t.Create("deep", &b->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // Moving b to the front pushes a from index 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    ASSERT_NE(root->transform().Find("b/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("root/b/deep"), &root->transform().Find("b/deep")->gameObject());
}

TEST(TransformTest, ParentingIntoOwnChildIsRefused) {
    tw::test::TestEngine t;
    auto* a = t.Create("a");
    auto* b = t.Create("b", &a->transform());
    a->transform().SetParent(&b->transform());
    // Accepting the parent would close a cycle, so the call leaves both links as they were.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

}  // namespace
