// A bath bomb on the bath station's tray: after its start delay it bounces for ever (all bombs
// share the bounce identity "BATHBOMBANIMATION", so one call stops them all) and its home for
// the drag input is where its bouncing model rests.
#pragma once

#include "engine/routine/Routine.h"
#include "game/state/ContentItem.h"

namespace tw {

class BathBombColorHandler : public ToyCreateItem {
public:
    static constexpr const char* kBounceId = "BATHBOMBANIMATION";

    engine::Ref<engine::GameObject> animateTransform;
    float startDelay = 0.0f;
    engine::vec3 startPosition{0.0f};

    // Bath bombs are never priced nor offered for a video.
    std::string GetPaidItem() const override { return {}; }
    std::string GetRewardedVideoContentItem() const override { return {}; }

    void OnEnable() override;
    void StartAnimateBounce();
    static void StopAnimateBounce();
    void InitPosition();
    void CompletetdAnimation();

private:
    engine::Routine BounceAfterDelay();
};

}  // namespace tw
