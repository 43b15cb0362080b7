// The list of settings assets the game ships, each with a check that loads it and tests
// what the game relies on (references, index bounds). The asset check tool and the tests
// run every check, so bad designers' data is found before the game starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw {

class AssetChecks {
public:
    // A check returns the problems it found (empty: fine); loading errors are caught.
    using Check = std::function<std::vector<std::string>()>;
    static void Register(const std::string& resourcePath, Check check);
    // Every registered asset loaded and checked; also every JSON file under resources/
    // that no module claims.
    static std::vector<std::string> RunAll();
    static std::vector<std::string> RegisteredPaths();

    // Registers the plain load-and-parse check for a settings type.
    template <class T>
    static void RegisterType(const std::string& resourcePath, std::function<std::vector<std::string>(const T&)> extra = {});
};

}  // namespace tw

#include "engine/assets/Assets.h"

namespace tw {

template <class T>
void AssetChecks::RegisterType(const std::string& resourcePath, std::function<std::vector<std::string>(const T&)> extra) {
    Register(resourcePath, [resourcePath, extra] {
        const T& asset = engine::Assets::Load<T>(resourcePath);
        return extra ? extra(asset) : std::vector<std::string>{};
    });
}

}  // namespace tw
