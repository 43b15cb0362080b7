// The sound settings the game ships (effects, music) and the recipes they name.
#pragma once

namespace tw {

struct SoundAssets {
    static void RegisterChecks();
};

}  // namespace tw
