// A catalogue item on its own: the model of its key with the content item rules (owned,
// priced, video-locked, "new"). Used where content is shown outside its station: reward
// views, the unlock announcer, the content sheet. The stations' own items add their
// behaviour on the same models.
#pragma once

#include <string>

#include "game/state/ToyCreateItem.h"

namespace tw {

class ContentItem : public ToyCreateItem {
public:
    std::string GetPaidItem() const override { return PaidItemFor(GetContentKey()); }
    std::string GetRewardedVideoContentItem() const override { return VideoLockFor(GetContentKey()); }

    // The price tag and video lock templates of a key's kind (UnlockContentSettings); none
    // for bath bombs and the kinds without tags.
    static std::string PaidItemFor(ContentKey key);
    static std::string VideoLockFor(ContentKey key);
};

}  // namespace tw
