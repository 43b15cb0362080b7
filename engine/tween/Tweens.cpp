/*
 * Makes transform, value and timer tweens, and runs the operations that act on many tweens through
 * a key. A maker wraps its arguments in a plugin; detail::Make puts that into a new core,
 * registers it with the manager and returns a handle. Transform tweens carry their transform as
 * target and its game object's liveness, while value tweens and delayed calls start with neither.
 * The key operations walk the manager's top-level tweens, so a tween nested in a sequence is not
 * reached through its own id or target.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/JumpPlugin.h"
#include "engine/tween/PathPlugin.h"
#include "engine/tween/RotatePlugin.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValuePlugin.h"
#include "engine/tween/VibrationPlugin.h"

namespace engine::tween {

namespace detail {

Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration, const void* target,
           std::shared_ptr<Liveness> life) {
    auto core = std::make_shared<TweenCore>(false);
    core->plugin = std::move(plugin);
    // NaN, zero and negative durations become 0. Infinity would pass the > 0 test, so isfinite is
    // what stops it.
    core->duration = std::isfinite(duration) && duration > 0.0f ? static_cast<double>(duration) : 0.0;
    core->ease = DefaultEase();
    // Keys compare this pointer by address and it keeps nothing alive. Only the lifeline below
    // ties the tween to the object's life; with an empty one the tween does not notice that the
    // target has gone.
    core->target = target;
    if (life) core->lifelines.push_back(std::move(life));
    // The manager takes its own share of the core, so the tween plays on when the caller drops the
    // returned handle.
    TweenManager::Get().Add(core);
    return Tween(core);
}

}  // namespace detail

namespace {

// The target is the transform's own address, the same one a TweenKey built from that Transform
// holds. A null transform gives a tween with no target and no lifeline.
Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration, Transform* transform) {
    if (!transform) return detail::Make(std::move(plugin), duration, nullptr, nullptr);
    return detail::Make(std::move(plugin), duration, transform, transform->gameObject().liveness());
}

// Callers in this file name T explicitly, because T cannot be deduced when a lambda is passed for
// a std::function.
template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                Transform* transform) {
    return Make(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), to), duration,
                transform);
}

// axis indexes the vec3 directly, so it must be 0, 1 or 2. The lambdas hold a bare pointer and
// rely on the lifeline that passing tr at the end brings with it.
Tween MoveAxis(Transform& t, int axis, bool local, float to, float duration) {
    Transform* tr = &t;
    return MakeValue<float>(
        [tr, axis, local] { return (local ? tr->localPosition() : tr->position())[axis]; },
        [tr, axis, local](float v) {
            // The position is read afresh at each write and only one component replaced, so tweens
            // on different axes can run together. With the transform at (1, 2, 3), axis 0 and v =
            // 5, it writes (5, 2, 3) and keeps what a MoveY has done to y.
            vec3 p = local ? tr->localPosition() : tr->position();
            p[axis] = v;
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
        },
        to, duration, tr);
}

Tween Vibration(Transform& t, VibrationPlugin plugin, float duration) {
    Tween tw = Make(std::make_unique<VibrationPlugin>(std::move(plugin)), duration, &t);
    // Replaces the default ease that detail::Make has just set. The caller can still choose
    // another on the returned handle.
    tw.SetEase(Ease::OutQuad);
    return tw;
}

Tween Shake(Transform& t, VibrationProperty property, const vec3& strength, float duration, int vibrato,
            float randomness, bool fadeOut) {
    // Shakes draw from the manager's single generator, so the numbers one shake gets depend on
    // what was drawn before it. The lambda keeps a reference, so the manager must outlive the
    // plugin.
    TweenManager& manager = TweenManager::Get();
    return Vibration(t,
                     VibrationPlugin::Shake(t, property, strength, duration, vibrato, randomness, fadeOut,
                                            [&manager] { return manager.Random01(); }),
                     duration);
}

}  // namespace

// The getter is called when the tween first runs, not here, so after a delay the move starts from
// wherever the transform is by then.
Tween Move(Transform& t, const vec3& to, float duration) {
    Transform* tr = &t;
    return MakeValue<vec3>([tr] { return tr->position(); }, [tr](vec3 p) { tr->SetPosition(p); }, to,
                           duration, tr);
}

Tween LocalMove(Transform& t, const vec3& to, float duration) {
    Transform* tr = &t;
    return MakeValue<vec3>([tr] { return tr->localPosition(); }, [tr](vec3 p) { tr->SetLocalPosition(p); },
                           to, duration, tr);
}

Tween MoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, false, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, false, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, false, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, true, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, true, to, duration);
}
Tween LocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, true, to, duration);
}

// The final flag is all that differs from LocalRotate; the Jump and Path pairs are built the same
// way.
Tween Rotate(Transform& t, const vec3& toEuler, float duration, RotateMode mode) {
    return Make(std::make_unique<RotatePlugin>(t, toEuler, mode, false), duration, &t);
}

Tween LocalRotate(Transform& t, const vec3& toEuler, float duration, RotateMode mode) {
    return Make(std::make_unique<RotatePlugin>(t, toEuler, mode, true), duration, &t);
}

Tween LookAt(Transform& t, const vec3& towards, float duration, const vec3& up) {
    return Make(std::make_unique<RotatePlugin>(RotatePlugin::LookAt(t, towards, up)), duration, &t);
}

Tween Scale(Transform& t, const vec3& to, float duration) {
    Transform* tr = &t;
    return MakeValue<vec3>([tr] { return tr->localScale(); }, [tr](vec3 s) { tr->SetLocalScale(s); }, to,
                           duration, tr);
}

Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, vec3(to), duration);
}

Tween Jump(Transform& t, const vec3& to, float power, int jumps, float duration) {
    return Make(std::make_unique<JumpPlugin>(t, to, power, jumps, false), duration, &t);
}

Tween LocalJump(Transform& t, const vec3& to, float power, int jumps, float duration) {
    return Make(std::make_unique<JumpPlugin>(t, to, power, jumps, true), duration, &t);
}

Tween PunchPosition(Transform& t, const vec3& strength, float duration, int vibrato, float elasticity) {
    // The duration goes to both the plugin and the core; keep the two equal when changing either.
    return Vibration(
        t, VibrationPlugin::Punch(t, VibrationProperty::Position, strength, duration, vibrato, elasticity),
        duration);
}

Tween PunchRotation(Transform& t, const vec3& strength, float duration, int vibrato, float elasticity) {
    return Vibration(
        t, VibrationPlugin::Punch(t, VibrationProperty::Rotation, strength, duration, vibrato, elasticity),
        duration);
}

Tween PunchScale(Transform& t, const vec3& strength, float duration, int vibrato, float elasticity) {
    return Vibration(
        t, VibrationPlugin::Punch(t, VibrationProperty::Scale, strength, duration, vibrato, elasticity),
        duration);
}

Tween ShakePosition(Transform& t, const vec3& strength, float duration, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, VibrationProperty::Position, strength, duration, vibrato, randomness, fadeOut);
}
Tween ShakePosition(Transform& t, float strength, float duration, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, VibrationProperty::Position, vec3(strength), duration, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, const vec3& strength, float duration, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, VibrationProperty::Rotation, strength, duration, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float strength, float duration, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(t, VibrationProperty::Rotation, vec3(strength), duration, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, const vec3& strength, float duration, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(t, VibrationProperty::Scale, strength, duration, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float strength, float duration, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, VibrationProperty::Scale, vec3(strength), duration, vibrato, randomness, fadeOut);
}

Tween Path(Transform& t, std::vector<vec3> points, float duration, PathType type) {
    // The points are moved into the plugin, so later changes to the caller's own vector do not
    // reach the path.
    return Make(std::make_unique<PathPlugin>(t, std::move(points), type, false), duration, &t);
}

Tween LocalPath(Transform& t, std::vector<vec3> points, float duration, PathType type) {
    return Make(std::make_unique<PathPlugin>(t, std::move(points), type, true), duration, &t);
}

// With no target or lifeline, nothing ends these tweens when an object dies. Whatever the getter
// and setter capture must outlive the tween, unless the caller adds SetTarget or SetLink.
Tween ToValue(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(std::move(g), std::move(s), to, d, nullptr);
}
Tween ToValue(std::function<int()> g, std::function<void(int)> s, int to, float d) {
    return MakeValue<int>(std::move(g), std::move(s), to, d, nullptr);
}
Tween ToValue(std::function<vec2()> g, std::function<void(vec2)> s, vec2 to, float d) {
    return MakeValue<vec2>(std::move(g), std::move(s), to, d, nullptr);
}
Tween ToValue(std::function<vec3()> g, std::function<void(vec3)> s, vec3 to, float d) {
    return MakeValue<vec3>(std::move(g), std::move(s), to, d, nullptr);
}
Tween ToValue(std::function<vec4()> g, std::function<void(vec4)> s, vec4 to, float d) {
    return MakeValue<vec4>(std::move(g), std::move(s), to, d, nullptr);
}
Tween ToValue(std::function<Color()> g, std::function<void(Color)> s, Color to, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), to, d, nullptr);
}

// There is no property to animate, so a shared cell stands in for one: the getter reads it and the
// setter stores each value before passing it on. It is on the heap because both lambdas outlive
// this call. Float(2, 5, 1, fn) starts from the 2 in the cell and moves towards 5.
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto value = std::make_shared<float>(from);
    return MakeValue<float>([value] { return *value; },
                            [value, fn = std::move(onUpdate)](float v) {
                                *value = v;
                                // Calling an empty std::function would throw; without one the cell
                                // still advances.
                                if (fn) fn(v);
                            },
                            to, duration, nullptr);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    // With no plugin the tween is a pure timer, its duration the wait and its OnComplete the
    // callback. Zero or negative seconds give a duration of 0, yet the callback does not run
    // inside this call, which only registers the tween.
    Tween t = Make(nullptr, seconds, nullptr);
    t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(callback));
    return t;
}

namespace {
// fn returns whether the tween counts. It may kill or restart tweens, as ForEach walks a snapshot.
// The key is tested at each visit, so an id changed by an earlier callback is taken into account.
template <class Fn>
int ForMatching(const TweenKey& key, Fn fn) {
    int count = 0;
    TweenManager::Get().ForEach([&](const std::shared_ptr<TweenCore>& c) {
        if (key.Matches(*c) && fn(*c)) ++count;
    });
    return count;
}
}  // namespace

int Kill(const TweenKey& key, bool complete) {
    return ForMatching(key, [complete](TweenCore& c) {
        // Completing comes first, while the tween is still alive to be moved to its end. The Kill
        // after it is needed for tweens with auto-kill off, which would otherwise stay alive.
        if (complete) c.Complete(false);
        c.Kill();
        return true;
    });
}

int Complete(const TweenKey& key, bool withCallbacks) {
    return ForMatching(key, [withCallbacks](TweenCore& c) {
        // A finished tween with auto-kill off is still in the manager's list; it is neither
        // completed again nor counted.
        if (c.complete) return false;
        c.Complete(withCallbacks);
        return true;
    });
}

int Pause(const TweenKey& key) {
    return ForMatching(key, [](TweenCore& c) {
        if (!c.playing) return false;
        // Only the flag changes: the tween keeps its time and its place in the manager's list. If
        // three match and one is already paused, the result is 2.
        c.playing = false;
        return true;
    });
}

int Play(const TweenKey& key) {
    return ForMatching(key, [](TweenCore& c) {
        if (c.playing) return false;
        c.playing = true;
        // Makes OnPlay due again at the next advancing update. Tweens already playing were turned
        // away above, so they do not get a second OnPlay.
        c.playPending = true;
        return true;
    });
}

int Restart(const TweenKey& key, bool includeDelay) {
    return ForMatching(key, [includeDelay](TweenCore& c) {
        // Paused and finished tweens restart and count too. One that auto-killed on completing is
        // no longer visited, so replaying by key needs auto-kill off.
        c.Restart(includeDelay);
        return true;
    });
}

int Rewind(const TweenKey& key, bool includeDelay) {
    return ForMatching(key, [includeDelay](TweenCore& c) {
        c.Rewind(includeDelay);
        return true;
    });
}

bool IsTweening(const TweenKey& key) {
    // A tween still waiting out its delay counts, while a paused or finished one does not. Alive
    // is asked as well because ForEach filters only on active and nesting.
    return ForMatching(key, [](TweenCore& c) { return c.playing && !c.complete && c.Alive(); }) > 0;
}

// A sequence counts as one, whatever is nested in it. Tweens that callbacks create during the walk
// are not in the snapshot and survive; those that callbacks kill before their turn are skipped and
// not counted.
int KillAll(bool complete) {
    int count = 0;
    TweenManager::Get().ForEach([&](const std::shared_ptr<TweenCore>& c) {
        if (complete) c->Complete(false);
        c->Kill();
        ++count;
    });
    return count;
}

// Takes any kind of key, a target included. The handles share the cores, so they stay usable after
// a tween in the list is killed.
std::vector<Tween> TweensById(const TweenKey& key, bool playingOnly) {
    std::vector<Tween> out;
    TweenManager::Get().ForEach([&](const std::shared_ptr<TweenCore>& c) {
        if (key.Matches(*c) && c->Alive() && (!playingOnly || (c->playing && !c->complete)))
            out.emplace_back(c);
    });
    return out;
}

// Narrower than the manager's ActiveCount: with one tween running, one paused and one finished
// with auto-kill off, this gives 1 and ActiveCount 3.
int PlayingTweens() {
    int count = 0;
    TweenManager::Get().ForEach([&](const std::shared_ptr<TweenCore>& c) {
        if (c->playing && !c->complete && c->Alive()) ++count;
    });
    return count;
}

}  // namespace engine::tween
