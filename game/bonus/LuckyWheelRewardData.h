// The lucky wheel's prizes and its tunables. The prizes: the money slot's key (a catalogue
// accessory, the coin stack shown in money slots), the ordinary prizes and the jackpots, each
// in priority order; every key needs a catalogue accessory. The tunables: the spin speed,
// the slow-down steps, the blink periods, the presentation delays and the slot count.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct LuckyWheelRewardData {
    static constexpr const char* ResourcePath = "Ingame/LuckyWheelRewardData";
    ContentKey moneyContentKey = ContentKey::Money;
    std::vector<ContentKey> listDefaultReward;
    std::vector<ContentKey> listJeckpotReward;

    ContentKey MoneyContentKey() const { return moneyContentKey; }
    const std::vector<ContentKey>& ListDefaultReward() const { return listDefaultReward; }
    const std::vector<ContentKey>& ListJeckpotReward() const { return listJeckpotReward; }
};
TW_FIELDS(LuckyWheelRewardData, moneyContentKey, listDefaultReward, listJeckpotReward)

struct LuckyWheelSettings {
    static constexpr const char* ResourcePath = "Ingame/LuckyWheelSettings";
    float startSpeed = 720.0f;     // degrees a second
    float stepSlowdown = 0.1f;     // fraction of the speed taken off per step (above 0)
    float delaySlowdown = 0.15f;   // seconds a step
    float firstAnimDelay = 0.5f;   // idle blink period
    float secondAnimDelay = 0.08f; // spinning blink period at the spin's start
    float thirdAnimDelay = 0.12f;  // finish blink period
    float delayGetReward = 0.4f;   // before the win is presented
    float fade = 0.75f;            // overlay alpha at full darkness
    int slots = 8;                 // prize slots round the wheel (above 0)
};
TW_FIELDS(LuckyWheelSettings, startSpeed, stepSlowdown, delaySlowdown, firstAnimDelay, secondAnimDelay, thirdAnimDelay,
          delayGetReward, fade, slots)

}  // namespace tw
