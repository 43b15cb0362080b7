// The trigger volume under the claw: remembers the capsule inside it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bonus/ClawMachineBubleItem.h"

namespace tw {

class ClawCaptureController : public engine::Component {
public:
    engine::Ref<ClawMachineBubleItem> triggeredBubleItem;
    std::string clawMachineToyTag = ClawMachineBubleItem::ClawMachineToyTag;

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnTriggerStay(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
};

}  // namespace tw
