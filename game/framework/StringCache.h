// Decimal texts of whole numbers made once and handed out again: the same text object for the
// same number until the cache is purged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tw::Utility {

class StringCache {
public:
    static const std::string& GetString(int64_t value);
    static const std::string& CachedString(int value) { return GetString(value); }
    static const std::string& CachedString(long long value) { return GetString(value); }
    static const std::string& CachedString(bool value);
    static void PurgeCache();
    // 4 bytes per cached number plus 2 per character of its text.
    static size_t CalculateMemory();
    static size_t Count();
};

}  // namespace tw::Utility
