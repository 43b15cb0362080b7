/*
 * Makes the weighted draws and keeps the turns behind the bonus bubbles. Draw serves the type,
 * money and ticket choices; GetNextBonusGroup and GetNextContent walk their lists by indices kept
 * in PlayerStorage.
 */
#include "game/bonus/BubbleBonusesData.h"

#include <random>
#include <stdexcept>

#include "game/framework/ResourceAsset.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(GameExtensions::rng()); }
bool Owned(ContentKey key) { return PlayerStorage::IsContentUnlocked(key) && PlayerStorage::IsContentObtained(key); }
// Takes each chance off a number from 0 to 100 and stops at zero or below. With chances 50, 30 and
// 20, r = 65 leaves 15, then -15: the second entry. Chances summing to less than 100 can give
// null, and the callers then fall back.
template <class List>
const typename List::value_type* Draw(const List& list) {
    float r = Uniform(0.0f, 100.0f);
    for (const auto& entry : list) {
        r -= entry.chance;
        if (r <= 0.0f) return &entry;
    }
    return nullptr;
}
}  // namespace

BubbleBonusesData* BubbleBonusesData::Instance() {
    return ResourceAsset<BubbleBonusesData>(ResourcePath).Mutable();
}

float BubbleBonusesData::RandomBubbleLifeDuration() const { return Uniform(minLifeDuration, maxLifeDuration); }

BubbleBonusesData::BonusType BubbleBonusesData::GetRandomSingleBonusType() const {
    const BonusTypeWithChance* hit = Draw(bonusTypesWithChances);
    return hit ? hit->bonusType : BonusType::Money;
}

int BubbleBonusesData::GetRandomMoneyAmount() const {
    const ValueWithChance* hit = Draw(money);
    return hit ? hit->value : (money.empty() ? 0 : money.front().value);
}

int BubbleBonusesData::GetRandomTicketsAmount() const {
    const ValueWithChance* hit = Draw(tickets);
    return hit ? hit->value : (tickets.empty() ? 0 : tickets.front().value);
}

// True means some key is not obtained and so not Owned, which ensures that GetNextContent will not
// throw.
bool BubbleBonusesData::IsExistsClosedContent() const {
    for (ContentKey key : contents)
        if (!PlayerStorage::IsContentObtained(key)) return true;
    return false;
}

// Throws when every key is owned or the list is empty, so the modulo never divides by zero. With
// four keys and index 6 it tries key 2 and, if that is owned, takes the first open one.
ContentKey BubbleBonusesData::GetNextContent() const {
    bool anyOpen = false;
    for (ContentKey key : contents) anyOpen = anyOpen || !Owned(key);
    if (!anyOpen) throw std::runtime_error("Error!");
    const int j = PlayerStorage::BubbleBonusNextContentKeyIndex();
    PlayerStorage::SetBubbleBonusNextContentKeyIndex(PlayerStorage::SaturatingAdd(j, 1));
    const ContentKey k = contents[static_cast<size_t>(j) % contents.size()];
    if (!Owned(k)) return k;
    for (ContentKey key : contents)
        if (!Owned(key)) return key;
    return ContentKey::None;
}

// With three groups, index 7 gives group 1. The pointer leads into the settings themselves, so
// changes by ConfigureBonus last.
BubbleBonusesData::BonusGroup* BubbleBonusesData::GetNextBonusGroup() {
    if (bonusGroups.empty()) return nullptr;
    const int i = PlayerStorage::BubbleBonusNextGroupIndex();
    PlayerStorage::SetBubbleBonusNextGroupIndex(PlayerStorage::SaturatingAdd(i, 1));
    return &bonusGroups[static_cast<size_t>(std::max(i, 0)) % bonusGroups.size()];
}

}  // namespace tw
