// One music track per scene: on a scene load the playing track fades out over
// TrackFadeoutTime and the new scene's track fades in; the same track goes on untouched and a
// scene without one ends silent. Kept across scene loads; a second player (its scene loaded
// again) removes itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/framework/AudioEvent.h"

namespace tw::Audio::Music {

struct MusicScene {
    std::string SceneId;
    std::shared_ptr<AudioEvent> MusicTrack;
};

// Tracks are named once under "Tracks" ({"Clips": [recipe paths], "Volume": range}) and
// scenes name their track, so two scenes with one track share the very same track.
struct MusicSettings {
    static constexpr const char* ResourcePath = "MusicPlayer/MusicPlayerSettings";
    float TrackFadeoutTime = 1.0f;
    std::vector<MusicScene> MusicSceneList;
    // The recipe paths of every track's clips, as read.
    std::vector<std::string> TrackClipPaths;

    // The track of a scene, or null; the first entry of a scene named twice wins.
    AudioEvent* GetAudioForCurrentScene(const std::string& sceneId) const;
    // Builds the lookup from MusicSceneList (done when read).
    void OnEnable();

private:
    std::map<std::string, AudioEvent*> _sceneMusic;
};
void FromJson(const nlohmann::json& j, MusicSettings& out, engine::JsonReadContext& ctx);

class MusicPlayer : public engine::Component {
public:
    AudioEvent* CurrentlyPlaying = nullptr;
    AudioEvent* NextTrack = nullptr;

    void Awake() override;
    void Update() override;

    // Another settings asset (tests, tools), read as the shipped one is.
    void UseSettings(const MusicSettings& settings);
    engine::audio::AudioSource* source() const { return _source.get(); }
    bool switching() const { return _switchingToNextTrack; }
    bool fadingOut() const { return _lerpToZero; }

private:
    void OnSceneLoaded(const std::string& sceneName);
    engine::Routine WaitForLerpEnd(AudioEvent* track);
    void FadeOutStep(float now);
    void FadeInStep(float now);
    float Progress(float now) const;

    const MusicSettings* _settings = nullptr;
    float _fadeOutTime = 1.0f;
    bool _switchingToNextTrack = false;
    bool _lerpToZero = false;
    float _lerpStarted = 0.0f;
    float _initialTrackVolume = 0.0f;
    float _previousTrackVolume = 0.0f;
    float _nextTrackVolume = 0.0f;
    bool _removed = false;
    engine::Ref<engine::audio::AudioSource> _source;
    engine::RoutineHandle _waitForLerpEndCoroutine;
};

}  // namespace tw::Audio::Music
