// The trigger volume in the outlet: decides a play's result and pays a capsule that lands in
// it (200 money or its content), then shows it on the prize screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/bonus/ClawMachineBubleItem.h"

namespace tw {

class ClawMachineResultTracker : public engine::Component {
public:
    static constexpr float ResultWindow = 0.4f;
    static constexpr float PrizeDelay = 0.8f;

    engine::Ref<ClawMachineBubleItem> triggeredBubleItem;
    std::string clawMachineToyTag = ClawMachineBubleItem::ClawMachineToyTag;

    static ClawMachineResultTracker* Instance();
    void StartResult() { StartRoutine(GetResult()); }
    engine::Routine GetResult();

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerStay(engine::physics::Collider& other) override;
};

}  // namespace tw
