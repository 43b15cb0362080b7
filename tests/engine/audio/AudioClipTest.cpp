/*
 * Checks sound made from recipes and sound loaded from files. Recipe tests parse JSON or fill a
 * SynthRecipe by hand, render it and measure the samples by peak, sign changes and length, which
 * avoids comparing against stored audio. Clip tests cover generated tones, a small WAV written to
 * the temp folder, the silent clip that stands in for a file that can't be loaded, and bounds
 * checks when samples are written. Damaged input must end in a defined result: an AssetError, an
 * empty or finite render, or a fallback clip with a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Adds one for each change of sign, with zero counted as positive. A sine crosses twice per
// period, so the count over one second is about twice its frequency.
int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

SynthRecipe ReadRecipe(const char* text) {
    SynthRecipe r;
    JsonRead(nlohmann::json::parse(text), r, "Audio/Test.json");
    return r;
}

TEST(SynthRecipeTest, PopHasTheRecipeLengthAndSoundsButStartsAndEndsSilent) {
    const SynthRecipe pop = ReadRecipe(R"({
        "name": "Pop", "sampleRate": 22050,
        "layers": [{"wave": "sine", "frequency": 900, "frequencyEnd": 300, "duration": 0.12, "volume": 0.8,
                    "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.3, "release": 0.04}}]
    })");
    const AudioClipPtr clip = AudioClip::FromRecipe(pop);
    EXPECT_EQ(clip->name(), "Pop");
    EXPECT_EQ(clip->frequency(), 22050);
    // 0.12 s at 22050 Hz is 2646 samples.
    EXPECT_EQ(clip->samples(), static_cast<int>(std::ceil(0.12 * 22050)));
    EXPECT_GT(clip->Peak(), 0.5f);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_NEAR(clip->data().front(), 0.0f, 1e-3f);
    // Looser than at the start: the last sample lies just before the end of the fade, so it need
    // not be exactly zero.
    EXPECT_NEAR(clip->data().back(), 0.0f, 0.02f);
}

TEST(SynthRecipeTest, PitchSlideLowersTheTone) {
    SynthRecipe r;
    r.sampleRate = 44100;
    r.layers.push_back({});
    r.layers[0].frequency = 2000;
    r.layers[0].frequencyEnd = 200;
    r.layers[0].duration = 1.0f;
    // A flat envelope, so the level stays constant and the crossings depend on pitch alone.
    r.layers[0].envelope = {0, 0, 1, 0};
    const std::vector<float> s = r.Render();
    // The first and last 0.1 s. Steady tones of 2000 and 200 Hz would cross about 400 and 40 times
    // in that span; the slide narrows the gap, hence the modest factor of 3.
    const std::vector<float> first(s.begin(), s.begin() + 4410), last(s.end() - 4410, s.end());
    EXPECT_GT(ZeroCrossings(first), 3 * ZeroCrossings(last));
}

TEST(SynthRecipeTest, LayersStartLaterAndNoiseIsRepeatable) {
    const SynthRecipe cheer = ReadRecipe(R"({
        "seed": 7,
        "layers": [{"wave": "noise", "frequency": 0, "duration": 0.3, "volume": 0.4},
                   {"wave": "square", "frequency": 523, "start": 0.25, "duration": 0.25, "volume": 0.3}]
    })");
    // The square ends last, at 0.25 + 0.25 s, after the noise has stopped at 0.3 s.
    EXPECT_FLOAT_EQ(cheer.Length(), 0.5f);
    const std::vector<float> a = cheer.Render(), b = cheer.Render();
    EXPECT_EQ(a, b);
    SynthRecipe other = cheer;
    other.seed = 8;
    EXPECT_NE(a, other.Render());
    // Between the noise and the square there is only the square after the noise ends.
    const size_t at = static_cast<size_t>(0.4 * 44100);
    EXPECT_GT(std::fabs(a[at]), 0.0f);
}

TEST(SynthRecipeTest, BadRecipesGiveDefinedResults) {
    EXPECT_THROW(ReadRecipe(R"({"layers": [{"wave": "saw"}]})"), AssetError);
    try {
        ReadRecipe(R"({"layers": [{"wave": "saw"}]})");
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("layers[0].wave"), std::string::npos) << e.what();
    }
    SynthRecipe r;
    r.sampleRate = 0;
    r.layers.push_back({});
    r.layers[0].duration = -1.0f;
    r.layers[0].frequency = NAN;
    EXPECT_TRUE(r.Render().empty());
    // The zero sample rate and the NaN frequency are still set here, now joined by an infinite
    // volume.
    r.layers[0].duration = 0.1f;
    r.volume = INFINITY;
    for (float s : r.Render()) EXPECT_TRUE(std::isfinite(s));
}

TEST(AudioClipTest, GenerateToneHasItsFrequencyAndLength) {
    const AudioClipPtr tone = AudioClip::GenerateTone(440.0f, 1.0f, 44100, 0.5f);
    EXPECT_EQ(tone->samples(), 44100);
    EXPECT_FLOAT_EQ(tone->length(), 1.0f);
    EXPECT_NEAR(tone->Peak(), 0.5f, 1e-3f);
    // 440 periods with two crossings each; the tolerance covers the ends of the clip.
    EXPECT_NEAR(ZeroCrossings(tone->data()), 880, 2);
}

// A WAV file in the temp folder that is deleted with the object. The process id in its name keeps
// parallel test runs apart.
class WavFile {
public:
    WavFile()
        : path_(std::filesystem::temp_directory_path() /
                ("tw_audio_test_" + std::to_string(::getpid()) + ".wav")) {}
    ~WavFile() { std::filesystem::remove(path_); }
    // 16-bit stereo PCM.
    void Write(const std::vector<int16_t>& samples, int rate) {
        std::ofstream f(path_, std::ios::binary);
        // Writes the host's byte order. WAV is little-endian, so the helper relies on a
        // little-endian machine.
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
        f.write("RIFF", 4);
        // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
        // for the data header, then the samples.
        u32(36 + bytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(2);
        u32(static_cast<uint32_t>(rate));
        // Bytes per second: two channels of two bytes make 4 per frame, so 32000 at 8000 Hz.
        u32(static_cast<uint32_t>(rate * 4));
        u16(4);
        u16(16);
        f.write("data", 4);
        u32(bytes);
        f.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(AudioClipTest, LoadsAStereoWav) {
    WavFile wav;
    wav.Write({16384, -16384, 0, 32767, -32768, 8192}, 8000);
    const AudioClipPtr clip = AudioClip::LoadWav(wav.path());
    ASSERT_FALSE(clip->isFallback());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    // Six interleaved values are three stereo frames; data() below is indexed by value, left then
    // right.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_NEAR(clip->data()[0], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->data()[1], -0.5f, 1e-3f);
    EXPECT_NEAR(clip->data()[3], 1.0f, 1e-3f);
    EXPECT_NEAR(clip->data()[4], -1.0f, 1e-3f);
}

TEST(AudioClipTest, MissingFilesLogTheirNameAndGiveSilence) {
    LogCapture log;
    const AudioClipPtr clip = AudioClip::LoadWav("sounds/no_such_click.wav");
    EXPECT_TRUE(log.Contains("sounds/no_such_click.wav"));
    EXPECT_TRUE(clip->isFallback());
    // The fallback has a real length, so code that plays it gets silence and not an empty clip.
    EXPECT_GT(clip->samples(), 0);
    EXPECT_FLOAT_EQ(clip->Peak(), 0.0f);
    log.Clear();
    const AudioClipPtr recipe = AudioClip::LoadRecipe("Audio/NoSuchRecipe");
    EXPECT_TRUE(log.Contains("Audio/NoSuchRecipe"));
    EXPECT_TRUE(recipe->isFallback());
}

TEST(AudioClipTest, SetDataChecksItsRange) {
    const AudioClipPtr clip = AudioClip::Create("buffer", 4, 1, 1000);
    const float data[2] = {0.5f, NAN};
    // Offset 2 plus two samples exactly fills the four; the NaN is stored as 0. From offset 3 the
    // data would end at 5, so the call is refused.
    EXPECT_TRUE(clip->SetData(data, 2, 2));
    EXPECT_FLOAT_EQ(clip->data()[2], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[3], 0.0f);
    EXPECT_FALSE(clip->SetData(data, 2, 3));
}

}  // namespace
