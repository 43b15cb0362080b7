// Particle emission (rate, bursts, caps), lifetime, states, shapes and spaces.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::render;

namespace {

// Drives particle systems by hand and counts or inspects their particles. Make returns a system
// that does nothing until told to, with a fixed seed and a lifetime longer than the tests run. Run
// advances it in frame-sized steps, while tests of awake behaviour and speed step the whole engine
// instead. Play must come before Run if the rate or bursts are to emit, whereas Emit works without
// it.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem* Make() {
        auto* ps = t.Create("ps")->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        // With 100 s of life no particle dies during a short test, so the count equals the number
        // emitted.
        ps->main.startLifetime = 100.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 7;
        return ps;
    }
    // Steps of 0.02 s, as the engine's fixed test frame.
    static void Run(ParticleSystem* ps, float seconds) {
        // Rounding matters: a quotient such as 0.24 / 0.02 can fall just below 12 in float, and
        // truncation would then lose a step.
        const int steps = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < steps; ++i) ps->Simulate(0.02f);
    }
    tw::test::TestEngine t;
};

TEST_F(ParticleSystemTest, RateTimesTime) {
    struct Case {
        float rate, seconds;
        int expected;
    };
    // Rate times time, with parts of a particle held back: 7.5 * 2 = 15, but 3 * 0.2 = 0.6 has not
    // reached one whole particle and gives 0.
    for (const Case c : {Case{10, 1, 10}, Case{25, 2, 50}, Case{7.5f, 2, 15}, Case{100, 0.5f, 50}, Case{3, 0.2f, 0}}) {
        ParticleSystem* ps = Make();
        ps->emission.rateOverTime = c.rate;
        ps->Play();
        Run(ps, c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
    }
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
    ParticleSystem* ps = Make();
    ps->main.duration = 1.0f;
    // Each entry is a time within the cycle and a count, so a full cycle gives 8 particles.
    ps->emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    // The checks stop at 0.24, 0.74 and 1.24 s, clear of the burst times, so small float errors
    // cannot move a burst across a check.
    Run(ps, 0.24f);
    EXPECT_EQ(ps->particleCount(), 5);
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 8);
    Run(ps, 0.5f);  // into the second cycle
    EXPECT_EQ(ps->particleCount(), 13);
    // From 1.24 to 4.24 s the step crosses 1.5, 2.5 and 3.5 with 3 particles each and 2, 3 and 4
    // with 5 each: 9 + 15 = 24.
    ps->Simulate(3.0f);  // one long step still fires each cycle's bursts
    EXPECT_EQ(ps->particleCount(), 13 + 3 * 8);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem* ps = Make();
    ps->main.maxParticles = 20;
    ps->emission.rateOverTime = 1000.0f;
    // The burst alone would pass the cap of 20, and so would the rate; the surplus is dropped.
    ps->emission.bursts = {{0.0f, 50}};
    ps->Play();
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeAndAOneShotEnds) {
    ParticleSystem* ps = Make();
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {{0.0f, 4}};
    ps->Play();
    Run(ps, 0.48f);
    EXPECT_EQ(ps->particleCount(), 4);
    // Emission ended with the duration at 0.1 s, but the system counts as playing while particles
    // are alive.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // At 0.52 s the burst has passed its 0.5 s of life, and the system stops by itself.
    Run(ps, 0.04f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopPauseClearAndEmit) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 1.0f;
    // The speed is not zero, so an unchanged position after the pause proves that time stood
    // still.
    ps->main.startSpeed = 2.0f;
    ps->emission.rateOverTime = 10.0f;
    ps->Play();
    Run(ps, 0.5f);
    ASSERT_EQ(ps->particleCount(), 5);

    ps->Pause();
    const vec3 before = ps->particles()[0].position;
    Run(ps, 2.0f);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].position, before);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();  // resumes
    EXPECT_TRUE(ps->isPlaying());

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The oldest particle was about 0.4 s old at Stop, so after 0.2 s more none has reached 1 s.
    // Another 1.0 s outlives the youngest too.
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 5) << "stopping only ends emission";
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "Emit works while stopped";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnTheFirstFrameAndOnEachActivation) {
    // Made without the helper, because this test needs play on awake left at its default.
    auto* ps = t.Create("ps")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 6}};
    t.Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
    ps->gameObject().SetActive(false);
    // Deactivating the object removes its particles at once, so the count after the next
    // activation is 6 and not 12.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    t.Frames(1);
    EXPECT_EQ(ps->particleCount(), 6) << "a new activation plays again from the start";

    auto* idle = t.Create("idle")->AddComponent<ParticleSystem>();
    idle->main.playOnAwake = false;
    t.Frames(10);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(idle->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheFrameTime) {
    auto* ps = t.Create("ps")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 100.0f;
    ps->main.simulationSpeed = 2.0f;
    ps->emission.rateOverTime = 10.0f;
    t.Frames(50);  // 1 s of game time, 2 s of simulation
    // 10 per second over 2 s of simulation; at normal speed it would be 10.
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, FixedSeedRepeatsAutoSeedVaries) {
    // Each call builds a new system, so equal results come from the seed and not from shared
    // state.
    auto positions = [&](bool autoSeed, uint32_t seed) {
        ParticleSystem* ps = Make();
        ps->useAutoRandomSeed = autoSeed;
        ps->randomSeed = seed;
        ps->shape.shapeType = ParticleShape::Sphere;
        ps->emission.bursts = {{0.0f, 10}};
        ps->Play();
        // One step is enough, as the burst at time 0 fires in it.
        ps->Simulate(0.02f);
        std::vector<vec3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(false, 42), positions(false, 42));
    EXPECT_NE(positions(false, 42), positions(false, 43));
    EXPECT_NE(positions(true, 0), positions(true, 0));
}

TEST_F(ParticleSystemTest, ShapesBoundWhereParticlesStartAndGo) {
    struct Case {
        ParticleShape shape;
        const char* name;
    };
    for (const Case c : {Case{ParticleShape::Sphere, "sphere"}, Case{ParticleShape::Cone, "cone"},
                         Case{ParticleShape::Box, "box"}}) {
        ParticleSystem* ps = Make();
        ps->shape.shapeType = c.shape;
        ps->shape.radius = 2.0f;
        ps->shape.angle = 30.0f;
        ps->shape.boxSize = vec3(1, 2, 3);
        ps->main.startSpeed = 1.0f;
        // 200 random samples per shape make it likely that a wrong bound shows.
        ps->Emit(200);
        for (const Particle& p : ps->particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f) << c.name;
            switch (c.shape) {
                case ParticleShape::Sphere:
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    // The small negative limit allows for rounding and for a particle that starts
                    // almost at the centre.
                    EXPECT_GT(glm::dot(p.velocity, p.position), -1e-4f) << "outwards";
                    break;
                case ParticleShape::Cone:
                    // Cone particles start on a disc of the given radius at z = 0 and leave around
                    // +Z.
                    EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
                    EXPECT_LE(glm::length(vec2(p.position)), 2.0f + 1e-4f);
                    // The velocity has length 1, so its z is the cosine of the angle to the axis;
                    // at most 30 degrees means at least about 0.866.
                    EXPECT_GE(p.velocity.z, std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f) << "within the cone angle";
                    break;
                case ParticleShape::Box:
                    // The box is centred on the emitter, so each limit is half of the size (1, 2,
                    // 3).
                    EXPECT_LE(std::fabs(p.position.x), 0.5f + 1e-5f);
                    EXPECT_LE(std::fabs(p.position.y), 1.0f + 1e-5f);
                    EXPECT_LE(std::fabs(p.position.z), 1.5f + 1e-5f);
                    break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindLocalOnesFollow) {
    ParticleSystem* world = Make();
    ParticleSystem* local = Make();
    world->main.simulationSpace = SimulationSpace::World;
    for (ParticleSystem* ps : {world, local}) {
        ps->main.startSpeed = 0.0f;
        ps->shape.enabled = false;
        ps->Emit(1);
        // The move comes after the emission. With no speed and no shape both particles started at
        // the origin, so the bounds show whether they went along.
        ps->transform().SetPosition(vec3(10, 0, 0));
    }
    EXPECT_NEAR(world->bounds().center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local->bounds().center.x, 10.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityAndLifetimeModulesShapeWhatIsDrawn) {
    ParticleSystem* ps = Make();
    ps->main.simulationSpace = SimulationSpace::World;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 1.0f;
    ps->main.startSize = 2.0f;
    ps->main.gravityModifier = 0.5f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient(Color(1, 1, 1, 1), Color(1, 0, 0, 0));
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = Curve::Linear(1.0f, 0.0f);
    ps->Emit(1);
    Run(ps, 0.5f);
    // Gravity 9.81, scaled by 0.5 and applied for 0.5 s, gives about -2.45.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.5f * 0.5f, 1e-3f);

    std::vector<DrawItem> items;
    // The lifetime modules are read from the collected mesh, since their effect shows in what is
    // drawn.
    ps->CollectDraws({}, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].geometry, GeometryMode::Billboard);
    const Mesh& m = *items[0].mesh;
    // One particle is a quad: four vertices and two triangles.
    ASSERT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
    // At half the lifetime green and alpha are both half way from 1 to 0.
    EXPECT_NEAR(m.colors[0].g, 0.5f, 1e-3f);
    EXPECT_NEAR(m.colors[0].a, 0.5f, 1e-3f);
    // Corner offsets: half the size each way, the size halved at half the lifetime.
    EXPECT_NEAR(std::fabs(m.normals[0].x), 0.5f, 1e-3f);
}

TEST(CurveAndGradient, EvaluateBetweenAndPastTheKeys) {
    const Curve c({{1.0f, 3.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}});  // keys sorted on the way in
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 1.0f);
    // Sorted, the keys are (0, 1), (0.5, 0) and (1, 3). 0.25 is half way from 1 to 0, giving 0.5;
    // 0.75 is half way from 0 to 3, giving 1.5. Outside the keys the nearest end value holds.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 3.0f);
    // A curve without keys is 1, so as a multiplier it changes nothing.
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 1.0f);
    // NaN compares false with everything, so it needs a defined result: the first key's value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 1.0f);

    const Gradient g(Color(0, 0, 0, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // A default gradient is white, which leaves a colour it multiplies unchanged.
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::white());
}

}  // namespace
