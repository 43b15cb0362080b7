/*
 * Adds the game's own items to the cheat page and carries them out on the player's stored
 * progress. The level jump parses its text first, then wipes the preferences apart from the kept
 * keys, rebuilds progress for the chosen stage, saves and quits. Bad text is turned away before
 * the wipe, so it costs the player nothing.
 */
#include "game/cheats/ZentrileCheatContent.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/ContentKey.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"

namespace tw::cheats {

namespace {

// A whole number of decimal digits only, within 1..max.
std::optional<int> Whole(std::string_view digits, int max) {
    // Nine digits at most, so the value fits an int.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters, as in "3x". A minus sign does parse, but the
    // lower bound of 1 refuses it.
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 1 || value > max) return std::nullopt;
    return value;
}

bool IsKeptKey(const std::string& key) {
    // The save record is written back below, and the feed's posts it links to stay with it.
    return key == PlayerStorage::PLAYER_DATA_KEY || key.starts_with(PlayerStorage::INSTAGRAM_CELL_KEY_PREFIX);
}

}  // namespace

ZentrileCheatContent::ZentrileCheatContent() {
    // The callbacks hold a plain this, so they must not run after the page is gone.
    AddWidget(std::make_shared<CheatMenuInputField::Data>([this](const std::string& text) { OnLoadLevel(text); },
                                                          ChooseLevelText));
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnAddMoney(); }, AddMoneyText));
}

void ZentrileCheatContent::OnUnlockAll() {
    for (ContentKey key : AllContentKeys()) UnlockContentManager::ObtainContent({key});
}

void ZentrileCheatContent::OnAddMoney() { PlayerStorage::AddMoney(AddedMoney); }

std::optional<std::pair<int, int>> ZentrileCheatContent::ParseDayStage(const std::string& text) {
    const size_t space = text.find(' ');
    // A second space is refused. A leading or trailing one leaves an empty half, which Whole
    // refuses.
    if (space == std::string::npos || text.find(' ', space + 1) != std::string::npos) return std::nullopt;
    const std::string_view all(text);
    const auto day = Whole(all.substr(0, space), MaxDay);
    const auto stage = Whole(all.substr(space + 1), StagesPerDay);
    if (!day || !stage) return std::nullopt;
    return std::make_pair(*day, *stage);
}

void ZentrileCheatContent::OnLoadLevel(const std::string& level) {
    const auto dayStage = ParseDayStage(level);
    if (!dayStage) {
        engine::Log::Warning("[Module.CheatMenu] Choose level needs DAY STAGE (day 1 to {}, stage 1 to {}): '{}'",
                             MaxDay, StagesPerDay, level);
        return;
    }
    const auto [day, stage] = *dayStage;
    for (const std::string& key : engine::Prefs::Keys())
        if (!IsKeptKey(key)) engine::Prefs::DeleteKey(key);

    // A zero-based index over all stages: day 2, stage 3 gives 3 * 1 + 2 = 5. The division and
    // remainder below turn it back into day 1 and stage 2, both counted from 0.
    const int levelIndex = StagesPerDay * (day - 1) + (stage - 1);
    PlayerStorage::SetHighScoreLevelIndex(levelIndex);
    PlayerStorage::SetCurrentLevelIndex(levelIndex);
    const std::vector<ContentKey> keys =
        UnlockContentManager::GetUnlockedContentByProgress(levelIndex / StagesPerDay, levelIndex % StagesPerDay);
    UnlockContentManager::UnlockContent(keys);
    // Appended in place through references to the stored lists, so it has to happen before the
    // save.
    auto& announcer = PlayerStorage::AnnouncerContentKeys();
    announcer.insert(announcer.end(), keys.begin(), keys.end());
    auto& marked = PlayerStorage::MarkedContentKeys();
    marked.insert(marked.end(), keys.begin(), keys.end());
    // One for each day before the chosen one; day 1 adds 0.
    PlayerStorage::IncrementGiftsReceivedCount(day - 1);
    PlayerStorage::IncrementOrdersCompletedCount(day - 1);
    PlayerStorage::SaveDataOnPoints();
    engine::Log::Info("[Module.CheatMenu] Level set to day {} stage {} (index {}), quitting", day, stage, levelIndex);
    // With no engine running, the jump is saved and nothing quits.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Quit();
}

}  // namespace tw::cheats
