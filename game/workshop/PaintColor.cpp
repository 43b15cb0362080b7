/*
 * Pairs two shared lists, the enabled paints and the weakly held counters: OnEnable walks the
 * counters and AddCounter walks the paints, so a pair meets whichever comes second. Each paint
 * keeps the ids the counters gave it and uses them to take itself out again.
 */
#include "game/workshop/PaintColor.h"

#include <algorithm>

namespace tw {

namespace {
std::vector<PaintColor*>& Colors() {
    // Created on first use, so it exists however early a component asks for it.
    static std::vector<PaintColor*> colors;
    return colors;
}
std::vector<std::weak_ptr<engine::paint::ColorCounter>>& Counters() {
    static std::vector<std::weak_ptr<engine::paint::ColorCounter>> counters;
    return counters;
}
}  // namespace

std::vector<PaintColor*> PaintColor::Present() {
    return Colors();
}

void PaintColor::AddCounter(const std::shared_ptr<engine::paint::ColorCounter>& counter) {
    if (!counter) return;
    auto& counters = Counters();
    std::erase_if(counters, [](const auto& c) { return c.expired(); });
    counters.push_back(counter);
    for (PaintColor* paint : Colors()) paint->Register(counter);
}

void PaintColor::Register(const std::shared_ptr<engine::paint::ColorCounter>& counter) {
    std::erase_if(registrations_, [](const Registration& r) { return r.counter.expired(); });
    registrations_.push_back({counter, counter->AddColor(engine::Color32::From(color))});
}

void PaintColor::UnregisterAll() {
    for (const Registration& r : registrations_)
        if (auto counter = r.counter.lock()) counter->RemoveColor(r.id);
    registrations_.clear();
}

void PaintColor::OnEnable() {
    // Keeps a paint from being listed twice; the matching test in OnDisable makes the second call
    // from OnDestroy harmless.
    if (present_) return;
    present_ = true;
    Colors().push_back(this);
    auto& counters = Counters();
    std::erase_if(counters, [](const auto& c) { return c.expired(); });
    for (const auto& weak : counters)
        if (auto counter = weak.lock()) Register(counter);
}

void PaintColor::OnDisable() {
    if (!present_) return;
    present_ = false;
    std::erase(Colors(), this);
    UnregisterAll();
}

void PaintColor::SetColor(const engine::Color& c) {
    color = c;
    // A disabled paint only stores the colour, and OnEnable registers it later.
    if (!present_) return;
    UnregisterAll();
    for (const auto& weak : Counters())
        if (auto counter = weak.lock()) Register(counter);
}

}  // namespace tw
