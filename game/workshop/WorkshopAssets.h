// The workshop's settings assets and their checks (scoring values, toy references, and the
// station lists the level cycle walks).
#pragma once

#include <string>
#include <vector>

namespace tw {

struct LevelsData;
struct ToyAccuracySettings;

class WorkshopAssets {
public:
    // Registered under its own name beside the level flow's check of the same asset.
    static constexpr const char* StationListsCheck = "Ingame/LevelsData (workshop station lists)";

    static void RegisterChecks();

    // The new-toy list and the multi-part list the toy choice switches to must be equally
    // long: the stage progress bar is built from the first.
    static std::vector<std::string> CheckStationLists(const LevelsData& data);
    static std::vector<std::string> CheckToyAccuracySettings(const ToyAccuracySettings& settings);
};

}  // namespace tw
