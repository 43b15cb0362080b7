/*
 * Keeps one shared map from resource path to check and runs it on demand. RunAll lists each
 * check's findings under its path, then goes through the listed resources to report those with no
 * entry in the map.
 */
#include "game/framework/AssetChecks.h"

#include <algorithm>
#include <map>

namespace tw {

namespace {
std::map<std::string, AssetChecks::Check>& Registry() {
    static std::map<std::string, AssetChecks::Check> r;
    return r;
}
}  // namespace

void AssetChecks::Register(const std::string& resourcePath, Check check) { Registry()[resourcePath] = std::move(check); }

std::vector<std::string> AssetChecks::RegisteredPaths() {
    std::vector<std::string> out;
    for (auto& [p, c] : Registry()) out.push_back(p);
    return out;
}

std::vector<std::string> AssetChecks::RunAll() {
    std::vector<std::string> problems;
    for (auto& [path, check] : Registry()) {
        // An exception becomes one more problem line, so a failed load doesn't keep the later
        // checks from running.
        try {
            for (auto& p : check()) problems.push_back(path + ": " + p);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (const std::string& res : engine::Assets::ListResources())
        if (!Registry().count(res)) problems.push_back(res + ": no part of the game reads this asset");
    return problems;
}

}  // namespace tw
