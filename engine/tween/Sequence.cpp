/*
 * Builds the item list that TweenCore later plays as a timeline. The editing calls check CanEdit,
 * then go through Place for tweens, AddCallback for callbacks, or change the length directly for
 * intervals. They share two marks in the core: duration, where the next append goes, and
 * lastInsert, where the next join goes. Items needn't be added in time order, since the core sorts
 * them by start when it first runs.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace {
// Negative, NaN and infinite times count as 0, so they can't corrupt the timeline's length.
double Seconds(float s) {
    return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0;
}

std::shared_ptr<TweenCore> NewSequenceCore() {
    auto core = std::make_shared<TweenCore>(true);
    core->ease = Ease::Linear;
    TweenManager::Get().Add(core);
    return core;
}
}  // namespace

Sequence::Sequence(const Object& owner) : TweenOptions<Sequence>(NewSequenceCore()) {
    core_->target = &owner;
    core_->lifelines.push_back(owner.liveness());
}

Sequence Sequence::Create() {
    return Sequence(NewSequenceCore());
}

// An empty or killed sequence is refused silently; one that has started up is refused with an
// error, because its items are already sorted and in use.
bool Sequence::CanEdit(const char* what) const {
    if (!core_ || !core_->active) return false;
    if (core_->startupDone) {
        Log::Error("Sequence.{}: the sequence already runs; build it before it starts", what);
        return false;
    }
    return true;
}

// Moves the join mark along with the items, so a later Join still lines up with the same tween.
void Sequence::Shift(double by) {
    for (auto& it : core_->items) it.start += by;
    core_->duration += by;
    core_->lastInsert += by;
}

void Sequence::Place(double at, const TweenBase& tween, bool prepend) {
    const auto& n = tween.core();
    if (!n) return;
    if (!n->active || n->started || n->parent) {
        Log::Error("Sequence: a tween that is running, killed or already nested can't be added");
        return;
    }
    // Walks up through the enclosing sequences too, since a loop of parents would make the
    // recursive Alive and Kill run without end.
    for (TweenCore* p = core_.get(); p; p = p->parent)
        if (p == n.get()) {
            Log::Error("Sequence: a sequence can't contain itself");
            return;
        }
    n->parent = core_.get();
    // Its delay becomes its offset; the sequence runs it, so it never auto-kills or uses speed.
    const double offset = n->delay;
    n->delay = 0.0;
    n->elapsedDelay = 0.0;
    n->delayDone = true;
    n->speedBased = false;
    n->autoKill = false;
    n->playing = true;
    // Must come before FullDuration, which is infinite for endless loops and would leave no place
    // for a next item.
    if (n->loops < 0) n->loops = 1;
    const double length = n->FullDuration();
    TweenCore::Item item;
    item.tween = n;
    item.length = length;
    if (prepend) {
        // Prepending a tween with delay 0.5 and length 1 to a 2 second sequence shifts the rest by
        // 1.5, starts the tween at 0.5 and makes the total 3.5.
        Shift(offset + length);
        item.start = offset;
        // Goes to the front so that the stable sort keeps it ahead of items with the same start.
        core_->items.insert(core_->items.begin(), std::move(item));
        core_->lastInsert = offset;
    } else {
        item.start = at + offset;
        // Includes the tween's delay: appended at 2 with delay 0.5 it starts at 2.5, and a Join
        // then counts from 2.5.
        core_->lastInsert = item.start;
        core_->duration = std::max(core_->duration, item.start + length);
        core_->items.push_back(std::move(item));
    }
}

Sequence& Sequence::Append(const TweenBase& tween) {
    if (CanEdit("Append")) Place(core_->duration, tween, false);
    return *this;
}

Sequence& Sequence::Join(const TweenBase& tween) {
    if (CanEdit("Join")) Place(core_->lastInsert, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenBase& tween) {
    if (CanEdit("Insert")) Place(Seconds(atTime), tween, false);
    return *this;
}

Sequence& Sequence::Prepend(const TweenBase& tween) {
    if (CanEdit("Prepend")) Place(0.0, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanEdit("AppendInterval")) core_->duration += Seconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanEdit("PrependInterval")) Shift(Seconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (CanEdit("AppendCallback")) AddCallback(core_->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (CanEdit("InsertCallback")) AddCallback(Seconds(atTime), std::move(callback));
    return *this;
}

// Leaves lastInsert alone, so a Join after a callback still pairs with the last tween. A callback
// past the end lengthens the sequence to reach it.
void Sequence::AddCallback(double at, std::function<void()> callback) {
    TweenCore::Item item;
    item.start = at;
    item.callback = std::move(callback);
    core_->duration = std::max(core_->duration, at);
    core_->items.push_back(std::move(item));
}

}  // namespace engine::tween
