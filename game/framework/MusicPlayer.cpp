/*
 * Reads the music settings into shared tracks with a scene-to-track lookup, and moves one audio
 * source from track to track by fading. Two flags drive the fades: _lerpToZero runs the fade-out,
 * _switchingToNextTrack the fade-in, and Update serves the fade-out first when both are set. A
 * scene load starts a routine that waits for a running fade to end and then sets both flags. The
 * player keeps raw pointers to the settings and their tracks, so the settings must outlive it.
 */
#include "game/framework/MusicPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "game/framework/ResourceAsset.h"

namespace tw::Audio::Music {

AudioEvent* MusicSettings::GetAudioForCurrentScene(const std::string& sceneId) const {
    auto it = _sceneMusic.find(sceneId);
    return it == _sceneMusic.end() ? nullptr : it->second;
}

void MusicSettings::OnEnable() {
    _sceneMusic.clear();
    // Emplace ignores a key that is already there, which makes the first entry win. The map holds
    // raw pointers owned by MusicSceneList, so it must be rebuilt whenever that list changes.
    for (const MusicScene& s : MusicSceneList) _sceneMusic.emplace(s.SceneId, s.MusicTrack.get());
}

void FromJson(const nlohmann::json& j, MusicSettings& out, engine::JsonReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an object", j);
    out.TrackFadeoutTime = j.value("TrackFadeoutTime", 1.0f);
    // Lives only while reading: scenes share ownership of the tracks they name, and a track no
    // scene names is freed at the end, though its paths stay in TrackClipPaths.
    std::map<std::string, std::shared_ptr<AudioEvent>> tracks;
    out.TrackClipPaths.clear();
    if (auto t = j.find("Tracks"); t != j.end() && t->is_object())
        for (auto& [name, track] : t->items()) {
            auto event = std::make_shared<Events::SimpleAudioEvent>();
            event->_isLooping = track.value("IsLooping", true);
            for (const auto& clip : track.value("Clips", nlohmann::json::array()))
                if (clip.is_string()) {
                    out.TrackClipPaths.push_back(clip.get<std::string>());
                    event->Clips.push_back(engine::audio::AudioClip::LoadRecipe(out.TrackClipPaths.back()));
                }
            if (auto v = track.find("Volume"); v != track.end() && v->is_object()) {
                event->Volume.MinValue = v->value("MinValue", event->Volume.MinValue);
                event->Volume.MaxValue = v->value("MaxValue", event->Volume.MaxValue);
            }
            tracks[name] = std::move(event);
        }
    out.MusicSceneList.clear();
    for (const auto& entry : j.value("MusicSceneList", nlohmann::json::array())) {
        MusicScene scene;
        scene.SceneId = entry.value("SceneId", std::string());
        const std::string trackName = entry.value("MusicTrack", std::string());
        if (!trackName.empty()) {
            auto it = tracks.find(trackName);
            if (it == tracks.end())
                engine::Log::Error("Music settings: scene '{}' names the unknown track '{}'", scene.SceneId, trackName);
            else
                scene.MusicTrack = it->second;
        }
        // Added even when its track is unknown; the scene then has a null track and plays as one
        // without music.
        out.MusicSceneList.push_back(std::move(scene));
    }
    out.OnEnable();
}

void MusicPlayer::Awake() {
    // Players already marked as removed are passed over, so a duplicate awaiting destruction
    // cannot make another player give way to it.
    for (MusicPlayer* other : engine::FindObjectsOfType<MusicPlayer>())
        if (other != this && !other->_removed) {
            // The scene that holds the player was loaded again: the first player keeps playing.
            _removed = true;
            SetEnabled(false);
            engine::Destroy(&gameObject());
            return;
        }
    engine::DontDestroyOnLoad(&gameObject());
    // Must come before the subscription below, since OnSceneLoaded treats missing settings as a
    // scene without music.
    UseSettings(*ResourceAsset<MusicSettings>(MusicSettings::ResourcePath).Value());
    engine::Engine::Current().scenes().sceneLoaded.Subscribe(
        *this, [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
    auto* source = gameObject().AddComponent<engine::audio::AudioSource>();
    source->playOnAwake = false;
    source->SetVolume(_previousTrackVolume);
    _source = engine::Ref<engine::audio::AudioSource>(source);
}

void MusicPlayer::UseSettings(const MusicSettings& settings) {
    _settings = &settings;
    _fadeOutTime = settings.TrackFadeoutTime;
}

void MusicPlayer::OnSceneLoaded(const std::string& sceneName) {
    if (_removed) return;
    _initialTrackVolume = _previousTrackVolume;
    AudioEvent* track = _settings ? _settings->GetAudioForCurrentScene(sceneName) : nullptr;
    // Drops a switch that is still waiting, so after two quick loads only the later scene's track
    // is taken up.
    _waitForLerpEndCoroutine.Stop();
    if (!track) {
        // Silence needs no waiting: the fade-out starts now from the volume last set, even in the
        // middle of a fade-in. A track that had risen to 0.3 of its 0.8 goes down from 0.3.
        NextTrack = nullptr;
        _lerpToZero = true;
        _lerpStarted = engine::Time::time();
        _switchingToNextTrack = false;
        return;
    }
    _waitForLerpEndCoroutine = StartRoutine(WaitForLerpEnd(track));
}

engine::Routine MusicPlayer::WaitForLerpEnd(AudioEvent* track) {
    while (_switchingToNextTrack || _lerpToZero) co_await engine::Seconds(0.1f);
    // Scenes that name the same track share one object, so comparing pointers is enough to let it
    // play on.
    if (track == CurrentlyPlaying) co_return;
    NextTrack = track;
    _initialTrackVolume = _source ? _source->volume() : 0.0f;
    _lerpStarted = engine::Time::time();
    // Sampled once per switch, so the fade-in has a fixed target.
    _nextTrackVolume = track->SampleVolume();
    _switchingToNextTrack = true;
    _lerpToZero = true;
}

// The share of the fade that has passed: with a fade time of 2, started at 10, the time 11 gives
// 0.5. It can exceed 1, so the callers clamp it.
float MusicPlayer::Progress(float now) const {
    // A fade time of zero or less switches at once.
    return _fadeOutTime > 0.0f ? (now - _lerpStarted) / _fadeOutTime : 1.0f;
}

void MusicPlayer::Update() {
    if (_removed) return;
    const float now = engine::Time::time();
    if (_lerpToZero)
        FadeOutStep(now);
    else if (_switchingToNextTrack)
        FadeInStep(now);
}

void MusicPlayer::FadeOutStep(float now) {
    const float t = Progress(now);
    const float volume = _initialTrackVolume * (1.0f - engine::Mathf::Clamp01(t));
    _previousTrackVolume = volume;
    if (_source) _source->SetVolume(volume);
    // A volume already at zero ends the fade early, so the first track after start-up does not
    // wait through a silent fade-out.
    if (t >= 1.0f || engine::Mathf::Approximately(volume, 0.0f)) {
        CurrentlyPlaying = NextTrack;
        _lerpToZero = false;
        // Restarts the clock for the fade-in, which Update begins on a later frame if
        // _switchingToNextTrack is set.
        _lerpStarted = now;
        if (CurrentlyPlaying && _source) {
            CurrentlyPlaying->Play(*_source, -1, true);
            NextTrack = nullptr;
        }
    }
}

void MusicPlayer::FadeInStep(float now) {
    const float t = Progress(now);
    const float volume = _nextTrackVolume * engine::Mathf::Clamp01(t);
    _previousTrackVolume = volume;
    if (_source) _source->SetVolume(volume);
    if (t >= 1.0f) _switchingToNextTrack = false;
}

}  // namespace tw::Audio::Music
