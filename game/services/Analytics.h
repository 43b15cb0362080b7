// The custom-event hook: the game builds named events with parameters and hands them
// here. None of them leaves the device; the operations accept their arguments and stop.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tw {

enum class AnalyticsEvent {
    tutorial_started = 0,
    tutorial_step_completed = 1,
    tutorial_completed = 2,
    toy_material_picked = 3,
    toy_skin_picked = 4,
    inflating_toy = 5,
    color_picked = 6,
    bath_bomb_picked = 7,
    bath_bomb_timer = 8,
    painted_toy = 9,
    attach_accessories = 10,
    stiker_picked = 11,
    trade_toy = 12,
    daily_mission_enter = 13,
    daily_mission_complete = 14,
    daily_bonus_collect = 15,
    paid_content_picked = 16,
    rv_fortune_wheel_attemp = 17,
    rv_content_picked = 18,
    rv_extra_money_insta = 19,
    rv_room_upgrade = 20,
};

class Analytics : public engine::Component {
public:
    using EventParams = std::map<std::string, nlohmann::json>;

    // Pairs the i-th key with the i-th value for every key; a key without a value gets null.
    static EventParams ConvertToEventParams(const std::vector<std::string>& keys,
                                            const std::vector<nlohmann::json>& values);
    static void SendEvent(AnalyticsEvent event, const EventParams& parameters = {});
    static void DebugEvent(AnalyticsEvent event, const EventParams& parameters = {});
    static void SendLevelStart(int level);
    static void SendLevelWin(int level);
};

}  // namespace tw
