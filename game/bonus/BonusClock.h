// The wall clock as the bonus features read it: UTC instants for elapsed time, the local
// calendar date of an instant under the zone rules of that instant, and the stored
// date-time form of the preference store.
#pragma once

#include <string>

#include "engine/services/WallClock.h"
#include "game/framework/PlayerPrefsUtility.h"

namespace tw {

class BonusClock {
public:
    static engine::platform::UtcInstant NowUtc();
    // A UTC date-time of the preference store and back.
    static DateTime ToDateTime(engine::platform::UtcInstant instant);
    static engine::platform::UtcInstant FromDateTime(const DateTime& value);
    // The stored instant under `key`, or `fallback` when missing or unreadable.
    static engine::platform::UtcInstant Get(const std::string& key, engine::platform::UtcInstant fallback);
    static void Set(const std::string& key, engine::platform::UtcInstant instant);
    // Days since 1970-01-01 of the local calendar date the instant falls on.
    static long long LocalDay(engine::platform::UtcInstant instant);
    // The instant of local midnight starting that local day.
    static engine::platform::UtcInstant LocalMidnight(long long localDay);
};

}  // namespace tw
