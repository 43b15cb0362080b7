/*
 * Registers asset checks for the effect and music settings and for the recipes they name.
 * RegisterChecks first reads both settings to collect the recipe paths, then registers those
 * recipes, and finally registers the settings with callbacks that try to load each recipe again
 * when the check runs.
 */
#include "game/framework/SoundAssets.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/SynthRecipe.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/MusicPlayer.h"
#include "game/framework/SFXManager.h"

namespace tw {

namespace {
// The fields are listed by hand, so a clip added to SFXData must be added here too or its recipe
// goes unchecked. Empty fields stay in, which lets CheckRecipes report them.
std::vector<std::string> Paths(const SFXData& d) {
    return {d.accessory,    d.blower_1_start, d.blower_2_loop, d.camera_1,      d.cheers_1,   d.conveyor_loop_1,
            d.crowd_loop_1, d.material_1,     d.painting_1,    d.spray_end_1,   d.spray_loop_1, d.sticker_1,
            d.timer_loop_1, d.toy_final_1,    d.ui_click_1,    d.ScrollerClick, d.boyEmotion, d.girlEmotion};
}

// Returns one message per failing path, so an empty list means that all loaded; `what` tells the
// reader which settings are at fault.
std::vector<std::string> CheckRecipes(const std::vector<std::string>& paths, const char* what) {
    std::vector<std::string> problems;
    for (const std::string& path : paths) {
        if (path.empty()) {
            problems.push_back(std::string(what) + ": a clip names no recipe");
            continue;
        }
        if (!engine::Assets::TryLoad<engine::audio::SynthRecipe>(path))
            problems.push_back(std::string(what) + ": the recipe '" + path + "' could not be read");
    }
    return problems;
}
}  // namespace

void SoundAssets::RegisterChecks() {
    // The recipes are claimed through the settings that name them.
    std::vector<std::string> recipes;
    // Settings that cannot be loaded here contribute no recipes, but their own check is still
    // registered below.
    if (const auto* sfx = engine::Assets::TryLoad<SFXData>(SFXData::ResourcePath)) recipes = Paths(*sfx);
    if (const auto* music = engine::Assets::TryLoad<Audio::Music::MusicSettings>(Audio::Music::MusicSettings::ResourcePath))
        recipes.insert(recipes.end(), music->TrackClipPaths.begin(), music->TrackClipPaths.end());
    for (const std::string& p : recipes)
        if (!p.empty()) AssetChecks::RegisterType<engine::audio::SynthRecipe>(p);

    AssetChecks::RegisterType<SFXData>(SFXData::ResourcePath,
                                       [](const SFXData& d) { return CheckRecipes(Paths(d), "SFXData"); });
    AssetChecks::RegisterType<Audio::Music::MusicSettings>(
        Audio::Music::MusicSettings::ResourcePath, [](const Audio::Music::MusicSettings& s) {
            return CheckRecipes(s.TrackClipPaths, "MusicPlayerSettings");
        });
}

}  // namespace tw
