// Offscreen GL: known scenes drawn by the real backend, checked by pixel colours.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// Draws small known scenes through the real GL backend into a 200x300 offscreen context, then
// checks pixels and upload counters. One host is shared by the whole suite, while each test gets
// its own engine, attached in SetUp and detached in TearDown. A test builds objects with the Make
// helpers, then calls Frame for the screen or RenderToImage for a single camera. Image rows count
// from the top, but screen points, overlay pixels and texture rows count from the bottom, so many
// checks flip y. Colour checks on lit surfaces use wide limits instead of exact values.
struct Rgb {
    int r, g, b;
};

// Mean colour of a square of pixels around (x, y), y from the top.
Rgb Mean(const Image& img, int x, int y, int half = 3) {
    // With the default half of 3 the loop covers 7x7, so n ends at 49; a half of 0 reads a single
    // pixel. n is at least 1 for a half that is not negative, which keeps the division below
    // valid.
    long r = 0, g = 0, b = 0, n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const Color32 c = img.GetPixel(x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Creating the context once per suite and the engine once per test keeps scenes separate without
// paying for a new context each time.
class GLRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = std::make_unique<platform::AppHost>();
        platform::HostConfig cfg;
        cfg.mode = platform::Mode::Offscreen;
        cfg.width = 200;
        cfg.height = 300;
        // A failed Init drops the host, and the null host_ is what SetUp and TearDown test later.
        // error_ keeps the reason for the skip message.
        if (!host_->Init(cfg, error_)) host_.reset();
    }
    static void TearDownTestSuite() { host_.reset(); }

    void SetUp() override {
        // The skip returns from SetUp before anything is attached. GoogleTest still runs TearDown
        // after a skipped SetUp, hence the null check there.
        if (!host_) GTEST_SKIP() << "no offscreen OpenGL context: " << error_;
        // Render settings are static and would carry fog from one test into the next, so they are
        // reset here and again in TearDown.
        RenderSettings::Reset();
        // The size must match the host's 200x300 surface, because the tests compute pixel
        // positions from it.
        Screen::SetSize(200, 300);
        host_->Attach(t.engine());
        // A headless service would draw nothing and make the colour checks meaningless; a fatal
        // failure here keeps the test body from running.
        ASSERT_FALSE(Service().headless());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the host lets go of the
        // engine while t still exists.
        if (host_) host_->Detach();
        RenderSettings::Reset();
    }

    RenderService& Service() { return t->Service<RenderService>(); }

    // The camera sits 5 units in front of the origin and looks along +Z, so an object at the
    // origin lands in the centre of the image, at (100, 150).
    Camera* MakeCamera(const Color& bg = Color(0, 0, 1, 1)) {
        auto* go = t.Create("Camera");
        go->transform().SetPosition(vec3(0, 0, -5));
        auto* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor(bg);
        cam->SetFieldOfView(40.0f);
        return cam;
    }
    // Light travelling along +X (from the left of the screen to the right).
    void MakeLight() {
        auto* go = t.Create("Light");
        go->transform().SetRotation(LookRotation(vec3(1, 0, 0)));
        go->AddComponent<Light>()->SetIntensity(1.0f);
    }
    // With a yaw of 45 degrees a vertical edge points at the camera and two faces show, one left
    // and one right of the centre. Light along +X then reaches the left face and leaves the right
    // one turned away.
    MeshRenderer* MakeBox(const Color& color, float yawDegrees = 45.0f) {
        auto* go = t.Create("Box");
        go->transform().SetLocalEulerAngles(vec3(0, yawDegrees, 0));
        go->AddComponent<MeshFilter>()->SetSharedMesh(CreateBox(vec3(1.6f)));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Material::Create("Toon", color));
        return r;
    }
    // Stepping one frame makes the enabled cameras draw; the screenshot then reads that result, so
    // scene changes must come before this call.
    Image Frame() {
        t.Frames(1);
        return Service().Screenshot();
    }

    tw::test::TestEngine t;
    // Static, because the host outlives the fixture object that GoogleTest creates for each test.
    static inline std::unique_ptr<platform::AppHost> host_;
    static inline std::string error_;
};

TEST_F(GLRenderTest, RedBoxLitOnBlueClear) {
    MakeCamera();
    MakeLight();
    MakeBox(Color::red());
    const Image img = Frame();
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 300);

    // The box does not reach this corner, so the mean is the pure clear colour.
    const Rgb corner = Mean(img, 5, 5);
    EXPECT_LT(corner.r, 10);
    EXPECT_LT(corner.g, 10);
    EXPECT_GT(corner.b, 245);

    // The face turned to the light is in the bright band, the other in shade; both red.
    const Rgb lit = Mean(img, 80, 150), shade = Mean(img, 120, 150);
    for (const Rgb& c : {lit, shade}) {
        EXPECT_GT(c.r, 80);
        EXPECT_LT(c.g, 60);
        EXPECT_LT(c.b, 60);
    }
    // The gap of 60 proves two separate shading bands; the limits above would also pass for a box
    // in one flat red.
    EXPECT_GT(lit.r, shade.r + 60);
}

TEST_F(GLRenderTest, LinearFogTakesTheSceneColourWithDistance) {
    MakeCamera();
    MakeLight();
    MakeBox(Color::red());
    RenderSettings::SetFogColor(Color(0, 1, 0, 1));
    RenderSettings::SetFogStartDistance(0.0f);
    RenderSettings::SetFogEndDistance(2.0f);  // the box is about 4 units away: all fog
    RenderSettings::SetFog(false);
    // The fog distances are already set while fog is off, so this frame also proves that they have
    // no effect until the switch is on.
    const Rgb off = Mean(Frame(), 80, 150);
    RenderSettings::SetFog(true);
    const Image fogged = Frame();
    const Rgb on = Mean(fogged, 80, 150);
    EXPECT_GT(off.r, 150);
    EXPECT_LT(off.g, 60);
    EXPECT_LT(on.r, 10);
    EXPECT_GT(on.g, 245);
    // The clear colour is not fogged.
    EXPECT_GT(Mean(fogged, 5, 5).b, 245);

    // Half way between start and end: half fog.
    RenderSettings::SetFogStartDistance(0.0f);
    // At about 4 units the fog share is (4 - 0) / (8 - 0) = 0.5, so red and green must both be
    // clearly present. With the earlier end of 2 the same sum gives 2, which is limited to full
    // fog.
    RenderSettings::SetFogEndDistance(8.0f);
    const Rgb half = Mean(Frame(), 80, 150);
    EXPECT_GT(half.r, 60);
    EXPECT_GT(half.g, 60);
}

TEST_F(GLRenderTest, DirtyRectUploadTouchesOnlyTheRectangle) {
    // An orthographic camera that maps a 2x2 quad exactly onto a 64x64 photo: one texel per pixel.
    Camera* cam = MakeCamera(Color::black());
    cam->SetOrthographic(true);
    // An orthographic size of 1 is half the view height, so a square image shows 2x2 units, just
    // what the quad covers.
    cam->SetOrthographicSize(1.0f);
    auto tex = std::make_shared<Texture2D>(64, 64, Color32(255, 255, 255, 255));
    // Point filtering returns unmixed texel colours, which the exact comparisons at the
    // rectangle's edges depend on.
    tex->filter = FilterMode::Point;
    auto* go = t.Create("quad");
    go->AddComponent<MeshFilter>()->SetSharedMesh(CreateQuad(vec2(2.0f)));
    auto mat = Material::Create("Unlit");
    mat->SetMainTexture(tex);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);

    // The reference stays live and the counters are running totals, so each step saves a starting
    // value and compares the difference.
    const BackendStats& stats = Service().backend().stats();
    uint64_t before = stats.texelsUploaded;
    Image img = Service().RenderToImage(*cam, 64, 64);
    EXPECT_EQ(stats.texelsUploaded - before, 64u * 64u) << "first use: the whole texture";
    // This is texel (12, 13), inside the rectangle painted below. Finding it white first shows
    // that the later red comes from the partial upload.
    EXPECT_EQ(img.GetPixel(12, 63 - 13), Color32(255, 255, 255, 255));

    for (int y = 12; y < 15; ++y)
        for (int x = 10; x < 15; ++x) tex->data()[y * 64 + x] = Color32(255, 0, 0, 255);
    // The rectangle is x, y, width, height: columns 10 to 14 and rows 12 to 14, the same texels
    // the loop wrote. A smaller one would leave some of the new colours out of the upload.
    tex->MarkDirty({10, 12, 5, 3});
    before = stats.texelsUploaded;
    img = Service().RenderToImage(*cam, 64, 64);
    EXPECT_EQ(stats.texelsUploaded - before, 15u) << "only the dirty 5x3 texels";
    // Drawing consumes the dirty rectangle, which is why the third render uploads nothing.
    EXPECT_TRUE(tex->dirtyRect().empty());
    // Texel (x, y) counts from the bottom; image rows from the top.
    EXPECT_EQ(img.GetPixel(10, 63 - 12), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(14, 63 - 14), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(15, 63 - 12), Color32(255, 255, 255, 255));
    EXPECT_EQ(img.GetPixel(10, 63 - 15), Color32(255, 255, 255, 255));
    EXPECT_EQ(img.GetPixel(9, 63 - 11), Color32(255, 255, 255, 255));

    before = stats.texelsUploaded;
    Service().RenderToImage(*cam, 64, 64);
    EXPECT_EQ(stats.texelsUploaded, before) << "clean textures are not uploaded again";
    tex->Resize(32, 32, Color32(0, 255, 0, 255));
    Service().RenderToImage(*cam, 64, 64);
    // The saved count is still valid because the render in between added nothing. A resize
    // replaces the storage, so all 1024 texels go up.
    EXPECT_EQ(stats.texelsUploaded - before, 32u * 32u);
}

TEST_F(GLRenderTest, MeshesUploadWhenTheirVersionChanges) {
    Camera* cam = MakeCamera(Color::black());
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1.0f);
    MeshPtr quad = CreateQuad(vec2(1.0f));  // the middle half of the view
    auto* go = t.Create("quad");
    go->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit", Color::green()));
    const BackendStats& stats = Service().backend().stats();
    uint64_t before = stats.meshUploads;
    // The view is 2 units across 40 pixels, so the 1-unit quad covers columns 10 to 29: column 5
    // is background and column 20 is quad.
    Image img = Service().RenderToImage(*cam, 40, 40);
    EXPECT_EQ(stats.meshUploads - before, 1u);
    EXPECT_EQ(img.GetPixel(5, 20), Color32(0, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(20, 20), Color32(0, 255, 0, 255));

    before = stats.meshUploads;
    Service().RenderToImage(*cam, 40, 40);
    EXPECT_EQ(stats.meshUploads, before);
    for (vec3& p : quad->positions) p *= 2.0f;  // now it fills the view
    // The positions are edited in place, and MarkChanged is what announces the edit. The count
    // then rises by one and column 5 turns green.
    quad->MarkChanged();
    img = Service().RenderToImage(*cam, 40, 40);
    EXPECT_EQ(stats.meshUploads - before, 1u);
    EXPECT_EQ(img.GetPixel(5, 20), Color32(0, 255, 0, 255));
}

TEST_F(GLRenderTest, CamerasDrawInDepthOrderIntoTheirViewportRects) {
    Camera* full = MakeCamera(Color(0, 0, 1, 1));
    Camera* corner = MakeCamera(Color(1, 0, 0, 1));
    // The rectangle is in fractions of the screen from the bottom left. It covers columns 100 to
    // 199 and, with rows counted from the top, image rows 0 to 149, so (150, 75) is its centre.
    corner->SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // top right quarter
    full->SetDepth(0);
    corner->SetDepth(1);
    Image img = Frame();
    EXPECT_EQ(img.GetPixel(150, 75), Color32(255, 0, 0, 255));
    EXPECT_EQ(img.GetPixel(50, 75), Color32(0, 0, 255, 255));
    EXPECT_EQ(img.GetPixel(150, 225), Color32(0, 0, 255, 255));
    corner->SetDepth(-1);  // drawn first, then covered
    img = Frame();
    EXPECT_EQ(img.GetPixel(150, 75), Color32(0, 0, 255, 255));
    // A camera that ends up fully covered is still drawn and counted.
    EXPECT_EQ(Service().stats().cameras, 2);

    // A camera that clears depth only keeps what is under it.
    corner->SetDepth(1);
    corner->SetClearFlags(CameraClearFlags::Depth);
    img = Frame();
    // The corner camera is on top again, yet its red background is not painted, so the blue of the
    // full camera shows through.
    EXPECT_EQ(img.GetPixel(150, 75), Color32(0, 0, 255, 255));
}

TEST_F(GLRenderTest, CullingMaskHidesOtherLayers) {
    Camera* cam = MakeCamera(Color::black());
    MakeLight();
    MeshRenderer* box = MakeBox(Color::red());
    box->gameObject().SetLayer(8);
    EXPECT_GT(Mean(Frame(), 100, 150).r, 80);
    // Layer n is bit n of the mask. Clearing bit 8 hides the box and leaves the other layers on,
    // so only the black background remains.
    cam->SetCullingMask(~(1u << 8));
    const Rgb hidden = Mean(Frame(), 100, 150);
    EXPECT_LT(hidden.r + hidden.g + hidden.b, 5);
}

TEST_F(GLRenderTest, WorldToScreenPointIsWhereThingsAreDrawn) {
    Camera* cam = MakeCamera(Color::black());
    // The camera is off every axis and the dot is off centre, so a mirrored axis or a missing flip
    // would put the projected point somewhere else.
    cam->transform().SetPosition(vec3(1, 2, -6));
    cam->transform().LookAt(vec3(0, 0, 0));
    const vec3 spot(1.3f, 0.4f, 0.5f);
    auto* go = t.Create("dot");
    go->transform().SetPosition(spot);
    go->AddComponent<MeshFilter>()->SetSharedMesh(CreateSphere(0.08f));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit", Color::yellow()));
    const Image img = Frame();
    const vec3 s = cam->WorldToScreenPoint(spot);
    // Screen y grows upwards while image rows grow downwards, so screen row 0 becomes image row
    // height - 1.
    const Color32 c = img.GetPixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 30);
    // And a ray through that screen point passes through the dot.
    const Ray ray = cam->ScreenPointToRay(s);
    // The dot product is the distance along a unit-length ray to the point nearest the dot; what
    // is left between the two points is the ray's miss distance.
    const vec3 closest = ray.GetPoint(glm::dot(spot - ray.origin, ray.direction));
    EXPECT_LT(glm::length(closest - spot), 0.02f);
}

TEST_F(GLRenderTest, TransparentQueueBlendsOverWhatIsBehind) {
    MakeCamera(Color(0, 0, 1, 1));
    auto* go = t.Create("glass");
    go->transform().SetPosition(vec3(0, 0, 0));
    go->AddComponent<MeshFilter>()->SetSharedMesh(CreateQuad(vec2(3.0f)));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(
        Material::Create("UnlitTransparent", Color(1, 0, 0, 0.5f)));
    const Rgb c = Mean(Frame(), 100, 150);
    // Alpha 0.5 gives red 0.5 * 255 and leaves blue 0.5 * 255, about 127.5 each. The tolerance of
    // 3 covers rounding.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_LT(c.g, 3);
    EXPECT_NEAR(c.b, 127, 3);
}

TEST_F(GLRenderTest, OverlaysDrawOverTheSceneInPixelsFromTheBottomLeft) {
    MakeCamera(Color(0, 0, 1, 1));
    const vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A white square over the bottom-left corner, and above it (higher sort order) a red one
    // clipped to a 10-pixel strip.
    Service().AddOverlayProvider(5, [&](DrawList2D& list, ivec2) {
        const vec2 p[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
        list.SetState(nullptr, true, IntRect{0, 0, 10, 300});
        list.AddQuad(p, uv, Color32(255, 0, 0, 255));
    });
    Service().AddOverlayProvider(0, [&](DrawList2D& list, ivec2 size) {
        EXPECT_EQ(size, ivec2(200, 300));
        const vec2 p[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
        list.AddQuad(p, uv, Color32(255, 255, 255, 128));
    });
    const Image img = Frame();
    // Image row 295 is 4 pixels above the bottom, inside both squares and inside the strip, so the
    // opaque red on top wins.
    EXPECT_EQ(img.GetPixel(5, 295), Color32(255, 0, 0, 255));
    // Column 30 is past the strip but inside the white square. An alpha of 128/255 over blue lifts
    // red to about 128 and leaves blue at 255.
    const Color32 half = img.GetPixel(30, 295);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 255, 2);
    // Row 200 is 99 pixels above the bottom, beyond the 50-pixel squares.
    EXPECT_EQ(img.GetPixel(30, 200), Color32(0, 0, 255, 255));
    EXPECT_EQ(Service().stats().drawCalls2D, 2);
}

TEST_F(GLRenderTest, PhotosHaveTheAskedSizeAndTheCamerasView) {
    Camera* cam = MakeCamera(Color(0, 0, 1, 1));
    MakeLight();
    MakeBox(Color::red());
    cam->SetEnabled(false);  // photo cameras need not draw every frame
    const Image wide = Service().RenderToImage(*cam, 120, 60);
    ASSERT_EQ(wide.width, 120);
    ASSERT_EQ(wide.height, 60);
    // A half of 1 averages only 3x3 pixels, which suits the small photo.
    EXPECT_GT(Mean(wide, 60, 30, 1).r, 80);
    EXPECT_GT(Mean(wide, 2, 2, 1).b, 245);
    EXPECT_EQ(cam->pixelWidth(), 200) << "the camera is back to the screen size";
    const Image screen = Frame();
    // With no enabled camera the screen comes out opaque black, not as a leftover of the photo.
    EXPECT_EQ(screen.GetPixel(100, 150), Color32(0, 0, 0, 255)) << "disabled: nothing on screen";
}

TEST_F(GLRenderTest, ParticlesAndLinesShowUp) {
    MakeCamera(Color::black());
    auto* ps = t.Create("ps")->AddComponent<ParticleSystem>();
    // Automatic play is off, so Emit(1) is the one source of particles. With no speed and no shape
    // the particle stays at the origin, in the centre of the image.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 1.0f;
    ps->shape.enabled = false;
    ps->main.startColor = Color(0, 1, 0, 1);
    ps->Emit(1);
    auto* line = t.Create("line")->AddComponent<LineRenderer>();
    // The line runs at y = 1, clear of the dot, whose size of 1 reaches only 0.5 up from the
    // origin.
    line->SetPositions({vec3(-3, 1, 0), vec3(3, 1, 0)});
    line->SetWidth(0.3f);
    line->SetColor(Color(1, 0, 0, 1));
    const Image img = Frame();
    const Rgb dot = Mean(img, 100, 150, 1);
    EXPECT_GT(dot.g, 200) << "a soft round sprite, solid in the middle";
    EXPECT_LT(Mean(img, 100 + 24, 150 + 24, 0).g, 20) << "and clear in its corners";
    const vec3 s = Camera::main()->WorldToScreenPoint(vec3(0, 1, 0));
    EXPECT_GT(img.GetPixel(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y)).r, 200);
    // One draw for the particles and one for the line.
    EXPECT_EQ(Service().stats().drawCalls, 2);
}

TEST_F(GLRenderTest, BrokenMeshesAreSkippedNotFatal) {
    MakeCamera(Color::black());
    auto bad = std::make_shared<Mesh>();
    bad->name = "broken";
    bad->positions = {vec3(0), vec3(1, 0, 0), vec3(0, 1, 0)};
    // Index 7 points past the three vertices, so drawing this mesh would read outside its vertex
    // data.
    bad->indices = {0, 1, 7};
    auto* go = t.Create("bad");
    go->AddComponent<MeshFilter>()->SetSharedMesh(bad);
    go->AddComponent<MeshRenderer>();
    // The capture has to exist before the frame, because the message is logged while drawing.
    LogCapture log;
    const Image img = Frame();
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_EQ(img.GetPixel(100, 150), Color32(0, 0, 0, 255));
}

TEST_F(GLRenderTest, CameraWithATargetTextureDrawsThereNotOnScreen) {
    MakeCamera(Color(0, 0, 1, 1));
    Camera* offscreen = MakeCamera(Color(1, 0, 0, 1));
    auto target = std::make_shared<RenderTexture>(64, 32);
    offscreen->SetTargetTexture(target);
    // The higher depth would put red over the whole screen if this camera ignored its target.
    offscreen->SetDepth(5);
    const Image screen = Frame();
    EXPECT_EQ(screen.GetPixel(100, 150), Color32(0, 0, 255, 255));
    const Image img = target->ReadPixels();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    EXPECT_EQ(img.GetPixel(32, 16), Color32(255, 0, 0, 255));
    // The aspect comes from the 64x32 target, 64 / 32 = 2, not from the 200x300 screen.
    EXPECT_EQ(offscreen->aspect(), 2.0f);
}

}  // namespace
