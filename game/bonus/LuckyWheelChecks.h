// The wheels' data checks: a prize without a catalogue accessory, a slow-down step
// that never stops the wheel, and a wheel without slots are refused at start.
#pragma once

#include <string>
#include <vector>

#include "game/bonus/LuckyWheelRewardData.h"
#include "game/bonus/NotificationWheelData.h"

namespace tw {

class StorageSettings;

class LuckyWheelChecks {
public:
    static void Register();
    static std::vector<std::string> Prizes(const LuckyWheelRewardData& data, const StorageSettings& storage);
    static std::vector<std::string> Tunables(const LuckyWheelSettings& settings);
    // The returning wheel's tiles cover every final angle; its orders name catalogue toys.
    static std::vector<std::string> ReturningWheel(const NotificationWheelData& data, const StorageSettings& storage);
};

}  // namespace tw
