// The settings assets of the level flow (game configuration, station lists, catalogue):
// where the by-type ones live and their checks.
#pragma once

namespace tw {

class FlowAssets {
public:
    static void RegisterPaths();
    static void RegisterChecks();
};

}  // namespace tw
