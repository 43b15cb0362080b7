// The social feed's screen, built by code as a scene file would: the feed grid (profile
// with posts and followers, the likes bar with its gift, two columns of 432-unit tiles), the
// result panel (photo frame, likes with hearts, money and tickets, the multiplier dial with
// its hand, the pay buttons), the white flash and the recording overlay. Registered as the
// UI hub's feed template.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class InstagramController;

class InstagramTemplate {
public:
    static void Register();
    // Builds the feed into `root` (a stretched UI object) and returns its controller.
    static InstagramController* Build(engine::GameObject& root);
};

}  // namespace tw
