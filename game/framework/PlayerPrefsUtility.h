// Date-times in the preference store, as the decimal text of their packed 64-bit form
// (bits 0-61 ticks of 100 ns since 0001-01-01, bits 62-63 the kind: 0 unspecified, 1 UTC,
// 2 local). A local date-time is stored with its UTC ticks and read back in the device's
// current time zone, so its text starts with a minus sign. Plus an index bounds test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t MaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The local wall-clock time of a UTC instant, in the device's time zone.
    DateTime ToLocal() const;
    DateTime ToUtc() const;
    int64_t ToBinary() const;
    // False (out untouched) for kind 3 or ticks past the last date.
    static bool FromBinary(int64_t packed, DateTime& out);
    bool operator==(const DateTime&) const = default;
};

class PlayerPrefsUtility {
public:
    // Missing, empty, non-decimal or impossible text gives `defaultValue` (the last two logged).
    static DateTime GetDateTime(const std::string& key, DateTime defaultValue);
    // Writes the text; the store is not flushed.
    static void SetDateTime(const std::string& key, const DateTime& value);
};

struct CommonUtility {
    template <class T>
    static bool IsIndexExists(const std::vector<T>& array, int index) {
        return index >= 0 && static_cast<size_t>(index) < array.size();
    }
};

}  // namespace tw
