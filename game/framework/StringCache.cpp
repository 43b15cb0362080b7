/*
 * Keeps one process-wide map from number to decimal text, filled on demand and emptied by a purge.
 */
#include "game/framework/StringCache.h"

#include <unordered_map>

namespace tw::Utility {

namespace {
// Node-based: a text keeps its address while others are added.
std::unordered_map<int64_t, std::string>& Cache() {
    static std::unordered_map<int64_t, std::string> cache;
    return cache;
}
}  // namespace

// The returned reference is valid until PurgeCache destroys the text; a caller that needs it
// longer must copy it.
const std::string& StringCache::GetString(int64_t value) {
    auto& cache = Cache();
    auto it = cache.find(value);
    if (it == cache.end()) it = cache.emplace(value, std::to_string(value)).first;
    return it->second;
}

const std::string& StringCache::CachedString(bool value) {
    static const std::string yes = "true", no = "false";
    return value ? yes : no;
}

void StringCache::PurgeCache() { Cache().clear(); }

size_t StringCache::CalculateMemory() {
    size_t bytes = 0;
    // With 7 and -12 cached this gives (4 + 2) + (4 + 6) = 16.
    for (const auto& [key, text] : Cache()) bytes += 4 + 2 * text.size();
    return bytes;
}

size_t StringCache::Count() { return Cache().size(); }

}  // namespace tw::Utility
