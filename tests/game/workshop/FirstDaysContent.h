// The content a player has unlocked a few days in (every entry due by day 3), every other
// piece of it owned: what the station trays of the pictures are filled with.
#pragma once

#include <vector>

#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentSettings.h"

namespace tw::test {

inline void PlayAFewDays() {
    std::vector<ContentKey> keys;
    if (const UnlockContentSettings* settings = UnlockContentSettings::asset.Value())
        for (const UnlockContentSettings::Data& entry : settings->AllData())
            if (entry.unlockDayIndex <= 3) keys.push_back(entry.key);
    PlayerStorage::UnlockContent(keys);
    std::vector<ContentKey> owned;
    for (size_t i = 0; i < keys.size(); i += 2) owned.push_back(keys[i]);
    PlayerStorage::ObtainContent(owned);
}

}  // namespace tw::test
