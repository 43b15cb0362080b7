/*
 * Runs a camera effects component on a simulated clock and checks which particle objects are
 * active and how the field of view and pitch move. The fixture builds the camera object inactive,
 * fills in the effect lists and end values, and only then activates it. Each test calls an effect
 * method or starts a zoom routine and reads the state back, mostly after advancing time with
 * Seconds or Frames. Effect objects begin inactive, so an active one was switched on by the
 * component.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/NotImplementedException.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using R = ToyAccuracyReactionType;

class CameraEffectsHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = t.Create("Camera");
        go->SetActive(false);
        camera = go->AddComponent<engine::render::Camera>();
        // Set before activation, because startZoomScale is later expected to hold this 60 as the
        // zoom to return to.
        camera->SetFieldOfView(60.0f);
        go->transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        effects = go->AddComponent<CameraEffectsHolder>();
        auto effect = [&](const char* name) {
            engine::GameObject* e = t.Create(name);
            e->SetActive(false);
            return engine::Ref<engine::GameObject>(e);
        };
        effects->particlesGood = {effect("Good0"), effect("Good1"), effect("Good2")};
        effects->particlesNeutral = {effect("Neutral0")};
        effects->particlesBad = {effect("Bad0"), effect("Bad1")};
        effects->sideParticles = effect("Side");
        effects->endCameraRotation = {30.0f, 0.0f, 0.0f};
        effects->endZoomScale = 40.0f;
        go->SetActive(true);
        // A fixed seed makes the random picks repeatable, so the counts in the random choice test
        // do not vary between runs.
        effects->SeedRandom(7);
    }
    static int ActiveIn(const std::vector<engine::Ref<engine::GameObject>>& list) {
        int n = 0;
        for (auto& g : list) n += g->activeSelf() ? 1 : 0;
        return n;
    }
    int ActiveAll() const {
        return ActiveIn(effects->particlesGood) + ActiveIn(effects->particlesNeutral) +
               ActiveIn(effects->particlesBad);
    }

    tw::test::TestEngine t;
    engine::render::Camera* camera = nullptr;
    CameraEffectsHolder* effects = nullptr;
};

TEST_F(CameraEffectsHolderTest, EachReactionShowsOneOfItsOwnEffectsForTwoSeconds) {
    struct Case {
        R reaction;
        const std::vector<engine::Ref<engine::GameObject>>* list;
    };
    const Case cases[] = {{R::Good, &effects->particlesGood},
                          {R::Neutral, &effects->particlesNeutral},
                          {R::Bad, &effects->particlesBad}};
    for (const Case& c : cases) {
        // A round lasts 1.9 + 0.15 = 2.05 s, just past the two seconds, so the next one starts
        // with nothing active.
        for (int round = 0; round < 6; ++round) {
            effects->ShowRandomEmotionParticle(c.reaction);
            EXPECT_EQ(ActiveIn(*c.list), 1) << ToyAccuracyReactionTypeName(c.reaction);
            EXPECT_EQ(ActiveAll(), 1) << "no effect of another reaction";
            t.Seconds(1.9);
            EXPECT_EQ(ActiveAll(), 1);
            t.Seconds(0.15);
            EXPECT_EQ(ActiveAll(), 0);
        }
    }
}

TEST_F(CameraEffectsHolderTest, RandomChoiceReachesEveryEffect) {
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        effects->ShowRandomEmotionParticle(R::Good);
        for (int k = 0; k < 3; ++k)
            if (effects->particlesGood[k]->activeSelf()) ++seen[k];
        // No time passes in this loop, so the last pick would stay active and be counted again in
        // the next pass.
        for (auto& g : effects->particlesGood) g->SetActive(false);
    }
    // Sixty picks over three effects average 20 apiece; more than 5 is a loose bound that still
    // catches an effect that is hardly ever chosen.
    for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 5) << k;
}

TEST_F(CameraEffectsHolderTest, UnknownReactionIsAnErrorAndAnEmptyListIsLogged) {
    for (R bad : {R::None, static_cast<R>(9)}) {
        try {
            effects->ShowRandomEmotionParticle(bad);
            FAIL() << "no error";
        } catch (const NotImplementedException& e) {
            EXPECT_EQ(std::string(e.what()), "reactionType=" + ToyAccuracyReactionTypeName(bad));
        }
    }
    // A known reaction with an empty list takes another path than an unknown one: a log message
    // and no exception.
    effects->particlesNeutral.clear();
    engine::LogCapture logs;
    effects->ShowRandomEmotionParticle(R::Neutral);
    EXPECT_TRUE(logs.Contains("No FX for reactionType Neutral"));
    EXPECT_EQ(ActiveAll(), 0);
}

TEST_F(CameraEffectsHolderTest, SideParticlesShowForTwoSeconds) {
    effects->ShowSideParticles();
    EXPECT_TRUE(effects->sideParticles->activeSelf());
    t.Seconds(2.05);
    EXPECT_FALSE(effects->sideParticles->activeSelf());
}

TEST_F(CameraEffectsHolderTest, ZoomInTurnsAndZoomsThenZoomOutReturnsFromWhereItWas) {
    EXPECT_FLOAT_EQ(effects->startZoomScale, 60.0f);
    effects->ZoomIn();
    t.Seconds(0.1);
    const float midFov = camera->fieldOfView();
    EXPECT_LT(midFov, 60.0f);
    EXPECT_GT(midFov, 40.0f);
    const float midPitch = camera->transform().localEulerAngles().x;
    // The limits sit half a degree inside the start pitch of 10 and the end pitch of 30, so the
    // turn must have begun but not finished.
    EXPECT_GT(midPitch, 10.5f);
    EXPECT_LT(midPitch, 29.5f);
    effects->ZoomOut();
    // One frame is enough to tell: a zoom-in still running would have narrowed the view below
    // midFov.
    t.Frames(1);
    EXPECT_GT(camera->fieldOfView(), midFov) << "back from where the zoom-in left it";
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 10.0f, 0.01f);

    effects->ZoomIn();
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 30.0f, 0.01f);
}

TEST_F(CameraEffectsHolderTest, StickeringZoomDoesNotTurn) {
    effects->StickeringZoomIn();
    t.Seconds(0.5);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
    // The zoom reaches the same 40 as ZoomIn, but the pitch keeps its 10 although
    // endCameraRotation asks for 30.
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 10.0f, 0.01f);
}

TEST_F(CameraEffectsHolderTest, ZoomMovesAtFourteenDegreesPerZoomTime) {
    effects->StartRoutine(effects->AnimateZoom(50.0f, 1.0f));
    t.Seconds(0.5);
    // About 14 degrees per second, never past the target.
    EXPECT_NEAR(camera->fieldOfView(), 60.0f - 14.0f * 0.5f, 14.0f * 0.05f);
    // After 1.5 s an unlimited zoom would be at 60 - 21 = 39, so reading exactly 50 shows that it
    // stops at the target.
    t.Seconds(1.0);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
}

TEST_F(CameraEffectsHolderTest, ZoomAtTheTargetEndsWithoutAFrame) {
    engine::RoutineHandle h = effects->StartRoutine(effects->AnimateZoom(60.0f, 0.3f));
    // No frame has run since StartRoutine, so the routine must have finished inside that call.
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
