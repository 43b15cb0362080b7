// The order's reference picture: it pulses at the start of a station's stage so the player
// looks at it again, and a tap on it enlarges it or brings it back. Once the player has
// tapped the picture the stations' pulses stop for the rest of the run; the pulse when the
// picture is shown again stays.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace tw {

class ReferenceScaller : public engine::Component {
public:
    static ReferenceScaller* Instance();
    static inline bool isNeededScaleEveryStage = true;
    static constexpr float StartDelaySeconds = 1.3f;
    static constexpr float PulseStepSeconds = 0.5f;
    static constexpr float PulseHoldSeconds = 0.2f;
    static constexpr float TapSpeed = 0.5f;  // scale units per second

    float startScale = 1.0f;
    float endScale = 1.6f;
    engine::Ref<engine::ui::Button> currentButton;  // the picture's own button
    bool isScaled = false;

    void Awake() override;
    void OnEnable() override;
    void PulseReference(bool isNeededStartDelay);
    // A tap on the picture.
    void ScaleReference();

private:
    void KillScale();

    engine::tween::Tween scaleSequence;  // the running enlarge or shrink
    engine::tween::Sequence pulseSequence;
    engine::Subscription clickSubscription_;
};

}  // namespace tw
