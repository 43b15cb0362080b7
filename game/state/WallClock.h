// The device's wall clock for timers kept across runs (entry time, daily periods). Tests
// put a fixed clock in its place.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tw {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // nullptr: back to the system clock.
    static void SetForTests(std::function<TimePoint()> clock);

    // Local date and time as the general date-time text "MM/dd/yyyy HH:mm:ss", and back
    // (none when the text is not such a date).
    static std::string ToLocalText(TimePoint time);
    static std::optional<TimePoint> ParseLocalText(const std::string& text);

private:
    static std::function<TimePoint()>& Clock();
};

}  // namespace tw
