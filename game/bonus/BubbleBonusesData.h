// The bonus bubbles' settings (one asset, "Ingame/BubbleBonusesData"): the groups spawned in
// turn, the bubbles' life, and the weighted amounts and kinds of the single random bubble.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct BubbleBonusesData {
    static constexpr const char* ResourcePath = "Ingame/BubbleBonusesData";
    enum class BonusType { Money = 1, Tickets = 2, Content = 3 };
    struct ValueWithChance {
        int value = 0;
        float chance = 0.0f;
    };
    struct BonusTypeWithChance {
        BonusType bonusType = BonusType::Money;
        float chance = 0.0f;
    };
    struct Bonus {
        BonusType bonusType = BonusType::Money;
        int value = 0;
        ContentKey contentKey = ContentKey::None;
    };
    struct BonusGroup {
        std::vector<Bonus> bonusesInsideBubble;
    };

    float minLifeDuration = 10.0f;
    float maxLifeDuration = 15.0f;
    std::vector<ValueWithChance> money;
    std::vector<ValueWithChance> tickets;
    std::vector<ContentKey> contents;
    std::vector<BonusTypeWithChance> bonusTypesWithChances;
    std::vector<BonusGroup> bonusGroups;
    float deltaTimeBetweenGroupsBonus = 3.0f;

    float RandomBubbleLifeDuration() const;
    BonusType GetRandomSingleBonusType() const;
    int GetRandomMoneyAmount() const;
    int GetRandomTicketsAmount() const;
    bool IsExistsClosedContent() const;
    ContentKey GetNextContent() const;
    // The next group in turn (the turn is counted in the save record); none without groups.
    BonusGroup* GetNextBonusGroup();
    const std::vector<ContentKey>& Contents() const { return contents; }
    float DeltaTimeBetweenGroupsBonus() const { return deltaTimeBetweenGroupsBonus; }

    // The running game's copy (entries turned into tickets stay so for the run only).
    static BubbleBonusesData* Instance();
};
TW_FIELDS(BubbleBonusesData::ValueWithChance, value, chance)
TW_FIELDS(BubbleBonusesData::BonusTypeWithChance, bonusType, chance)
TW_FIELDS(BubbleBonusesData::Bonus, bonusType, value, contentKey)
TW_FIELDS(BubbleBonusesData::BonusGroup, bonusesInsideBubble)
TW_FIELDS(BubbleBonusesData, minLifeDuration, maxLifeDuration, money, tickets, contents, bonusTypesWithChances, bonusGroups,
          deltaTimeBetweenGroupsBonus)

}  // namespace tw
