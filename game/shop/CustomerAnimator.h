// The customers' body animation: idle, walks (plain, with the toy, with the broken toy),
// six greetings, the three reactions that each end in the hand-over pose tagged
// "WalkingGiftStartPos", the selfie, and the auction's raise-hand, leave, cheers and poses.
// Clips move the rig's parts by path ("Rig/ArmL").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace tw {

class CustomerAnimator {
public:
    static constexpr const char* GiftStartTag = "WalkingGiftStartPos";
    // One shared controller for every customer.
    static std::shared_ptr<const engine::anim::AnimatorController> Controller();
    // Every trigger the customers set.
    static std::vector<std::string> Triggers();
};

}  // namespace tw
