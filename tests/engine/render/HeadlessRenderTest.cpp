// The render service with the null backend: nothing is drawn, but culling, counting and
// image sizes behave as with a GPU.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// Runs the render service without a GPU and checks its counters: draws, triangles, culled
// renderers and overlay batches. Each test builds cameras and boxes with the helpers, and Frame
// steps the engine once and returns the service's stats. Those stats describe the latest frame and
// come back by reference, so a later Frame changes what an earlier reference shows. The boxes
// share one mesh and one material, so different counts come from the scene and not from the
// assets.
class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    RenderService& Service() { return t->Service<RenderService>(); }
    Camera* MakeCamera() {
        auto* go = t.Create("cam");
        go->transform().SetPosition(vec3(0, 0, -10));
        return go->AddComponent<Camera>();
    }
    // The default layer is 0, and boxes may share a position: nothing is hidden by what stands in
    // front of it, so overlapping boxes still count one draw each.
    MeshRenderer* MakeBox(vec3 pos, int layer = 0) {
        auto* go = t.Create("box");
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    const RenderStats& Frame() {
        t.Frames(1);
        return Service().stats();
    }
    tw::test::TestEngine t;
    MeshPtr mesh = CreateBox();
    MaterialPtr material = Material::Create("Toon", Color::red());
};

TEST_F(HeadlessRenderTest, CountsDrawsWithoutAGpu) {
    EXPECT_TRUE(Service().headless());
    MakeCamera();
    MakeBox(vec3(0));
    MakeBox(vec3(1, 0, 0));
    const RenderStats& s = Frame();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.drawCalls, 2);
    // Both boxes use the fixture's mesh, so the total is twice its triangle count.
    EXPECT_EQ(s.triangles, 2 * static_cast<int>(mesh->triangleCount()));
    // Draws are counted although the null backend receives no texture or mesh data.
    EXPECT_EQ(s.texelsUploaded, 0u);
    EXPECT_EQ(s.meshUploads, 0);
}

TEST_F(HeadlessRenderTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera();
    MakeBox(vec3(0), 0);
    MakeBox(vec3(0), 5);
    MakeBox(vec3(0), 31);
    struct Case {
        unsigned mask;
        int draws;
    };
    // The boxes are on layers 0, 5 and 31, so the masks select all three, one, two and none. The
    // unsigned literals matter for bit 31, which does not fit a signed int. The counter starts
    // again each frame, or the later cases would add up.
    for (const Case c : {Case{~0u, 3}, Case{1u << 5, 1}, Case{(1u << 0) | (1u << 31), 2}, Case{0u, 0}}) {
        cam->SetCullingMask(c.mask);
        EXPECT_EQ(Frame().drawCalls, c.draws) << "mask " << c.mask;
    }
}

TEST_F(HeadlessRenderTest, OnlyWhatIsInsideTheViewIsDrawn) {
    MakeCamera();
    MakeBox(vec3(0));
    MakeBox(vec3(0, 0, -20));  // behind the camera
    MakeBox(vec3(100, 0, 0));  // far to the side
    MakeBox(vec3(0, 0, 2000));  // past the far plane
    const RenderStats& s = Frame();
    EXPECT_EQ(s.drawCalls, 1);
    // The three boxes outside the view are counted as culled, so drawn and culled together make up
    // the four renderers.
    EXPECT_EQ(s.culledRenderers, 3);
}

TEST_F(HeadlessRenderTest, DisabledInactiveAndDestroyedRenderersAreSkipped) {
    MakeCamera();
    MeshRenderer* a = MakeBox(vec3(0));
    MeshRenderer* b = MakeBox(vec3(0));
    MeshRenderer* c = MakeBox(vec3(0));
    MakeBox(vec3(0));
    // Three separate ways to stop drawing: the component, its object's active state and
    // destruction. Only the fourth box is left.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    Destroy(&c->gameObject());
    EXPECT_EQ(Frame().drawCalls, 1);
    a->SetEnabled(true);
    // Enabling a again adds one draw; b is still inactive and c is gone.
    EXPECT_EQ(Frame().drawCalls, 2);
}

TEST_F(HeadlessRenderTest, EachCameraAndMaterialSlotAndOutlineIsADraw) {
    MakeCamera();
    Camera* second = MakeCamera();
    second->SetDepth(1);
    MeshRenderer* r = MakeBox(vec3(0));
    r->SetSharedMaterials({material, material});
    // Two cameras times two material slots is 4.
    EXPECT_EQ(Frame().drawCalls, 4);
    // material() gives the first slot its own copy, so the second slot keeps the shared material
    // without an outline. Each camera then draws 2 slots + 1 hull, and 2 * 3 = 6.
    r->material()->SetFloat("_Outline", 8.0f);  // the first slot draws its hull too
    EXPECT_EQ(Frame().drawCalls, 6);
}

TEST_F(HeadlessRenderTest, OverlayProvidersRunInSortOrderAndCountTheirBatches) {
    std::vector<int> order;
    const vec2 p[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Builds a provider that records its tag and adds the wanted number of batches. Tag and count
    // are captured by value because they end with this call; the rest belongs to the test and is
    // captured by reference.
    auto quads = [&](int tag, int batches) {
        return [&order, tag, batches, &p, &uv](DrawList2D& list, ivec2 size) {
            EXPECT_EQ(size, ivec2(540, 960));
            // Each provider starts with an empty list and does not see the commands of the one
            // before.
            EXPECT_TRUE(list.commands.empty());
            order.push_back(tag);
            for (int i = 0; i < batches; ++i) {
                // Switching between no texture and a new one changes the state before every quad
                // after the first, so quads cannot be merged and batches equals draws.
                list.SetState(i % 2 ? std::make_shared<Texture2D>(1, 1) : nullptr);
                list.AddQuad(p, uv, Color32(255, 255, 255, 255));
            }
        };
    };
    Service().AddOverlayProvider(10, quads(2, 1));
    const int id = Service().AddOverlayProvider(-5, quads(1, 2));
    Service().AddOverlayProvider(10, quads(3, 3));
    const RenderStats& s = Frame();
    // -5 comes first, and the two providers at 10 keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.drawCalls2D, 6);
    // 1 + 2 + 3 batches; overlay draws are part of the general count, and with no camera they are
    // all of it.
    EXPECT_EQ(s.drawCalls, 6);
    Service().RemoveOverlayProvider(id);
    order.clear();
    // Without the provider of two batches, 1 + 3 remain.
    EXPECT_EQ(Frame().drawCalls2D, 4);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(HeadlessRenderTest, ImagesHaveTheAskedSizeAndAreBlank) {
    Camera* cam = MakeCamera();
    cam->SetBackgroundColor(Color(0, 0, 1, 1));
    MakeBox(vec3(0));
    const Image photo = Service().RenderToImage(*cam, 320, 200);
    EXPECT_EQ(photo.width, 320);
    EXPECT_EQ(photo.height, 200);
    ASSERT_EQ(photo.rgba.size(), 320u * 200u * 4u);
    // The centre shows the camera's background even though a box stands there, since nothing is
    // rasterised.
    EXPECT_EQ(photo.GetPixel(160, 100), Color32(0, 0, 255, 255));

    // Sizes below 1 are raised to 1 on each axis, so a caller still gets a usable image.
    const Image odd = Service().RenderToImage(*cam, 0, -3);
    EXPECT_EQ(odd.width, 1);
    EXPECT_EQ(odd.height, 1);

    Screen::SetSize(300, 500);
    t.Frames(1);
    const Image shot = Service().Screenshot();
    EXPECT_EQ(shot.width, 300);
    EXPECT_EQ(shot.height, 500);
    // The screen size is static and would outlive this test.
    Screen::SetSize(540, 960);
}

}  // namespace
