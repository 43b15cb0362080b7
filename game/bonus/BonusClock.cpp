/*
 * Converts between instants counted in seconds from 1970 and the preference store's ticks, and
 * maps instants to local days and back through the platform clock.
 */
#include "game/bonus/BonusClock.h"

#include "engine/services/PlatformServices.h"

namespace tw {

namespace {
constexpr int64_t TicksPerSecond = 10000000;
constexpr int64_t UnixEpochTicks = 621355968000000000LL;
}  // namespace

engine::platform::UtcInstant BonusClock::NowUtc() { return engine::platform::PlatformServices::Clock().NowUtc(); }

// One second past the epoch becomes UnixEpochTicks + 10000000.
DateTime BonusClock::ToDateTime(engine::platform::UtcInstant instant) {
    return {UnixEpochTicks + instant.time_since_epoch().count() * TicksPerSecond, DateTimeKind::Utc};
}

// The value is brought to UTC before the epoch is subtracted. The integer division drops
// fractions: 15000000 ticks past the epoch give 1 second.
engine::platform::UtcInstant BonusClock::FromDateTime(const DateTime& value) {
    const DateTime utc = value.ToUtc();
    return engine::platform::UtcInstant{std::chrono::seconds{(utc.ticks - UnixEpochTicks) / TicksPerSecond}};
}

// A default of -1 ticks marks a missing value, since stored dates have no negative ticks.
engine::platform::UtcInstant BonusClock::Get(const std::string& key, engine::platform::UtcInstant fallback) {
    DateTime none{-1, DateTimeKind::Utc};
    const DateTime stored = PlayerPrefsUtility::GetDateTime(key, none);
    if (stored.ticks < 0) return fallback;
    return FromDateTime(stored);
}

void BonusClock::Set(const std::string& key, engine::platform::UtcInstant instant) {
    PlayerPrefsUtility::SetDateTime(key, ToDateTime(instant));
}

// Flooring keeps times before 1970 on their own date: one hour before local 1970 is day -1, where
// truncation would give 0.
long long BonusClock::LocalDay(engine::platform::UtcInstant instant) {
    const engine::platform::LocalDateTime local = engine::platform::PlatformServices::Clock().ToLocal(instant);
    return std::chrono::floor<std::chrono::days>(local).time_since_epoch().count();
}

engine::platform::UtcInstant BonusClock::LocalMidnight(long long localDay) {
    const engine::platform::LocalDateTime midnight{std::chrono::days{localDay}};
    return engine::platform::PlatformServices::Clock().ToUtc(midnight);
}

}  // namespace tw
