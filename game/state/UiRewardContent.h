// Shows the items of a content reward under its root (reward screens): accessories and spray
// colours, each posed as its catalogue template says.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/state/RewardContent.h"

namespace tw {

class UiRewardContent : public engine::Component {
public:
    engine::Ref<engine::GameObject> root;  // the parent of the shown items (this object when none)
    int renderLayer = -1;                 // the view's render layer for every part (-1: keep)
    std::vector<engine::Ref<engine::GameObject>> createdObjects;

    // Clear, then one item per key. A key of another kind is the error "No logic for reward
    // view" and stops; a key the catalogue lacks is skipped after the catalogue's log.
    void Set(const RewardContent& reward);
    // Destroys every item this view made.
    void Clear();
};

}  // namespace tw
