// A recipe for a short synthesised sound effect (clicks, sprays, pops, cheers): layers of
// sine, square or noise, each with an envelope and a pitch slide, summed into one clip.
// Designers keep recipes as JSON in assets/ so the game ships no binary audio.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace engine::audio {

enum class Waveform { Sine, Square, Noise };

// Attack rises from 0 to 1, decay falls to the sustain level, release fades to 0 at the end
// of the layer. Times in seconds.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.05f;
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;   // Hz at the start (noise: the rate a new random value is drawn; 0 = white)
    float frequencyEnd = 0.0f;  // Hz at the end; 0 = no slide
    float start = 0.0f;         // seconds into the clip
    float duration = 0.2f;      // seconds
    float volume = 0.5f;
    float duty = 0.5f;  // square wave: fraction of the period spent high
    SynthEnvelope envelope;
};

struct SynthRecipe {
    std::string name;
    int sampleRate = 44100;
    float volume = 1.0f;
    unsigned seed = 1;  // noise is repeatable
    std::vector<SynthLayer> layers;

    // Length in seconds: the end of the last layer.
    float Length() const;
    // Mono samples in [-1, 1]; bad values (negative times, zero rate) are clamped to defined ones.
    std::vector<float> Render() const;
};

// Waveforms are written by name in JSON: "sine", "square", "noise".
void FromJson(const nlohmann::json& j, Waveform& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(Waveform w);

TW_FIELDS(SynthEnvelope, attack, decay, sustain, release)
TW_FIELDS(SynthLayer, wave, frequency, frequencyEnd, start, duration, volume, duty, envelope)
TW_FIELDS(SynthRecipe, name, sampleRate, volume, seed, layers)

}  // namespace engine::audio
