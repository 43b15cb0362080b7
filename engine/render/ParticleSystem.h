// CPU particles: emitted over time and in bursts from a sphere, cone or box, moved by speed
// and gravity, coloured and sized over their lifetime, drawn as camera-facing soft sprites.
// Simulated in Update with the scaled frame time x simulationSpeed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine::render {

enum class ParticleShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct Particle {
    vec3 position{0.0f};  // in the simulation space
    vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white();
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool looping = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        // When set, each particle's colour is a random blend of startColor and startColor2.
        bool randomStartColor = false;
        Color startColor2 = Color::white();
        float gravityModifier = 0.0f;  // x 9.81 units/s^2 down
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Cone: emits along local +Z from a disc of `radius`, spreading up to `angle` degrees.
    // Sphere: from inside a ball of `radius`, outwards. Box: inside `boxSize`, along +Z.
    struct ShapeModule {
        bool enabled = true;
        ParticleShape shapeType = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;
        vec3 boxSize{1.0f};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        Curve size;  // multiplies startSize
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    // With useAutoRandomSeed off, every Play() starts the same random sequence from randomSeed.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    void Play();   // starts from the beginning, or resumes when paused
    void Stop();   // stops emitting; live particles run out their lifetime
    void Clear();  // removes every particle
    void Pause();  // freezes everything until Play()
    void Emit(int count);  // now, whatever the state (up to maxParticles)
    // Advances by `seconds` of simulation time (what Update does each frame).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Bounds bounds() const override;
    void CollectDraws(const DrawContext& ctx, std::vector<DrawItem>& out) override;

private:
    float Random01();
    void EmitOne();
    void FireBursts(float from, float to, bool includeEnd);
    void UpdateBounds();
    void BuildMesh();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0.0f;
    double emitDebt_ = 0.0;
    uint32_t rng_ = 1;
    Bounds localBounds_;
    MeshPtr mesh_;
    bool meshDirty_ = true;
};

}  // namespace engine::render
