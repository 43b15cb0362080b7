// Stand-in for the store rating prompt until it is built: logs that it would ask.
#pragma once

#include "engine/core/Log.h"

namespace tw {

class AppRating {
public:
    static void RateAndReview() { engine::Log::Info("Rating prompt: not built yet"); }
};

}  // namespace tw
