/*
 * Keeps one replaceable source for the current time and converts time points to and from local
 * date-time text. Now asks the function held by Clock when one is set, and otherwise the system
 * clock. The text holds whole seconds, so a fraction is lost on the way there and back.
 */
#include "game/state/WallClock.h"

#include <cstdio>
#include <ctime>

namespace tw {

std::function<WallClock::TimePoint()>& WallClock::Clock() {
    static std::function<TimePoint()> clock;
    return clock;
}

WallClock::TimePoint WallClock::Now() {
    const auto& clock = Clock();
    return clock ? clock() : std::chrono::system_clock::now();
}

void WallClock::SetForTests(std::function<TimePoint()> clock) {
    Clock() = std::move(clock);
}

std::string WallClock::ToLocalText(TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::optional<WallClock::TimePoint> WallClock::ParseLocalText(const std::string& text) {
    // %n stores how many characters were read, and this must equal the text's length: a
    // 19-character date with one more letter behind it gives 19 against 20 and is refused.
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || hour > 23 || minute > 59 ||
        second > 60 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime rolls impossible dates over instead of failing: 02/30/2023 comes back as March 2, so
    // the changed day and month reveal it.
    if (t == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace tw
