// Punches and shakes: a run of offsets from the start value, visited one after another
// (each segment on the tween's ease) and ending back on the start value. Position and
// scale offsets are added to the local values, rotation offsets to the local Euler angles.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::tween {

enum class VibrationProperty { Position, Rotation, Scale };

class VibrationPlugin final : public TweenPlugin {
public:
    // offsets[i] is reached at normalised time ends[i]; the last offset is zero.
    VibrationPlugin(Transform& transform, VibrationProperty property, std::vector<vec3> offsets,
                    std::vector<float> ends);

    // A punch: out along `strength`, back past the start by `elasticity` of it, and so on,
    // `vibrato` times a second, each swing smaller and slower than the one before.
    static VibrationPlugin Punch(Transform& transform, VibrationProperty property, const vec3& strength,
                                 float duration, int vibrato, float elasticity);
    // A shake: `vibrato` swings a second in directions that turn by up to `randomness`
    // degrees from the opposite of the last one, scaled per axis by `strength`, shrinking
    // to nothing when fadeOut. random01 gives numbers in [0, 1).
    template <class Random>
    static VibrationPlugin Shake(Transform& transform, VibrationProperty property, const vec3& strength,
                                 float duration, int vibrato, float randomness, bool fadeOut,
                                 Random&& random01);

    void Startup(bool relative) override;
    void Apply(const TweenCore& core, float t, int increments) override;
    float Distance() const override;

    const std::vector<vec3>& offsets() const { return offsets_; }

private:
    static int Swings(float duration, int vibrato);
    static vec3 ShakeDirection(const vec3& previous, float randomness, float r1, float r2);

    Transform* transform_;
    VibrationProperty property_;
    std::vector<vec3> offsets_;
    std::vector<float> ends_;
    vec3 start_{0.0f};
    quat startQ_{1, 0, 0, 0};
};

template <class Random>
VibrationPlugin VibrationPlugin::Shake(Transform& transform, VibrationProperty property, const vec3& strength,
                                       float duration, int vibrato, float randomness, bool fadeOut,
                                       Random&& random01) {
    const int n = Swings(duration, vibrato);
    std::vector<vec3> offsets;
    std::vector<float> ends;
    vec3 dir(0.0f);
    for (int i = 0; i < n; ++i) {
        ends.push_back(static_cast<float>(i + 1) / static_cast<float>(n));
        if (i == n - 1) {
            offsets.emplace_back(0.0f);
            break;
        }
        const float r1 = random01(), r2 = random01();
        dir = ShakeDirection(dir, randomness, r1, r2);
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        offsets.push_back(dir * strength * fade);
    }
    ends.back() = 1.0f;
    return VibrationPlugin(transform, property, std::move(offsets), std::move(ends));
}

}  // namespace engine::tween
