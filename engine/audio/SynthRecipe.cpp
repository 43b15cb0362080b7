/*
 * Renders a recipe of layered tones and noise into mono float samples, and converts waveform names
 * to and from JSON. Render sizes the buffer from Length, then adds each layer at its start time,
 * shaped by its envelope, and applies the recipe volume last. Non-finite numbers are replaced
 * along the way, so they do not reach the samples.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

float SafeTime(float t) {
    return std::isfinite(t) ? std::max(0.0f, t) : 0.0f;
}

// With attack and decay of 0.1 and sustain 0.5, the level at 0.15 is 0.75. Neither division can
// meet a zero, since its branch is entered only when that stage has some length. Release scales
// whatever level is reached, so short sounds fade out too: 0.1 before the end with a release of
// 0.2 halves it.
float EnvelopeAt(const SynthEnvelope& e, float t, float duration) {
    const float a = SafeTime(e.attack), d = SafeTime(e.decay), r = SafeTime(e.release);
    const float s = std::isfinite(e.sustain) ? Mathf::Clamp01(e.sustain) : 0.0f;
    float level;
    if (t < a)
        level = t / a;
    else if (t < a + d)
        level = 1.0f - (1.0f - s) * ((t - a) / d);
    else
        level = s;
    const float untilEnd = duration - t;
    if (r > 0.0f && untilEnd < r) level *= std::max(0.0f, untilEnd / r);
    return level;
}

}  // namespace

void FromJson(const nlohmann::json& j, Waveform& out, JsonReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "sine") {
            out = Waveform::Sine;
            return;
        }
        if (s == "square") {
            out = Waveform::Square;
            return;
        }
        if (s == "noise") {
            out = Waveform::Noise;
            return;
        }
    }
    // Any other text or type is reported and leaves the output value unchanged.
    ctx.Fail("\"sine\", \"square\" or \"noise\"", j);
}

nlohmann::ordered_json ToJson(Waveform w) {
    switch (w) {
        case Waveform::Square:
            return "square";
        case Waveform::Noise:
            return "noise";
        default:
            return "sine";
    }
}

float SynthRecipe::Length() const {
    float end = 0.0f;
    for (const SynthLayer& l : layers) end = std::max(end, SafeTime(l.start) + SafeTime(l.duration));
    return end;
}

std::vector<float> SynthRecipe::Render() const {
    const int rate = std::clamp(sampleRate, 8000, 192000);
    const size_t frames = static_cast<size_t>(std::ceil(Length() * rate));
    std::vector<float> out(frames, 0.0f);
    // The noise is repeatable for a given seed; 0 counts as 1.
    uint32_t rng = seed ? seed : 1u;
    auto nextRandom = [&rng] {
        rng = rng * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and run from 0 to just under 2 after the division.
        // The low bits of such a generator repeat quickly, so they are dropped.
        return static_cast<float>(rng >> 8) / static_cast<float>(1u << 23) - 1.0f;  // [-1, 1)
    };
    for (const SynthLayer& l : layers) {
        const float start = SafeTime(l.start), duration = SafeTime(l.duration);
        if (duration <= 0.0f) continue;
        const float f0 = std::isfinite(l.frequency) ? std::max(0.0f, l.frequency) : 0.0f;
        // Without a usable end pitch the layer holds its starting one.
        const float f1 = (std::isfinite(l.frequencyEnd) && l.frequencyEnd > 0.0f) ? l.frequencyEnd : f0;
        const float layerVolume = std::isfinite(l.volume) ? l.volume : 0.0f;
        const float duty = std::isfinite(l.duty) ? Mathf::Clamp(l.duty, 0.01f, 0.99f) : 0.5f;
        const size_t first = static_cast<size_t>(start * rate);
        const size_t count = static_cast<size_t>(duration * rate);
        double phase = 0.0;
        // Drawn for every layer with a duration, whatever its wave, so adding or reordering layers
        // changes the noise of later ones.
        float held = nextRandom();
        for (size_t i = 0; i < count && first + i < frames; ++i) {
            const float t = static_cast<float>(i) / rate;
            const float u = t / duration;
            // Exponential slide between two positive pitches sounds even; linear otherwise.
            const float f = (f0 > 0.0f && f1 > 0.0f) ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
            const double prevPhase = phase;
            // Adding up the phase keeps the wave continuous while the pitch slides.
            phase += static_cast<double>(f) / rate;
            float v;
            switch (l.wave) {
                case Waveform::Square:
                    v = (phase - std::floor(phase)) < duty ? 1.0f : -1.0f;
                    break;
                case Waveform::Noise:
                    // Noise takes a new value once per cycle: 11025 Hz at a rate of 44100 holds
                    // each for 4 samples. At pitch 0 every sample is new.
                    if (f <= 0.0f || std::floor(phase) != std::floor(prevPhase)) held = nextRandom();
                    v = held;
                    break;
                default:
                    v = static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979));
            }
            out[first + i] += v * layerVolume * EnvelopeAt(l.envelope, t, duration);
        }
    }
    const float master = std::isfinite(volume) ? volume : 0.0f;
    // Clamped only after all layers are summed, so overlapping layers of 0.8 and 0.7 at volume 0.5
    // give 0.75 uncut.
    for (float& s : out) s = Mathf::Clamp(s * master, -1.0f, 1.0f);
    return out;
}

}  // namespace engine::audio
