/*
 * Checks the workshop's settings and registers those checks with AssetChecks. Each check is a
 * function from a loaded asset to a list of problem texts, where an empty list means the asset
 * passed. RegisterChecks also passes the call on to the station table, the bonus bars and the toy
 * templates, so one call covers them too.
 */
#include "game/workshop/WorkshopAssets.h"

#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "game/framework/AssetChecks.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsData.h"
#include "game/workshop/SpotBonusBars.h"
#include "game/workshop/ToyAccuracySettings.h"
#include "game/workshop/ToyReferenceSettings.h"
#include "game/workshop/ToyTemplates.h"
#include "game/workshop/stations/StationTable.h"

namespace tw {

std::vector<std::string> WorkshopAssets::CheckStationLists(const LevelsData& data) {
    std::vector<std::string> problems;
    const size_t first = LevelsData::NewToy, multiPart = LevelsData::NewMultiPartToy;
    // Without this return a short list would be indexed past its end below.
    if (data.levelsData.size() <= multiPart) return problems;  // the level flow's check says so
    const size_t a = data.levelsData[first].spots.size(), b = data.levelsData[multiPart].spots.size();
    if (a != b)
        problems.push_back("levelsData[" + std::to_string(multiPart) + "].spots: " + std::to_string(b) +
                           " stations, but levelsData[" + std::to_string(first) + "] has " +
                           std::to_string(a) +
                           " (the toy choice switches between them under one progress bar)");
    return problems;
}

std::vector<std::string> WorkshopAssets::CheckToyAccuracySettings(const ToyAccuracySettings& s) {
    std::vector<std::string> problems;
    // Written as a negated "less than" so that equal bounds and NaN are reported too, which a
    // plain ">=" would miss for NaN.
    if (!(s.minGoodInfalteValue < s.maxGoodInfalteValue))
        problems.push_back("minGoodInfalteValue: the good inflate range is empty (" +
                           std::to_string(s.minGoodInfalteValue) + " .. " +
                           std::to_string(s.maxGoodInfalteValue) + ")");
    // Both ends are allowed, so 0 and 1 pass while 1.01 or NaN is reported.
    if (!(s.colorPartGood >= 0.0f && s.colorPartGood <= 1.0f))
        problems.push_back("colorPartGood: " + std::to_string(s.colorPartGood) +
                           " is not a part between 0 and 1");
    // Every money value, found through the asset's JSON shape, so a new one is checked too.
    std::apply(
        [&](const auto&... field) {
            // Called once per field descriptor by the comma fold below; f.member is a pointer to
            // member, so s.*(f.member) reads that field from the asset being checked.
            auto check = [&](const auto& f) {
                // Decided at compile time: for a field of another type, such as float, the body is
                // dropped, so a money value must be an int to be covered.
                if constexpr (std::is_same_v<std::decay_t<decltype(s.*(f.member))>, int>) {
                    const int value = s.*(f.member);
                    // Leaving out the first letter matches both "money" at the start of a name and
                    // "Money" inside one. Zero is accepted.
                    if (std::string_view(f.name).find("oney") != std::string_view::npos && value < 0)
                        problems.push_back(std::string(f.name) + ": negative money " + std::to_string(value));
                }
            };
            (check(field), ...);
        },
        TwJsonFields(static_cast<const ToyAccuracySettings*>(nullptr)));
    return problems;
}

void WorkshopAssets::RegisterChecks() {
    AssetChecks::RegisterType<ToyAccuracySettings>(ToyAccuracySettings::ResourcePath,
                                                   CheckToyAccuracySettings);
    AssetChecks::RegisterType<ToyReferenceSettings>(
        ToyReferenceSettings::ResourcePath, [](const ToyReferenceSettings& r) {
            std::vector<std::string> problems;
            for (size_t i = 0; i < r.data.size(); ++i) {
                const std::string field = "data[" + std::to_string(i) + "]";
                if (!IsNamedContentKey(r.data[i].toyKey))
                    problems.push_back(field + ".toyKey: no content key");
                // The message gives the key's name because the field text has the index of the
                // data row but none within this list.
                for (ContentKey k : r.data[i].accsesoiresKeys)
                    if (!IsNamedContentKey(k))
                        problems.push_back(field + ".accsesoiresKeys: " + ContentKeyName(k) +
                                           " is no content key");
                for (ContentKey k : r.data[i].stickerKeys)
                    if (!IsNamedContentKey(k))
                        problems.push_back(field + ".stickerKeys: " + ContentKeyName(k) +
                                           " is no content key");
            }
            return problems;
        });
    StationTable::RegisterChecks();
    SpotBonusBars::RegisterChecks();
    ToyTemplates::RegisterChecks();
    // The load sits inside the lambda, so it happens when the check runs and not at registration.
    AssetChecks::Register(StationListsCheck, [] {
        return CheckStationLists(engine::Assets::Load<LevelsData>(GameManager::LevelsDataPath));
    });
}

}  // namespace tw
