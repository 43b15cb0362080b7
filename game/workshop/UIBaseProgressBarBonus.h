// A marker on a station's bonus bar, one per bonus: it lights up once when the bar passes
// its mark (its particle restarts, its animator's "Active" goes on) and dims and re-arms
// when the bar drops below it again (an undo).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/event/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/state/SpotBonus.h"

namespace tw {

class UIBaseProgressBarBonus : public engine::Component {
public:
    static constexpr const char* ActiveBool = "Active";

    engine::Ref<engine::GameObject> particle;
    engine::Ref<engine::ui::Image> topImage;  // scaled to nothing when the marker is bound
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::anim::Animator> animator;
    engine::tween::Sequence animationSequence;
    SpotBonus relatedSpotBonus;
    bool isNeededAnimation = false;  // armed to light up

    void Initialize(const SpotBonus& bonus, engine::ui::Slider* slider);
    void Deinitialize();
    bool IsBound() const { return valueSubscription_.active(); }

    virtual void AnimateIn();
    virtual void AnimateOut();

    // The marker's answer to a bar value (what the slider's change event calls).
    void OnProgressChanged(float progress);

private:
    void KillSequence();
    engine::Subscription valueSubscription_;
};

}  // namespace tw
