// A settings asset that is a list of records each found by its key: FindData gives the first
// record with that key, or warns "No data found for {key} in {asset}" and gives none.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace tw::Module::Utils {

template <class TKey>
struct KeyedSettingsEntry {
    TKey key{};
};

template <class TData, class TKey>
struct KeyedSettingsArray {
    std::string name;  // the asset's name, for the warning
    std::vector<TData> data;

    const TData* FindData(const TKey& key) const {
        for (const TData& d : data)
            if (d.key == key) return &d;
        engine::Log::Warning("No data found for {} in {}", fmt::format("{}", key), name);
        return nullptr;
    }
};

}  // namespace tw::Module::Utils
