// A date and time on the player's local clock (no time zone attached), to the second:
// what the phone's notification service and the game's calendars work with.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

using LocalDateTime = std::chrono::local_seconds;

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                int second = 0);
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59: the range every date-time is kept in.
LocalDateTime EarliestLocalDateTime();
LocalDateTime LatestLocalDateTime();
int HourOf(LocalDateTime t);
// "2024-05-01 14:00:00"; ParseLocalDateTime reads the same form back.
std::string FormatLocalDateTime(LocalDateTime t);
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

}  // namespace engine::platform
