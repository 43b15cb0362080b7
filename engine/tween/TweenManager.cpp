/*
 * Holds the registered cores and ticks the top-level ones once a frame from an engine hook. Cores
 * added during a pass wait in a second list, so the main list does not grow under the loop. After
 * the loop, dead cores are released, dead and nested ones leave the list, and the waiting ones
 * join.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(Phase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // The hook's lambda captures this, so it must go before the lists do.
    engine_.RemoveHook(hook_);
    // The scenes are gone by now: drop every tween without calling anything.
    for (auto* list : {&tweens_, &joining_})
        for (auto& c : *list) {
            c->active = false;
            c->playing = false;
        }
    for (auto* list : {&tweens_, &joining_})
        for (auto& c : *list)
            if (!c->parent) c->Release();
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
    (updating_ ? joining_ : tweens_).push_back(std::move(core));
}

bool TweenManager::Gone(const std::shared_ptr<TweenCore>& c) {
    // A nested core is still active but its sequence drives it; ticking it here too would advance
    // it twice.
    return !c->active || c->parent != nullptr;
}

void TweenManager::Update() {
    const TimeState& time = engine_.time();
    const double scaled = time.deltaTime;
    const double unscaled = time.unscaledDeltaTime;
    updating_ = true;
    bool sweep = false;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *tweens_[i];
        if (Gone(tweens_[i])) {
            sweep = true;
            continue;
        }
        try {
            c.Tick(c.unscaled ? unscaled : scaled);
        } catch (const std::exception& ex) {
            // An exception costs only the tween that threw; the rest still get their tick.
            Log::Error("Exception in tween update: {}", ex.what());
            c.Kill();
        }
        if (!c.active) sweep = true;
    }
    updating_ = false;
    if (sweep) {
        // Released after the loop, when no callback from this pass is still running, and before
        // the erase drops the list's share.
        for (auto& c : tweens_)
            if (!c->active && !c->parent) c->Release();
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), Gone), tweens_.end());
    }
    if (!joining_.empty()) {
        for (auto& c : joining_) tweens_.push_back(std::move(c));
        joining_.clear();
    }
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& c : *list)
            if (!Gone(c) && c->Alive()) ++count;
    return count;
}

void TweenManager::ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) {
    // A snapshot: fn may create or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> all;
    all.reserve(tweens_.size() + joining_.size());
    for (const auto* list : {&tweens_, &joining_})
        for (const auto& c : *list)
            if (!Gone(c)) all.push_back(c);
    // Checked again, since an earlier fn may have killed or nested it.
    for (const auto& c : all)
        if (!Gone(c)) fn(c);
}

float TweenManager::Random01() {
    // xorshift64*: the same sequence on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, not 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace engine::tween
