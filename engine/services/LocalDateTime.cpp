/*
 * Builds, splits, prints and parses second-precision local times using the chrono calendar types,
 * with no time zone conversion. Parsing checks every field before it hands them to
 * MakeLocalDateTime, which does no checking itself.
 */
#include "engine/services/LocalDateTime.h"

#include <fmt/format.h>

#include <cstdio>

namespace engine::platform {

using namespace std::chrono;

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // A day past the month's end rolls over instead of failing: 30 February 2023 becomes 2 March.
    const local_days d{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return d + hours{hour} + minutes{minute} + seconds{second};
}

LocalDateTime EarliestLocalDateTime() {
    return MakeLocalDateTime(1, 1, 1);
}
LocalDateTime LatestLocalDateTime() {
    return MakeLocalDateTime(9999, 12, 31, 23, 59, 59);
}

int HourOf(LocalDateTime t) {
    // floor rounds towards the past, so times before 1970 still give 0 to 23: one hour before the
    // epoch belongs to the previous day, hour 23.
    const auto day = floor<days>(t);
    return static_cast<int>(duration_cast<hours>(t - day).count());
}

std::string FormatLocalDateTime(LocalDateTime t) {
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    const std::string copy(text);
    // The trailing %c catches leftover text: "2024-05-01 14:00:00x" converts seven items, not six,
    // and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    const year_month_day ymd{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    // Catches days the range test lets through, such as 31 April.
    if (!ymd.ok()) return std::nullopt;
    return MakeLocalDateTime(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s);
}

}  // namespace engine::platform
