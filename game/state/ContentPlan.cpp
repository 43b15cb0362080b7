/*
 * Simulates play level by level, three levels to a day, and lays the outcome out as a text table.
 * Each level first offers what the unlock rules open, then adds its pay, then spends the money on
 * the cheapest offered prices; offered keys, bought keys and money carry over from day to day.
 * Table only formats the rows that Days returns.
 */
#include "game/state/ContentPlan.h"

#include <algorithm>
#include <fmt/format.h>

#include "game/state/Day.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"

namespace tw {

namespace {

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list.push_back(' ');
    list.append(item);
}

bool Has(const std::vector<ContentKey>& keys, ContentKey key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::vector<ContentPlan::DayRow> ContentPlan::Days(const UnlockContentSettings& unlock, const StorageSettings& storage,
                                                   int days, float payPerToyLevel) {
    // A negative count gives no rows, and the level loop below does not run either.
    std::vector<DayRow> rows(static_cast<size_t>(std::max(days, 0)));
    std::vector<ContentKey> offered, bought;
    float money = 0.0f;
    auto offer = [&](ContentKey key, DayRow& row) {
        std::vector<ContentKey> withBound{key};
        // Bound keys are added as returned; what is bound to them is not looked up in turn.
        for (ContentKey bound : unlock.GetDependedContentKeys(key)) withBound.push_back(bound);
        for (ContentKey k : withBound)
            if (!Has(offered, k)) {
                offered.push_back(k);
                row.newKeys.push_back(k);
            }
    };
    for (int level = 0; level < days * Day::StagesPerDay; ++level) {
        const int day = level / Day::StagesPerDay, stage = level % Day::StagesPerDay;
        DayRow& row = rows[static_cast<size_t>(day)];
        row.day = day;
        if (level == 0)
            for (ContentKey key : unlock.InitialUnlockedContentKeys()) offer(key, row);
        // Day and stage are tested separately: an entry for day 1, stage 2 first passes at level 5
        // (5 / 3 = 1, 5 % 3 = 2). It passes again on the last stage of later days, where offer
        // skips it.
        for (const UnlockContentSettings::Data& entry : unlock.AllData())
            if (day >= entry.unlockDayIndex && stage >= entry.unlockLevelIndex) offer(entry.key, row);
        // The level is played: toy orders and repairs pay, then the cheapest open price is bought.
        if (storage.GetCurrentDay(day).TaskAt(stage) != Day::Task::AuctionInvite) {
            ++row.toyLevels;
            row.estimatedPay += payPerToyLevel;
            money += payPerToyLevel;
        }
        // With 250 in hand and 100, 120 and 200 open, this buys 100 and 120, leaving 30, and stops
        // at 200. Once the cheapest is out of reach, so is the rest.
        for (;;) {
            ContentKey cheapest = ContentKey::None;
            int price = 0;
            // Of equal prices the one listed first wins.
            for (const UnlockContentSettings::PaidContent& paid : unlock.lockedPaidContentKeys)
                if (Has(offered, paid.key) && !Has(bought, paid.key) && (cheapest == ContentKey::None || paid.price < price)) {
                    cheapest = paid.key;
                    price = paid.price;
                }
            if (cheapest == ContentKey::None || money < static_cast<float>(price)) break;
            money -= static_cast<float>(price);
            bought.push_back(cheapest);
            row.bought.push_back(cheapest);
        }
        // Taken after the last stage's buying, in list order and not by price.
        if (stage == Day::StagesPerDay - 1)
            for (const UnlockContentSettings::PaidContent& paid : unlock.lockedPaidContentKeys)
                if (Has(offered, paid.key) && !Has(bought, paid.key)) row.openPrices.push_back(paid.price);
    }
    return rows;
}

std::string ContentPlan::Table(const std::vector<DayRow>& rows) {
    // Widths are minimums, so a long list pushes the later columns right.
    std::string out = fmt::format("{:<4} {:>4} {:>7} {:<38} {:<20} {}\n", "day", "new", "pay", "bought", "open prices", "new keys");
    for (const DayRow& row : rows) {
        std::string bought, open, keys;
        for (ContentKey k : row.bought) Append(bought, ContentKeyName(k));
        for (int p : row.openPrices) Append(open, std::to_string(p));
        for (ContentKey k : row.newKeys) Append(keys, ContentKeyName(k));
        out += fmt::format("{:<4} {:>4} {:>7.0f} {:<38} {:<20} {}\n", row.day, row.newKeys.size(), row.estimatedPay,
                           bought.empty() ? "-" : bought, open.empty() ? "-" : open, keys);
    }
    return out;
}

}  // namespace tw
