// The tutorial's hand-pointer hints. For now only its entry point: stations ask for a step
// by name; the hints themselves come with the tutorial.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace tw {

class Tutorial : public engine::Component {
public:
    void ShowTutorial(const std::string& key, bool ignorePassedTutorialStep);

    std::string lastRequestedStep;  // the last step a station asked for
    int currentStep = 0;            // the step index a tray reports when it snaps (TutorStep)
};

}  // namespace tw
