// Unlocking (offered to the player) and obtaining (owned) content with the designers' rules:
// unlocking brings the content bound to a key and owns at once what is free; obtaining
// unlocks first and pairs each spray colour with its paint can.
#pragma once

#include <functional>
#include <vector>

#include "game/state/ContentKey.h"

namespace tw {

struct UnlockContentSettings;

class UnlockContentManager {
public:
    // The unlock rules; none when the asset is missing (then nothing is bound or priced).
    static const UnlockContentSettings* Settings();

    // False for priced content, content offered for a rewarded video, gift content and the
    // missions' reward stickers (had only by claiming their mission).
    static bool IsFreeObtain(ContentKey key);
    // Whether a key is a daily mission's reward (answered by the missions once that subsystem
    // has set the test; false until then).
    static bool IsMissionReward(ContentKey key);
    static void SetMissionRewardTest(std::function<bool(ContentKey)> test);
    // The keys and their bound keys not yet unlocked are unlocked; the free ones obtained.
    static void UnlockContent(const std::vector<ContentKey>& keys);
    // Unlocks, owns (raising PlayerStorage::OnContentObtained), refreshes the rack toy of each
    // toy key and owns each colour's pair; keys lent for an order and now obtained for real
    // leave the lending buffer.
    static void ObtainContent(const std::vector<ContentKey>& keys);
    // The toy choice station's rack: refreshes the availability of its first toy with that key.
    // Set by the station while it has a rack; none: no rack in the scene.
    static void SetRackToyRefresh(std::function<void(ContentKey)> refresh);
    // Takes back the content lent for one order: no longer owned (still unlocked); buffer emptied.
    static void LockContent();
    // Progress content due at this day and stage (day >= its day and stage >= its stage, each
    // tested on its own) that is neither unlocked nor owned yet, in asset order.
    static std::vector<ContentKey> GetUnlockedContentByProgress(int currentDayIndex, int currentLevelIndex);
};

}  // namespace tw
