/*
 * Exercises five independent rendering and canvas helpers, each in its own test with its own
 * engine. A test sets up objects, changes a value, advances frames and reads the result, because
 * most effects appear only once a frame has run. The material lookup and the time scale are
 * reached through static calls, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BillboardCanvas.h"
#include "game/framework/CanvasEffectManager.h"
#include "game/framework/ConstantWorldRotationComponent.h"
#include "game/framework/FPSDisplay.h"
#include "game/framework/MaterialBlockLookup.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using tw::Utility::RenderUtils::MaterialBlockLookup;

namespace {

TEST(MaterialBlockLookupTest, ChangesWithinAFrameAreAppliedOnceWithTheLastValue) {
    tw::test::TestEngine t;
    // Starts from an empty queue, so the exact counts below depend on this test alone.
    MaterialBlockLookup::ClearForTests();
    MaterialBlockLookup::Init(t.engine());
    MaterialBlockLookup::Init(t.engine());  // once per engine
    auto* r = t.Create("R")->AddComponent<engine::render::MeshRenderer>();
    const int outline = engine::render::ShaderProperty::Outline;
    MaterialBlockLookup::SetFloat(*r, outline, 3.0f);
    MaterialBlockLookup::SetFloat(*r, outline, 7.0f);
    MaterialBlockLookup::SetColor(*r, engine::render::ShaderProperty::Color, engine::Color::red());
    EXPECT_FALSE(r->HasPropertyBlock()) << "nothing before the end of the frame";
    // Three changes were made to one renderer, so the queue counts renderers and not single
    // changes.
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 1u);
    t.Frames(1);
    ASSERT_TRUE(r->HasPropertyBlock());
    EXPECT_EQ(r->propertyBlock()->GetFloat(outline), 7.0f);
    EXPECT_EQ(r->propertyBlock()->GetColor(engine::render::ShaderProperty::Color).r, 1.0f);
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
    // Later changes build on the stored block; a reset drops the override but keeps it.
    MaterialBlockLookup::SetFloat(*r, outline, 1.0f);
    t.Frames(1);
    EXPECT_EQ(r->propertyBlock()->GetColor(engine::render::ShaderProperty::Color).r, 1.0f);
    MaterialBlockLookup::ResetBlock({r});
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_EQ(MaterialBlockLookup::FetchBlock(*r).GetFloat(outline), 1.0f);
    // A renderer destroyed with a change queued is skipped.
    engine::GameObject* gone = t.Create("Gone");
    auto* g = gone->AddComponent<engine::render::MeshRenderer>();
    MaterialBlockLookup::SetFloat(*g, outline, 2.0f);
    // The renderer goes away before the end of the frame, leaving a queued change without a
    // target; the queue must still empty.
    engine::DestroyImmediate(gone);
    t.Frames(1);
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
    MaterialBlockLookup::ClearForTests();
}

TEST(FPSDisplayTest, ReadOutCountsScaledTimeAndHoldsWhileTimeStops) {
    // Frames of 0.02 s give 1 / 0.02 = 50 frames per second at 20 ms each, which is the text
    // expected below.
    tw::test::TestEngine t(0.02);
    engine::GameObject* go = t.Create("FPS");
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* fps = go->AddComponent<FPSDisplay>();
    t.Seconds(0.6);
    EXPECT_NEAR(fps->CurrentFPS(), 50.0f, 0.5f);
    EXPECT_EQ(text->text(), "50.00 FPS (20.0 ms)");
    EXPECT_GT(fps->FPSAverage(), 0.0f);
    const std::string before = text->text();
    engine::Time::SetTimeScale(0.0f);
    // With the scale at zero no scaled time passes, so two seconds of frames must not refresh the
    // text.
    t.Seconds(2.0);
    EXPECT_EQ(text->text(), before);
    engine::Time::SetTimeScale(1.0f);
    fps->ResetMedianAndAverage();
    // No frame runs after the reset, so the median has to be cleared at once.
    EXPECT_EQ(fps->FPSMedian(), 0.0f);
}

TEST(ConstantWorldRotationTest, KeepsItsWorldRotationUnderATurningParent) {
    tw::test::TestEngine t;
    engine::GameObject* parent = t.Create("Parent");
    engine::GameObject* child = t.Create("Child", &parent->transform());
    // The parent is not turned yet, so local and world angles agree and 30 degrees is the world
    // yaw to keep.
    child->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    child->AddComponent<ConstantWorldRotationComponent>();
    parent->transform().SetLocalEulerAngles({0.0f, 90.0f, 45.0f});
    t.Frames(1);
    EXPECT_NEAR(child->transform().eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(child->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST(CanvasEffectManagerTest, BlackFadeRunsOnRealTimeAndBlocksTouchesMeanwhile) {
    tw::test::TestEngine t;
    engine::GameObject* go = t.Create("Fade");
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetColor(engine::Color(0, 0, 0, 0));
    image->raycastTarget = false;
    auto* fade = go->AddComponent<CanvasEffectManager>();
    fade->blackEffect = image;
    // A fade driven by game time would never move at scale zero, so the rising alpha below proves
    // that it uses real time.
    engine::Time::SetTimeScale(0.0f);
    fade->BlackEffectForSwitching();
    // Checked before a frame has run: touches are blocked from the call itself, not from the first
    // visible step.
    EXPECT_TRUE(image->raycastTarget);
    t.Frames(30);  // 0.6 s of real time while the game time stands still
    EXPECT_GT(image->alpha(), 0.9f);
    EXPECT_EQ(fade->alphaCannalEffect, image->alpha());
    EXPECT_TRUE(fade->inActive);
    // Another 0.6 s brings the total to 1.2 s, by which time the black has faded out again and
    // touches pass through.
    t.Frames(30);
    EXPECT_FALSE(fade->inActive);
    EXPECT_EQ(image->alpha(), 0.0f);
    EXPECT_FALSE(image->raycastTarget);
    engine::Time::SetTimeScale(1.0f);
}

TEST(BillboardCanvasTest, FrontFacesTheCamera) {
    tw::test::TestEngine t;
    engine::GameObject* cam = t.Create("Camera");
    // The board is given no camera reference, so the tag is what marks this camera as the main
    // one.
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::render::Camera>();
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    engine::GameObject* board = t.Create("Board");
    board->transform().SetPosition({3.0f, 0.0f, 0.0f});
    board->AddComponent<BillboardCanvas>();
    t.Frames(2);
    // A canvas is read from its back: its forward points away from the camera.
    const engine::vec3 away = glm::normalize(board->transform().position() - cam->transform().position());
    // The board stands 3 units to the side and 10 in front of the camera. Left facing along z it
    // would score at most 10 / sqrt(109), about 0.958, so it must really have turned.
    EXPECT_GT(glm::dot(board->transform().forward(), away), 0.999f);
}

}  // namespace
