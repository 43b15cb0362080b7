/*
 * Keeps a list of voices and mixes them by walking each clip at a fractional position and blending
 * neighbouring samples. The public methods lock the mutex, look a voice up by id and read or
 * change it, while Find, Step and RemoveEnded take no lock and rely on the caller holding it. Mix
 * and Advance both move voices with Step, so looping and ending follow the same rules with or
 * without a device. An id that is no longer listed is ignored, or answers false or 0.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
float Sanitize(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// Bad numbers must not reach the mixing loop: a non-finite volume becomes silence and a non-finite
// pitch normal speed.
VoiceParams Clean(VoiceParams p) {
    p.volume = Sanitize(p.volume, 0.0f, 1.0f, 0.0f);
    p.pitch = Sanitize(p.pitch, -3.0f, 3.0f, 1.0f);
    return p;
}
}  // namespace

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, const VoiceParams& params, double startFrame) {
    if (!clip) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    // Ids start at 1 and count up, which leaves 0 free to mean no voice.
    v.id = nextId_++;
    v.params = Clean(params);
    v.position =
        std::clamp(std::isfinite(startFrame) ? startFrame : 0.0, 0.0, static_cast<double>(clip->samples()));
    // The voice shares ownership of the clip, so the samples outlive a source that drops it.
    v.clip = std::move(clip);
    // An empty clip starts out ended, so Mix skips it and never indexes its data.
    v.ended = v.clip->samples() == 0;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::SetParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->params = Clean(params);
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended;
}

bool AudioMixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended && v->params.paused;
}

double AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended ? v->position : 0.0;
}

void AudioMixer::Seek(VoiceId id, double frame) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id))
        v->position =
            std::clamp(std::isfinite(frame) ? frame : 0.0, 0.0, static_cast<double>(v->clip->samples()));
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Sanitize(volume, 0.0f, 1.0f, 0.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

// With a length of 100, moving from 99 by 2.5 gives 101.5: a looping voice wraps to 1.5, another
// ends with its position back at 0. Negative pitch runs backwards, so from 1 by -3 a loop lands on
// 98.
bool AudioMixer::Step(Voice& v, double frames) {
    const double length = v.clip->samples();
    if (length <= 0.0) return false;
    v.position += frames;
    if (v.params.loop) {
        v.position = std::fmod(v.position, length);
        if (v.position < 0.0) v.position += length;
        return true;
    }
    if (v.position >= length || v.position < 0.0) {
        v.position = 0.0;
        return false;
    }
    return true;
}

void AudioMixer::RemoveEnded() {
    // Ended voices stay (so IsPlaying answers false) until their owner stops them, but only
    // a bounded number of them: a fire-and-forget voice must not leak.
    size_t ended = 0;
    for (const Voice& v : voices_) ended += v.ended;
    // At the 257th ended voice all ended ones go at once; their ids still answer false because
    // Find no longer sees them.
    if (ended > 256)
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; }),
                      voices_.end());
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0) return;
    channels = std::clamp(channels, 1, 2);
    // Cleared before the rate check, so that a refused call leaves silence and not stale samples.
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended || v.params.paused) continue;
        const AudioClip& clip = *v.clip;
        const int n = clip.samples(), ch = clip.channels();
        const float* data = clip.data().data();
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device at pitch 1 moves by
        // 0.5.
        const double step = static_cast<double>(clip.frequency()) / sampleRate * v.params.pitch;
        const float gain = v.params.volume * master_;
        for (int i = 0; i < frames; ++i) {
            const int i0 = static_cast<int>(v.position);
            const float t = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // The last frame has no successor, so a loop blends towards frame 0 and other voices
            // hold the last frame.
            if (i1 >= n) i1 = v.params.loop ? 0 : n - 1;
            for (int c = 0; c < channels; ++c) {
                // Mono clips feed both outputs; a stereo clip mixed to one channel gives only its
                // first.
                const int sc = std::min(c, ch - 1);
                const float a = data[static_cast<size_t>(i0) * ch + sc],
                            b = data[static_cast<size_t>(i1) * ch + sc];
                // At position 10.25, neighbours 0.2 and 0.6 blend to 0.3 before the gain.
                out[static_cast<size_t>(i) * channels + c] += (a + (b - a) * t) * gain;
            }
            if (!Step(v, step)) {
                v.ended = true;
                break;
            }
        }
    }
    RemoveEnded();
}

void AudioMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended || v.params.paused) continue;
        // Half a second of a 44100 Hz clip at pitch 2 moves the voice 44100 frames.
        if (!Step(v, seconds * v.clip->frequency() * v.params.pitch)) v.ended = true;
    }
    RemoveEnded();
}

}  // namespace engine::audio
