// Pulses the order's reference picture between stages, so the player looks at it again.
// Once the player has tapped the picture the stations' pulses stop for the rest of the run.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace tw {

class ReferenceScaller : public engine::Component {
public:
    static inline bool isNeededScaleEveryStage = true;

    engine::Ref<engine::ui::Button> button;
    engine::vec3 startScale{1.0f};
    engine::vec3 endScale{1.25f};

    void Awake() override;
    void PulseReference(bool isNeededStartDelay);
};

}  // namespace tw
