/*
 * Converts between UTC instants, local times and their text. UtcOffsetRule finds the offset at an
 * instant, either from the C library's zone or from a sorted list of switches, and ToUtc inverts
 * that by trying candidate offsets. The WallClock conversions go through the virtual zone(), so a
 * clock only has to supply an instant and a rule.
 */
#include "engine/services/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace engine::platform {

using namespace std::chrono;

UtcOffsetRule UtcOffsetRule::Fixed(minutes offset) {
    UtcOffsetRule r;
    r.before_ = offset;
    return r;
}

UtcOffsetRule UtcOffsetRule::DeviceZone() {
    UtcOffsetRule r;
    r.device_ = true;
    return r;
}

UtcOffsetRule UtcOffsetRule::Switches(minutes before, std::vector<Switch> switches) {
    UtcOffsetRule r;
    r.before_ = before;
    // OffsetAt stops at the first later switch, so the list must be in order. The stable sort
    // keeps equal instants as given, and the last of them wins.
    std::stable_sort(switches.begin(), switches.end(),
                     [](const Switch& a, const Switch& b) { return a.first < b.first; });
    r.switches_ = std::move(switches);
    return r;
}

seconds UtcOffsetRule::OffsetAt(UtcInstant instant) const {
    if (device_) {
        const std::time_t t = static_cast<std::time_t>(instant.time_since_epoch().count());
        std::tm tm{};
        // An instant the C library cannot break down reads as UTC.
        if (!localtime_r(&t, &tm)) return seconds{0};
        return seconds{tm.tm_gmtoff};
    }
    minutes offset = before_;
    for (const Switch& s : switches_) {
        // A switch already applies at its own instant.
        if (s.first > instant) break;
        offset = s.second;
    }
    return offset;
}

UtcInstant UtcOffsetRule::ToUtc(LocalDateTime local) const {
    const UtcInstant asUtc{local.time_since_epoch()};
    // Offsets within a day of the local time: the one before it and any that follow.
    std::vector<seconds> candidates{OffsetAt(asUtc - days{1})};
    if (device_) {
        candidates.push_back(OffsetAt(asUtc));
        candidates.push_back(OffsetAt(asUtc + days{1}));
    } else {
        // Switches far from the local time may be added too; the check in the loop below drops
        // offsets not in force at the instant they give.
        for (const Switch& s : switches_) candidates.push_back(s.second);
    }
    std::optional<UtcInstant> best;
    for (const seconds o : candidates) {
        const UtcInstant instant = asUtc - o;
        // An offset counts only if it is in force at the instant it leads to. With 120 minutes
        // going to 60 at 01:00 UTC, local 02:30 fits both 00:30 and 01:30 UTC, and 00:30 is kept.
        if (OffsetAt(instant) == o && (!best || instant < *best)) best = instant;
    }
    // No candidate fits a skipped time. With 60 minutes going to 120 at 01:00 UTC, local 02:30
    // uses 60 and gives 01:30 UTC, which the clock shows as 03:30.
    return best ? *best : asUtc - candidates.front();
}

LocalDateTime WallClock::ToLocal(UtcInstant instant) const {
    return LocalDateTime{instant.time_since_epoch() + zone().OffsetAt(instant)};
}

UtcInstant WallClock::Earliest() {
    // The cast rounds the negative minimum towards zero, and the extra second keeps the result
    // inside the range of system_clock.
    return ceil<seconds>(time_point_cast<seconds>(system_clock::time_point::min()) + seconds{1});
}

UtcInstant WallClock::Latest() {
    return floor<seconds>(system_clock::time_point::max()) - seconds{1};
}

std::string WallClock::ToLocalText(UtcInstant instant) const {
    const LocalDateTime local = ToLocal(instant);
    // floor rounds down before 1970 too, so the time of day left over is never negative.
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{local - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hms.hours().count(),
                       hms.minutes().count(), hms.seconds().count());
}

std::optional<UtcInstant> WallClock::ParseLocalText(const std::string& text) const {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores the characters consumed and is not counted among the six, so the size check
    // rejects trailing text. The widths are maximums: "1/2/2024 3:04:05" is accepted.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days the month lacks, such as 02/30, which pass the range check above.
    if (!ymd.ok()) return std::nullopt;
    const UtcInstant instant = ToUtc(MakeLocalDateTime(year, static_cast<unsigned>(month),
                                                       static_cast<unsigned>(day), hour, minute, second));
    if (instant < Earliest() || instant > Latest()) return std::nullopt;
    return instant;
}

UtcInstant SystemWallClock::NowUtc() const {
    return floor<seconds>(system_clock::now());
}

// The zone is set before the body runs, because Set converts the local time through it.
ManualWallClock::ManualWallClock(LocalDateTime now) : zone_(UtcOffsetRule::Fixed(minutes{0})) {
    Set(now);
}

ManualWallClock::ManualWallClock(UtcInstant now, UtcOffsetRule zone) : now_(now), zone_(std::move(zone)) {}

void ManualWallClock::AdvanceSeconds(double s) {
    // Zero, negative and NaN steps are ignored. Microseconds keep the fractions: four steps of
    // 0.25 move NowUtc() on by one second.
    if (s > 0.0) now_ += duration_cast<microseconds>(duration<double>(s));
}

}  // namespace engine::platform
