// Camera conversions between world, viewport and screen, rays, matrices and main().
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks the camera's conversions in two ways: parameterised cases test properties that hold for
// any placement, such as round trips and rays through their screen points, and single tests
// compare with values worked out by hand. The last tests cover points behind the camera,
// degenerate settings and the choice of the main camera. The screen size is static state that the
// conversions depend on, so tests set it first and the fixtures put it back afterwards.
void ExpectNear(const vec3& a, const vec3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraCase {
    const char* name;
    bool ortho;
    int screenW, screenH;
    Rect rect;
    vec3 position;
    vec3 euler;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        const CameraCase& c = GetParam();
        Screen::SetSize(c.screenW, c.screenH);
        auto* go = t.Create("cam");
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        cam = go->AddComponent<Camera>();
        cam->SetOrthographic(c.ortho);
        cam->SetOrthographicSize(3.0f);
        cam->SetFieldOfView(55.0f);
        cam->SetRect(c.rect);
    }
    // The size would otherwise carry over into later tests in the same process.
    void TearDown() override { Screen::SetSize(540, 960); }
    tw::test::TestEngine t;
    Camera* cam = nullptr;
};

TEST_P(CameraConversions, WorldScreenAndViewportRoundTrip) {
    const Transform& tr = cam->transform();
    // Points in camera space, all in front of it but not all in view. At depth 2 a 55 degree view
    // is about 1.04 high to each side and, at 540x960, 0.59 wide, so x = 1.5 lies outside.
    // Conversions must not clip, and the round trip has to hold there too.
    for (vec3 local : {vec3(0, 0, 4), vec3(1.5f, -0.7f, 2), vec3(-2, 1.2f, 9), vec3(0.3f, 0.2f, 0.5f)}) {
        // Only rotation and position are applied, no scale, so the depth along the forward axis
        // stays local.z.
        const vec3 world = tr.position() + tr.rotation() * local;
        const vec3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f) << "screen z is the distance along the forward axis";
        ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f, "screen round trip");
        const vec3 vp = cam->WorldToViewportPoint(world);
        ExpectNear(cam->ViewportToWorldPoint(vp), world, 2e-3f, "viewport round trip");
        ExpectNear(cam->ViewportToScreenPoint(vp), screen, 2e-3f, "viewport to screen");
        // The tolerance is tighter because viewport coordinates run from 0 to 1 across the view,
        // while screen coordinates run to hundreds of pixels.
        ExpectNear(cam->ScreenToViewportPoint(screen), vp, 1e-4f, "screen to viewport");
    }
}

TEST_P(CameraConversions, ForwardAxisLandsInTheMiddleOfThePixelRect) {
    const Transform& tr = cam->transform();
    const vec3 ahead = tr.position() + tr.forward() * 7.0f;
    // The middle is that of the camera's own rectangle, not of the screen. For the 800x600 case
    // the rectangle starts at (200, 60) and measures 400x360, so the point must land at (400,
    // 240).
    const Rect r = cam->pixelRect();
    const vec3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, r.x + r.width * 0.5f, 1e-2f);
    EXPECT_NEAR(s.y, r.y + r.height * 0.5f, 1e-2f);
    EXPECT_NEAR(s.z, 7.0f, 1e-4f);
    // +X of the camera is to the right on screen, +Y up (left-handed, origin bottom-left).
    const vec3 right = cam->WorldToScreenPoint(ahead + tr.right());
    const vec3 up = cam->WorldToScreenPoint(ahead + tr.up());
    // A margin of a whole pixel, so rounding alone cannot satisfy the direction check.
    EXPECT_GT(right.x, s.x + 1.0f);
    EXPECT_GT(up.y, s.y + 1.0f);
}

TEST_P(CameraConversions, RaysThroughCentreAndCornersPassThroughTheirScreenPoints) {
    const Rect r = cam->pixelRect();
    const vec2 points[] = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, {r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()},
                           {r.xMax(), r.yMax()}};
    for (const vec2& p : points) {
        const Ray ray = cam->ScreenPointToRay(vec3(p, 0.0f));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray starts on the near plane at that screen point...
        const vec3 start = cam->WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(start.x, p.x, 1e-2f);
        EXPECT_NEAR(start.y, p.y, 1e-2f);
        EXPECT_NEAR(start.z, cam->nearClipPlane(), 1e-4f);
        // ...and stays on it further out.
        const vec3 far = cam->WorldToScreenPoint(ray.GetPoint(20.0f));
        EXPECT_NEAR(far.x, p.x, 2e-2f);
        EXPECT_NEAR(far.y, p.y, 2e-2f);
        // The point is 20 units along the ray, not 20 deep: a ray towards a corner of a
        // perspective view is slanted and gains less depth, so only a lower bound is checked.
        EXPECT_GT(far.z, 1.0f);
        if (GetParam().ortho) ExpectNear(ray.direction, cam->transform().forward(), 1e-5f, "ortho rays are parallel");
    }
    // Viewport coordinates are relative to the camera's rectangle, so (0.5, 0.5) is its middle in
    // every case, also where the rectangle covers part of the screen.
    const Ray centre = cam->ViewportPointToRay(vec3(0.5f, 0.5f, 0.0f));
    ExpectNear(centre.direction, cam->transform().forward(), 1e-5f, "centre ray looks forward");
}

// The cases combine both projections with full and partial rectangles, and turned with unturned
// cameras. The label becomes part of the test name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    All, CameraConversions,
    ::testing::Values(CameraCase{"PerspectivePortrait", false, 540, 960, {0, 0, 1, 1}, vec3(0), vec3(0)},
                      CameraCase{"PerspectiveTurned", false, 540, 960, {0, 0, 1, 1}, vec3(1, 2, -3), vec3(20, -35, 10)},
                      CameraCase{"PerspectiveViewport", false, 800, 600, {0.25f, 0.1f, 0.5f, 0.6f}, vec3(-2, 1, 0),
                                 vec3(-10, 60, 0)},
                      CameraCase{"OrthoPortrait", true, 540, 960, {0, 0, 1, 1}, vec3(0, 5, -5), vec3(45, 0, 0)},
                      CameraCase{"OrthoViewport", true, 1000, 400, {0.5f, 0.5f, 0.5f, 0.5f}, vec3(3, 0, 1),
                                 vec3(0, 90, 30)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(540, 960); }
    Camera* Make(const std::string& name = "cam") { return t.Create(name)->AddComponent<Camera>(); }
    tw::test::TestEngine t;
};

TEST_F(CameraTest, KnownPerspectiveProjection) {
    Screen::SetSize(200, 100);
    Camera* cam = Make();
    cam->SetFieldOfView(90.0f);  // tan(45) = 1: the view spans y in [-z, z], x in [-2z, 2z]
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->WorldToViewportPoint(vec3(2, 1, 1)), vec3(1, 1, 1), 1e-5f, "top right corner");
    // At depth 2 the view spans x from -4 to 4 and y from -2 to 2, so this is exactly the lower
    // left corner.
    ExpectNear(cam->WorldToViewportPoint(vec3(-4, -2, 2)), vec3(0, 0, 2), 1e-5f, "bottom left corner");
    ExpectNear(cam->WorldToScreenPoint(vec3(0, 0, 3)), vec3(100, 50, 3), 1e-4f, "centre");

    // Clip depth runs from -1 at the near plane to +1 at the far plane.
    const mat4 pv = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // These are clip coordinates; the depth only falls into the -1 to 1 range after the division
    // by w below.
    const vec4 n = pv * vec4(0, 0, cam->nearClipPlane(), 1), f = pv * vec4(0, 0, cam->farClipPlane(), 1);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, KnownOrthographicProjectionAndTargetTexture) {
    Camera* cam = Make();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(2.0f);
    // The texture's size replaces the screen's for this camera, which gives an aspect of 400 / 200
    // = 2.
    cam->SetTargetTexture(std::make_shared<RenderTexture>(400, 200));
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_EQ(cam->pixelHeight(), 200);
    // The orthographic size is half the height: 2 gives y from -2 to 2 and, with aspect 2, x from
    // -4 to 4. So (4, 2) is the top right pixel corner, at any depth.
    ExpectNear(cam->WorldToScreenPoint(vec3(4, 2, 5)), vec3(400, 200, 5), 1e-4f, "size 2, aspect 2");
    ExpectNear(cam->WorldToScreenPoint(vec3(-4, -2, 1)), vec3(0, 0, 1), 1e-4f, "bottom left");
}

TEST_F(CameraTest, PointsBehindOrAtTheCameraStayFinite) {
    Camera* cam = Make();
    // At depth 0 a perspective division would divide by zero. The points are the camera position
    // itself, one beside it and one behind it.
    for (vec3 p : {vec3(0, 0, 0), vec3(1, 1, 0), vec3(0, 0, -3)}) {
        const vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    }
    EXPECT_LT(cam->WorldToScreenPoint(vec3(0, 0, -3)).z, 0.0f);
    ExpectNear(cam->ScreenToWorldPoint(vec3(10, 10, 0)), vec3(0), 1e-6f, "z = 0 is the camera position");
}

TEST_F(CameraTest, DegenerateSettingsGiveDefinedResults) {
    Screen::SetSize(0, -5);  // raised to 1x1
    Camera* cam = Make();
    cam->SetFieldOfView(0.0f);
    // NaN compares false with any limit, so a simple range check would let it through and spoil
    // the whole matrix.
    cam->SetFieldOfView(std::nanf(""));
    cam->SetNearClipPlane(-1.0f);
    cam->SetFarClipPlane(-10.0f);
    cam->SetRect({0.8f, 0.8f, 0.5f, 0.5f});  // clamped to the target
    EXPECT_GT(cam->fieldOfView(), 0.0f);
    EXPECT_GT(cam->nearClipPlane(), 0.0f);
    // Starting at 0.8, a width of 0.5 would reach 1.3; cut off at 1 it leaves 0.2.
    EXPECT_NEAR(cam->rect().width, 0.2f, 1e-6f);
    const mat4 p = cam->projectionMatrix();
    // Equal near and far planes, or a field of view of zero, would put a division by zero into the
    // matrix.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    const Ray ray = cam->ScreenPointToRay(vec3(0.5f, 0.5f, 0));
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("first");
    Camera* second = Make("second");
    // Neither camera is tagged yet, so the one created first is chosen.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    // A disabled component and an inactive object both rule a camera out, and with both cameras
    // ruled out there is no main one.
    EXPECT_EQ(Camera::main(), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second);
    // Only the second camera counts, since the first one's object is still inactive.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
