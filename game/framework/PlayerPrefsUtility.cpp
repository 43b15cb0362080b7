/*
 * Converts between calendar dates, tick counts and a packed 64-bit number that is stored as
 * decimal text. Writing goes through ToBinary, reading through FromBinary, and both use the
 * device's present UTC offset for local values. Text that does not parse fully into a valid date
 * gives the caller's default.
 */
#include "game/framework/PlayerPrefsUtility.h"

#include <charconv>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace tw {

namespace {
constexpr int64_t TicksPerSecond = 10000000;
constexpr int64_t UnixEpochTicks = 621355968000000000LL;  // 1970-01-01
// The low 62 bits. MaxTicks is below 2^62, so a valid date never reaches the kind bits.
constexpr int64_t TicksMask = (int64_t{1} << 62) - 1;

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counts years from March, which puts the leap day last. 1970-01-01 becomes year 1969, with
    // era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The device's current offset of local time from UTC, in ticks.
int64_t LocalOffsetTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is the one in force now, not on the converted date, so a date across a
    // daylight-saving change is converted with today's offset.
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}
}  // namespace

DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The parts are simply summed without range checks: hour 25 gives 01:00 on the next day.
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return {UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::ToLocal() const {
    if (kind == DateTimeKind::Local) return *this;
    return {ticks + LocalOffsetTicks(), DateTimeKind::Local};
}

DateTime DateTime::ToUtc() const {
    // An unspecified value keeps its ticks and is only relabelled as UTC; ToLocal likewise treats
    // it as UTC.
    if (kind != DateTimeKind::Local) return {ticks, DateTimeKind::Utc};
    return {ticks - LocalOffsetTicks(), DateTimeKind::Utc};
}

int64_t DateTime::ToBinary() const {
    const int64_t stored = kind == DateTimeKind::Local ? ToUtc().ticks : ticks;
    const uint64_t packed = static_cast<uint64_t>(stored & TicksMask) | (static_cast<uint64_t>(kind) << 62);
    return static_cast<int64_t>(packed);
}

bool DateTime::FromBinary(int64_t packed, DateTime& out) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    const unsigned kindBits = static_cast<unsigned>(bits >> 62);
    const int64_t storedTicks = static_cast<int64_t>(bits & static_cast<uint64_t>(TicksMask));
    if (kindBits == 3 || storedTicks > MaxTicks) return false;
    if (kindBits == 2) {
        const int64_t local = storedTicks + LocalOffsetTicks();
        // Checked again after adding the offset, because a value near either end of the range can
        // leave it.
        if (local < 0 || local > MaxTicks) return false;
        out = {local, DateTimeKind::Local};
        return true;
    }
    out = {storedTicks, static_cast<DateTimeKind>(kindBits)};
    return true;
}

DateTime PlayerPrefsUtility::GetDateTime(const std::string& key, DateTime defaultValue) {
    const std::string text = engine::Prefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, packed);
    DateTime value;
    // The whole text must be consumed: "12x" parses as 12 but leaves ptr short of the end, and a
    // number too large for 64 bits sets ec.
    if (ec != std::errc() || ptr != end || !DateTime::FromBinary(packed, value)) {
        engine::Log::Error("The stored date '{}' under '{}' is no date; using the default", text, key);
        return defaultValue;
    }
    return value;
}

void PlayerPrefsUtility::SetDateTime(const std::string& key, const DateTime& value) {
    engine::Prefs::SetString(key, std::to_string(value.ToBinary()));
}

}  // namespace tw
