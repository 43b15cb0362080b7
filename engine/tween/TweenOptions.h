// The chainable settings shared by tweens and sequences; each returns the handle itself so
// calls read as one sentence: Scale(t, 1.2f, 0.5f).SetEase(Ease::OutBack).SetDelay(1).
#pragma once

#include "engine/tween/TweenBase.h"

namespace engine::tween {

template <class Self>
class TweenOptions : public TweenBase {
public:
    Self& SetEase(Ease ease) { return DoEase(ease, -1.0f, 0.0f); }
    // overshootOrAmplitude: the overshoot of back curves or the amplitude of elastic ones.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
        return DoEase(ease, overshootOrAmplitude, period);
    }
    // Waits before starting (only before it started; nested tweens must set it before
    // being added, where it becomes their offset).
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // loops: how many times it plays (-1 = for ever; 0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    Self& SetId(std::string id) {
        DoSetId(std::move(id));
        return self();
    }
    Self& SetId(const char* id) {
        DoSetId(std::string(id ? id : ""));
        return self();
    }
    Self& SetId(int id) {
        DoSetId(id);
        return self();
    }
    // The object Kill(target) and friends find it by; it also dies when that object is
    // destroyed. nullptr clears the target.
    Self& SetTarget(const Object* target) {
        DoSetTarget(target, false);
        return self();
    }
    Self& SetTarget(const Object& target) {
        DoSetTarget(&target, false);
        return self();
    }
    // An empty Ref means the target is already gone: the tween dies at once.
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        DoSetTarget(target.get(), true);
        return self();
    }
    // Ties its life to another object without making it the target.
    Self& SetLink(const Object& owner) {
        DoSetLink(owner);
        return self();
    }
    // true: runs on unscaled time (ignores the time scale, so it plays at time scale 0).
    Self& SetUpdate(bool unscaledTime) {
        DoSetUpdate(unscaledTime);
        return self();
    }
    // false: stays alive after completing (for Restart/Rewind); default true.
    Self& SetAutoKill(bool autoKill) {
        DoSetAutoKill(autoKill);
        return self();
    }

    Self& OnStart(std::function<void()> fn) { return DoCallback(Callback::Start, std::move(fn)); }
    Self& OnPlay(std::function<void()> fn) { return DoCallback(Callback::Play, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return DoCallback(Callback::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) {
        return DoCallback(Callback::StepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) { return DoCallback(Callback::Complete, std::move(fn)); }
    // Also fires when it dies with its target; the target is gone then, so don't touch it.
    Self& OnKill(std::function<void()> fn) { return DoCallback(Callback::Kill, std::move(fn)); }

    Self& Pause() {
        DoPause();
        return self();
    }
    Self& Play() {
        DoPlay();
        return self();
    }

protected:
    using TweenBase::TweenBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& DoEase(Ease ease, float param, float period) {
        DoSetEase(ease, param, period);
        return self();
    }
    Self& DoCallback(Callback which, std::function<void()> fn) {
        DoSetCallback(which, std::move(fn));
        return self();
    }
};

}  // namespace engine::tween
