/*
 * Simulates particles on the CPU and draws them as billboards. Update feeds scaled frame time to
 * Simulate, which ages and moves the living particles, then fires bursts and the steady rate
 * through EmitOne. Changes to the particles mark the mesh dirty, and CollectDraws rebuilds it only
 * when it is needed. Playing, emitting and paused are separate flags: a system can stop emitting
 * while its last particles live on.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::render {

namespace {
const MaterialPtr& ParticleMaterial() {
    static const MaterialPtr m = [] {
        auto d = Material::Create("Particles", Color::white());
        d->name = "Particle";
        return d;
    }();
    return m;
}

uint32_t NextAutoSeed() {
    static uint32_t counter = 0;
    // The multiplier is odd, so different counter values give different seeds over the whole
    // 32-bit range.
    return 0x9E3779B9u * ++counter;
}

constexpr float kGravity = 9.81f;
}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: the same seed gives the same particles on every run.
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never reaches 1.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // Resuming keeps the clock, the emission debt and the random state; only a fresh start resets
    // them.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0;
    const uint32_t seed = useAutoRandomSeed ? NextAutoSeed() : randomSeed;
    // Zero is replaced because xorshift would stay at zero for good.
    rng_ = seed != 0 ? seed : 0x6D2B79F5u;
}

// Living particles are kept and go on ageing in Update; Clear removes them.
void ParticleSystem::Stop() {
    autoPlayPending_ = false;
    playing_ = false;
    emitting_ = false;
    paused_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    meshDirty_ = true;
    UpdateBounds();
}

void ParticleSystem::Pause() {
    autoPlayPending_ = false;
    // With nothing playing and nothing alive there is nothing to hold, so the flag stays off.
    if (playing_ || !particles_.empty()) paused_ = true;
}

// Works without Play, since Update also runs while particles are alive.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    UpdateBounds();
}

// Adds one particle, or none once the limit is reached. Callers refresh the bounds after a batch,
// which avoids a full scan per particle.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        const float radius = std::max(0.0f, shape.radius);
        switch (shape.shapeType) {
            case ParticleShape::Sphere: {
                // A uniform direction, then a distance that fills the ball evenly.
                const float z = Random01() * 2.0f - 1.0f;
                const float a = Random01() * 2.0f * Mathf::PI;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = vec3(r * std::cos(a), r * std::sin(a), z);
                // Volume grows with the cube of the radius, so the cube root evens it out: a draw
                // of 0.5 lands at about 0.79 of the radius.
                pos = dir * radius * std::cbrt(Random01());
                break;
            }
            case ParticleShape::Cone: {
                const float a = Random01() * 2.0f * Mathf::PI;
                // The square root spreads points evenly over the disc, whose area grows with the
                // square of the radius.
                const float f = std::sqrt(Random01());
                const vec2 radial(std::cos(a), std::sin(a));
                pos = vec3(radial * (f * radius), 0.0f);
                // The tilt grows from the axis to the rim: with angle 30, a particle halfway out
                // leaves at 15 degrees.
                const float spread = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * f;
                dir = vec3(radial * std::sin(spread), std::cos(spread));
                break;
            }
            case ParticleShape::Box: {
                const vec3 s = glm::abs(shape.boxSize);
                pos = vec3((Random01() - 0.5f) * s.x, (Random01() - 0.5f) * s.y, (Random01() - 0.5f) * s.z);
                break;
            }
        }
    }
    Particle p;
    // World particles take the transform once, at birth, and do not follow it later. Local ones
    // are placed by the model matrix when drawn.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        dir = transform().TransformDirection(dir);
    } else {
        p.position = pos;
    }
    p.velocity = dir * main.startSpeed;
    // The floor keeps age / lifetime finite.
    p.lifetime = std::max(1e-4f, main.startLifetime);
    p.size = std::max(0.0f, main.startSize);
    p.color = main.randomStartColor ? Color::Lerp(main.startColor, main.startColor2, Random01()) : main.startColor;
    particles_.push_back(p);
    meshDirty_ = true;
}

// The range is half open, so a burst on the border of two steps fires once: at 0.5 it is skipped
// by 0 to 0.5 and fired by 0.5 to 1. The end counts only when no later step would pick it up.
void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && (b.time < to || (includeEnd && b.time <= to)))
            for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is rejected too.
    if (paused_ || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    const float dt = seconds;
    if (!particles_.empty()) {
        vec3 g(0.0f, -kGravity * main.gravityModifier, 0.0f);
        // Local velocities need gravity in local axes, or a rotated object's particles would fall
        // sideways.
        if (main.simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
        size_t live = 0;
        for (size_t i = 0; i < particles_.size(); ++i) {
            Particle p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) continue;
            p.velocity += g * dt;
            p.position += p.velocity * dt;
            // Survivors are packed to the front in their old order, and the resize below drops the
            // rest. This runs before emission, so new particles start at age 0.
            particles_[live++] = p;
        }
        particles_.resize(live);
        meshDirty_ = true;
    }
    if (playing_ && emitting_) {
        const float duration = std::max(1e-3f, main.duration);
        float from = time_;
        float remaining = dt;
        // Walk the step through cycle ends so bursts fire once per cycle.
        while (remaining > 0.0f) {
            // With duration 1, time 0.8 and a step of 0.5, a looping system fires 0.8 to 1, then 0
            // to 0.3, and ends at 0.3.
            const float untilEnd = duration - from;
            if (remaining < untilEnd) {
                FireBursts(from, from + remaining, false);
                time_ = from + remaining;
                remaining = 0.0f;
            } else {
                FireBursts(from, duration, !main.looping);
                remaining -= untilEnd;
                if (!main.looping) {
                    time_ = duration;
                    emitting_ = false;
                    remaining = 0.0f;
                } else {
                    from = 0.0f;
                    time_ = 0.0f;
                }
            }
        }
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // Fractions carry over between steps: 2.5 due emits 2 and keeps 0.5, and another 2.5
            // then emits 3. The small tolerance catches sums that rounding leaves just under a
            // whole number.
            emitDebt_ += static_cast<double>(emission.rateOverTime) * dt;
            const int n = static_cast<int>(std::floor(emitDebt_ + 1e-6));
            emitDebt_ = std::max(0.0, emitDebt_ - n);
            for (int i = 0; i < n; ++i) EmitOne();
        }
    }
    // A system that does not loop counts as playing until its last particle dies, so Play has no
    // effect before then.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    UpdateBounds();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Starting waits for the first Update, so playOnAwake is read then and not on enabling.
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake) Play();
    }
    if (playing_ || !particles_.empty()) Simulate(Time::deltaTime() * std::max(0.0f, main.simulationSpeed));
}

void ParticleSystem::UpdateBounds() {
    if (particles_.empty()) {
        localBounds_ = Bounds();
        return;
    }
    Bounds b(particles_[0].position, vec3(0.0f));
    float maxSize = 0.0f;
    for (const Particle& p : particles_) {
        b.Encapsulate(p.position);
        maxSize = std::max(maxSize, p.size);
    }
    if (sizeOverLifetime.enabled) {
        float grow = 1.0f;
        // The highest key scales the padding; starting from 1 means a shrinking curve never
        // tightens the box.
        for (const CurveKey& k : sizeOverLifetime.size.keys()) grow = std::max(grow, k.value);
        maxSize *= grow;
    }
    // A square's corner lies about 0.71 of its size from the centre, so 0.75 covers it at any
    // rotation.
    b.extents += vec3(maxSize * 0.75f);
    localBounds_ = b;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform().position(), vec3(0.0f));
    if (main.simulationSpace == SimulationSpace::World) return localBounds_;
    return TransformBounds(localBounds_, transform().localToWorldMatrix());
}

void ParticleSystem::BuildMesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Particles";
    }
    Mesh& m = *mesh_;
    const size_t n = particles_.size();
    // Sizes follow the particle count and the loop below overwrites each entry, so no old data
    // remains.
    m.positions.resize(n * 4);
    m.normals.resize(n * 4);
    m.uvs.resize(n * 4);
    m.colors.resize(n * 4);
    m.indices.resize(n * 6);
    static const vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    static const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        Color c = p.color;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        float size = p.size;
        if (sizeOverLifetime.enabled) size *= std::max(0.0f, sizeOverLifetime.size.Evaluate(t));
        for (int k = 0; k < 4; ++k) {
            m.positions[i * 4 + k] = p.position;
            // All four vertices sit at the particle's centre; the normal slot carries the corner
            // offset, already scaled by size.
            m.normals[i * 4 + k] = vec3(corners[k] * size, 0.0f);
            m.uvs[i * 4 + k] = uvs[k];
            m.colors[i * 4 + k] = c;
        }
        // Particle 2 has base 8 and gives the triangles 8, 9, 10 and 8, 10, 11.
        const uint32_t base = static_cast<uint32_t>(i * 4);
        const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(idx, idx + 6, m.indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    m.MarkChanged();
    meshDirty_ = false;
}

void ParticleSystem::CollectDraws(const DrawContext&, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    if (meshDirty_ || !mesh_) BuildMesh();
    // Must match the space chosen in EmitOne: world positions would be transformed twice by the
    // object's matrix.
    const mat4 model = main.simulationSpace == SimulationSpace::World ? mat4(1.0f) : transform().localToWorldMatrix();
    AddMeshDraws(mesh_, model, GeometryMode::Billboard, out, ParticleMaterial());
}

}  // namespace engine::render
