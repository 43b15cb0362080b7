#include "game/ui/Tutorial.h"

namespace tw {

void Tutorial::ShowTutorial(const std::string& key, bool /*ignorePassedTutorialStep*/) {
    lastRequestedStep = key;
}

}  // namespace tw
