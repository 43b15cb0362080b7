/*
 * Registers one content check for each settings asset of the level flow. A check gets the parsed
 * asset and returns its problems as readable lines, each opening with the path of the field at
 * fault; an empty list means nothing was found. Problems are collected rather than stopping at the
 * first one. Template names are looked up in the prefab registry while a check runs, so the
 * templates have to be registered by then.
 */
#include "game/state/FlowAssets.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentChecks.h"
#include "game/state/GameConfig.h"
#include "game/state/GameExtensions.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsData.h"
#include "game/state/StorageSettings.h"

namespace tw {

namespace {

// An empty name is looked up like any other, so a caller whose name is optional tests for
// emptiness first.
void CheckTemplate(const std::string& name, const std::string& field, std::vector<std::string>& problems) {
    if (!engine::Prefab::Find(name)) problems.push_back(field + ": no template named '" + name + "'");
}

void CheckDay(const Day& day, const std::string& field, std::vector<std::string>& problems) {
    if (day.dayTasks.size() != Day::StagesPerDay)
        problems.push_back(field + ".dayTasks: needs exactly 3 tasks, has " + std::to_string(day.dayTasks.size()));
    // Walks the entries that are there, not the expected number, so a day of the wrong length
    // still has its tasks checked: a fourth entry of 5 in firstDay reports both the count and
    // "firstDay.dayTasks[3]: no task 5".
    for (size_t i = 0; i < day.dayTasks.size(); ++i) {
        const int t = static_cast<int>(day.dayTasks[i]);
        if (t < 0 || t > 2) problems.push_back(field + ".dayTasks[" + std::to_string(i) + "]: no task " + std::to_string(t));
    }
}

}  // namespace

void FlowAssets::RegisterChecks() {
    AssetChecks::RegisterType<GameConfig>(GameConfig::ResourcePath, [](const GameConfig& c) {
        std::vector<std::string> problems;
        // GameManager::LevelStarted selects index 0 for new toys and 1 for repairs, so both
        // entries must exist.
        if (c.Levels.LevelPrefabs.size() < 2)
            problems.push_back("Levels.LevelPrefabs: needs the new-toy and the repair templates");
        for (size_t i = 0; i < c.Levels.LevelPrefabs.size(); ++i)
            CheckTemplate(c.Levels.LevelPrefabs[i], "Levels.LevelPrefabs[" + std::to_string(i) + "]", problems);
        return problems;
    });
    AssetChecks::RegisterType<LevelsData>(GameManager::LevelsDataPath, [](const LevelsData& d) {
        std::vector<std::string> problems;
        // LevelStarted refuses to begin a new level below this minimum; the highest entry it reads
        // is 4, hence five lists.
        if (d.levelsData.size() < LevelsData::MinimumEntries)
            problems.push_back("levelsData: needs at least " + std::to_string(LevelsData::MinimumEntries) +
                               " station lists, has " + std::to_string(d.levelsData.size()));
        for (size_t i = 0; i < d.levelsData.size(); ++i)
            for (size_t k = 0; k < d.levelsData[i].spots.size(); ++k)
                CheckTemplate(d.levelsData[i].spots[k],
                              "levelsData[" + std::to_string(i) + "].spots[" + std::to_string(k) + "]", problems);
        return problems;
    });
    AssetChecks::RegisterType<StorageSettings>(StorageSettings::ResourcePath, [](const StorageSettings& s) {
        std::vector<std::string> problems;
        CheckDay(s.firstDay, "firstDay", problems);
        CheckDay(s.repetativeDay, "repetativeDay", problems);
        for (size_t i = 0; i < s.allToysData.size(); ++i) {
            const auto& t = s.allToysData[i];
            const std::string field = "allToysData[" + std::to_string(i) + "]";
            if (!IsNamedContentKey(t.key) || !GameExtensions::IsToy(t.key))
                problems.push_back(field + ".key: " + ContentKeyName(t.key) + " is no toy key");
            // The part count picks the station list of a repair, where 1 means the one-part list
            // and any other number the multi-part list.
            if (t.meshParts < 1) problems.push_back(field + ".meshParts: a toy has at least one part");
            // The template name is optional here; only a filled one has to exist.
            if (!t.toy.empty()) CheckTemplate(t.toy, field + ".toy", problems);
        }
        for (auto& p : ContentChecks::Catalogue(s)) problems.push_back(std::move(p));
        return problems;
    });
}

}  // namespace tw
