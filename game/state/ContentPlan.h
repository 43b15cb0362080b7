// The content a player meets day by day, as the unlock rules give it: what each day brings,
// what it pays (an estimate per toy level) and which prices stand open after buying the
// cheapest affordable item whenever the money allows. The asset check prints it and refuses
// a first-week day that brings nothing.
#pragma once

#include <string>
#include <vector>

#include "game/state/ContentKey.h"

namespace tw {

struct StorageSettings;
struct UnlockContentSettings;

class ContentPlan {
public:
    struct DayRow {
        int day = 0;
        std::vector<ContentKey> newKeys;  // offered for the first time this day (bound content included)
        int toyLevels = 0;                // levels that build or repair a toy
        float estimatedPay = 0.0f;
        std::vector<ContentKey> bought;   // bought this day, cheapest first
        std::vector<int> openPrices;      // offered, priced and not yet bought at the day's end
    };

    static std::vector<DayRow> Days(const UnlockContentSettings& unlock, const StorageSettings& storage, int days,
                                    float payPerToyLevel);
    static std::string Table(const std::vector<DayRow>& rows);
};

}  // namespace tw
