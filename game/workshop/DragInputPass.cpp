/*
 * Steps the registered drag controllers from a BeginFrame hook. Each DragInput adds itself in
 * OnEnable and removes itself in OnDisable. The list holds raw pointers, so a controller has to
 * leave it before it is destroyed.
 */
#include "game/workshop/DragInputPass.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/workshop/DragInput.h"

namespace tw {

DragInputPass::DragInputPass(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(
        engine::Phase::BeginFrame, [this] { Run(); }, kBeginFrameOrder);
}

// The hook captures this, so it must not outlive the pass.
DragInputPass::~DragInputPass() {
    engine_.RemoveHook(hook_);
}

// Ignoring a repeated Add keeps a controller from stepping twice a frame; the stable sort leaves
// equal PassOrder values in the order they were added.
void DragInputPass::Add(DragInput* controller) {
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) return;
    controllers_.push_back(controller);
    std::stable_sort(controllers_.begin(), controllers_.end(),
                     [](const DragInput* a, const DragInput* b) { return a->PassOrder() < b->PassOrder(); });
}

void DragInputPass::Remove(DragInput* controller) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), controller), controllers_.end());
}

void DragInputPass::Run() {
    // A controller may be disabled by what another one's step triggers: walk a copy by Ref.
    std::vector<engine::Ref<DragInput>> now(controllers_.begin(), controllers_.end());
    // Skips a controller destroyed or disabled earlier in the walk; one added during it first
    // steps on the next Run.
    for (auto& c : now)
        if (c && c->isActiveAndEnabled()) c->Step();
}

}  // namespace tw
