// A timeline of tweens, intervals and callbacks played as one tween. Tweens added to it
// are controlled by it (their delay becomes their offset; their own loops, endless ones
// once, play inside it). Add everything before it first runs.
//
//   engine::tween::Sequence(gameObject())          // dies with this object
//       .AppendInterval(1.3f)
//       .Append(engine::tween::Scale(transform(), 1.25f, 0.5f).SetEase(engine::Ease::OutBack))
//       .AppendCallback([this] { button->SetInteractable(true); });
#pragma once

#include <functional>

#include "engine/tween/TweenOptions.h"

namespace engine::tween {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;  // an empty handle
    // A new sequence owned by `owner`: it dies with it and Kill(owner) finds it.
    explicit Sequence(const Object& owner);
    // A new sequence that belongs to no object.
    static Sequence Create();

    Sequence& Append(const TweenBase& tween);                // at the current end
    Sequence& Join(const TweenBase& tween);                  // with the last one added
    Sequence& Insert(float atTime, const TweenBase& tween);  // at a time from the start
    Sequence& Prepend(const TweenBase& tween);               // at the start, shifting the rest
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : TweenOptions<Sequence>(std::move(core)) {}
    bool CanEdit(const char* what) const;
    void Place(double at, const TweenBase& tween, bool prepend);
    void Shift(double by);
    void AddCallback(double at, std::function<void()> callback);
};

}  // namespace engine::tween
