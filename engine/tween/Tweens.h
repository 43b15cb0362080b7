// Making tweens, and controlling them by id or target. A new tween plays from the next
// tween update (this frame's, when made before the Tweens phase), reading its start values
// then; it eases with DefaultEase() (OutQuad) and kills itself when complete. Tweens of a
// transform have the transform as target and die with its GameObject; nothing is written
// to a destroyed object.
//
//   Move(transform(), {0, 2, 0}, 0.5f).SetEase(Ease::InOutCubic).OnComplete([this] { Done(); });
//   To([this] { return alpha; }, [this](float a) { alpha = a; }, 0.0f, 0.3f).SetTarget(*this);
//   Kill(transform());   // every top-level tween of that transform
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKey.h"

namespace engine::tween {

// Positions: world, local, and one axis of either.
Tween Move(Transform& t, const vec3& to, float duration);
Tween LocalMove(Transform& t, const vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

// Rotations toward Euler degrees (world or local), and turning to face a world point.
Tween Rotate(Transform& t, const vec3& toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, const vec3& toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LookAt(Transform& t, const vec3& towards, float duration, const vec3& up = vec3(0, 1, 0));

// Local scale.
Tween Scale(Transform& t, const vec3& to, float duration);
Tween Scale(Transform& t, float to, float duration);

// A jump to `to` with `jumps` arcs of height `power` (negative: dips) over a straight move.
Tween Jump(Transform& t, const vec3& to, float power, int jumps, float duration);
Tween LocalJump(Transform& t, const vec3& to, float power, int jumps, float duration);

// Punches swing out along `strength` and settle back on the start value; `vibrato` swings
// a second, each coming back by `elasticity` (0..1) of the way past the start. Rotation
// strengths are Euler degrees. They ease each swing with OutQuad unless told otherwise.
Tween PunchPosition(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// Shakes swing in random directions (turning up to `randomness` degrees from the opposite
// of the last swing), `strength` per axis, and end on the start value; fadeOut shrinks them.
Tween ShakePosition(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& t, float strength, float duration, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float strength, float duration, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, const vec3& strength, float duration, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Transform& t, float strength, float duration, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);

// Through `points` from where the transform is, at an even speed along the path.
Tween Path(Transform& t, std::vector<vec3> points, float duration, PathType type = PathType::Linear);
Tween LocalPath(Transform& t, std::vector<vec3> points, float duration, PathType type = PathType::Linear);

// Any value through a getter and a setter: float, int, vec2, vec3, vec4 or Color. Give the
// tween a target (SetTarget) when the getter or setter touches a scene object, so it dies
// with it.
Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
Tween ToValue(std::function<vec2()> getter, std::function<void(vec2)> setter, vec2 to, float duration);
Tween ToValue(std::function<vec3()> getter, std::function<void(vec3)> setter, vec3 to, float duration);
Tween ToValue(std::function<vec4()> getter, std::function<void(vec4)> setter, vec4 to, float duration);
Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

// The value type is the getter's: To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).
template <class Getter, class Setter, class End>
Tween To(Getter&& getter, Setter&& setter, const End& to, float duration) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    return ToValue(std::function<V()>(std::forward<Getter>(getter)),
                   std::function<void(V)>(std::forward<Setter>(setter)), static_cast<V>(to), duration);
}

// A value of its own from `from` to `to`, handed to onUpdate on every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);

// Calls `callback` after `seconds` (scaled game time unless unscaled). Link it to an
// object (SetLink/SetTarget) when the callback touches one.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

// Global control of top-level tweens by id or target (tweens inside a sequence are left
// to it). Each returns how many tweens it affected.
int Kill(const TweenKey& key, bool complete = false);
int Complete(const TweenKey& key, bool withCallbacks = false);
int Pause(const TweenKey& key);
int Play(const TweenKey& key);
int Restart(const TweenKey& key, bool includeDelay = true);
int Rewind(const TweenKey& key, bool includeDelay = true);
bool IsTweening(const TweenKey& key);  // some matching tween is playing
int KillAll(bool complete = false);
std::vector<Tween> TweensById(const TweenKey& key, bool playingOnly = false);
int PlayingTweens();  // how many top-level tweens are playing now

}  // namespace engine::tween
