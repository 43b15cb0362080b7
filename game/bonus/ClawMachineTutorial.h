// Hand and text hints over the claw machine until the first grab; then gone for good.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace tw {

class ClawMachineTutorial : public engine::Component {
public:
    static constexpr const char* IsClawMachineTutorialPassedKey = "IsClawMachineTutorialPassed";
    // Shared by all instances and not stored itself, so it is false at each program start; Update
    // turns it into the lasting Prefs flag.
    static inline bool isGrabed = false;

    engine::Ref<engine::GameObject> tutorialHand;
    engine::Ref<engine::GameObject> tutorialText;
    engine::Ref<engine::ui::Image> infinityImage;
    std::vector<engine::Ref<engine::GameObject>> pointsForHand;
    float handCycleTime = 2.0f;
    float timeForStep = 0.0f;
    // True from the end of the hand's growth until its hiding begins.
    bool isStartedHandAnimation = false;
    // Set when the hand is dismissed; from then on a release may bring up the text.
    bool isEndedHandAnimation = false;
    bool isStartedTextAnimation = false;

    static bool IsPassed();

    void Awake() override;
    void Update() override;
    void SetTutorialHandActive(bool isActive);
    void SetTutorialTextActive(bool isActive);
    void AnimateHand();
};

}  // namespace tw
