// The settings assets of the level flow (game configuration, station lists, catalogue):
// their checks.
#pragma once

namespace tw {

class FlowAssets {
public:
    static void RegisterChecks();
};

}  // namespace tw
