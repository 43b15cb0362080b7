/*
 * Answers catalogue queries by scanning the entry vectors in order, so the first entry with a
 * matching key wins and a later duplicate is never returned by a lookup. Templates with a
 * contentKey field share one helper that can log a miss; toys and materials call the plain search
 * directly. The pointers handed out lead into the catalogue's own vectors, so they hold only while
 * those vectors are not resized or replaced. The stage task comes from the same record, after an
 * out-of-range stage has been pulled back into the day.
 */
#include "game/state/StorageSettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

namespace {

constexpr const char* kAssetName = "StorageSettings";

// The caller passes keyOf because some entries name their key field key and others contentKey.
// Nothing is logged here: null means no match, and the caller decides whether that is an error.
template <class T, class KeyOf>
const T* FindFirst(const std::vector<T>& items, ContentKey key, KeyOf keyOf) {
    for (const T& item : items)
        if (keyOf(item) == key) return &item;
    return nullptr;
}

template <class T>
const T* FindByContentKey(const std::vector<T>& items, ContentKey key, const char* missFormat) {
    const T* found = FindFirst(items, key, [](const T& t) { return t.contentKey; });
    // A null missFormat makes the miss silent. The format is a parameter and not a compile-time
    // constant, so fmt needs fmt::runtime to accept it; its placeholders receive the key name
    // first, then the asset name.
    if (!found && missFormat)
        engine::Log::Write(engine::LogLevel::Error, fmt::format(fmt::runtime(missFormat), ContentKeyName(key), kAssetName));
    return found;
}

}  // namespace

const char* AccesoirLocationName(AccesoirLocation location) {
    switch (location) {
        case AccesoirLocation::TopHead: return "TopHead";
        case AccesoirLocation::Eyes: return "Eyes";
        case AccesoirLocation::Glasses: return "Glasses";
        case AccesoirLocation::Mouth: return "Mouth";
        case AccesoirLocation::Body: return "Body";
    }
    // Reached only by a value outside the named locations, such as a number cast to the enum.
    return "?";
}

Day::Task StorageSettings::GetCurrentTask(int currentDayIndex, int currentLocalLevelIndex) const {
    const Day& day = GetCurrentDay(currentDayIndex);
    // A bad stage is logged and then clamped, so TaskAt gets an index inside the day: with three
    // stages, 5 becomes 2 and -1 becomes 0.
    if (currentLocalLevelIndex < 0 || currentLocalLevelIndex >= Day::StagesPerDay) {
        engine::Log::Error("Stage index {} is outside the day's {} stages", currentLocalLevelIndex, Day::StagesPerDay);
        currentLocalLevelIndex = std::clamp(currentLocalLevelIndex, 0, Day::StagesPerDay - 1);
    }
    return day.TaskAt(currentLocalLevelIndex);
}

// Silent on a miss, so HasTemplate can probe with it; the offset and scale lookups below add their
// own error.
const StorageSettings::ToyData* StorageSettings::FindToyData(ContentKey key) const {
    return FindFirst(allToysData, key, [](const ToyData& t) { return t.key; });
}

const StorageSettings::MaterialData* StorageSettings::FindMaterial(ContentKey key) const {
    const MaterialData* found = FindFirst(toyMaterials, key, [](const MaterialData& m) { return m.key; });
    if (!found) engine::Log::Error("No material found with key ={} in {}", ContentKeyName(key), kAssetName);
    return found;
}

const StorageSettings::AccesoirTemplate* StorageSettings::FindAccesoir(ContentKey key) const {
    return FindByContentKey(allAccesoirer, key, "No accesoir found with key ={} in {}");
}

const StorageSettings::PainterTemplate* StorageSettings::FindPainter(ContentKey key) const {
    return FindByContentKey(allPainters, key, "No painter found with key ={} in {}");
}

const StorageSettings::CanPainterTemplate* StorageSettings::FindCanPainter(ContentKey key) const {
    return FindByContentKey(allCanPainters, key, "No painter found with key ={} in {}");
}

const StorageSettings::BathBombTemplate* StorageSettings::FindBathBomb(ContentKey key) const {
    return FindByContentKey(allBathBombs, key, "No bathbomb found with key ={} in {}");
}

const StorageSettings::StickerTemplate* StorageSettings::FindSticker(ContentKey key) const {
    return FindByContentKey(allSticker, key, "No sticker found with key ={} in {}");
}

// Passes no message, so a key without a marker gives null and no log line.
const StorageSettings::LayoutMarkerTemplate* StorageSettings::FindLayoutMarker(ContentKey key) const {
    return FindByContentKey(layoutMarkers, key, nullptr);
}

engine::vec3 StorageSettings::FindChooseSpotOffset(ContentKey key) const {
    if (const ToyData* t = FindToyData(key)) return t->chooseSpotOffset;
    engine::Log::Error("No data found with key ={} in {}", ContentKeyName(key), kAssetName);
    return engine::vec3(0.0f);
}

engine::vec3 StorageSettings::FindChooseSpotScale(ContentKey key) const {
    if (const ToyData* t = FindToyData(key)) return t->chooseSpotScale;
    engine::Log::Error("No data found with key ={} in {}", ContentKeyName(key), kAssetName);
    return engine::vec3(1.0f);
}

engine::vec3 StorageSettings::FindGiftBoxOffset(ContentKey key) const {
    if (const ToyData* t = FindToyData(key)) return t->giftBoxOffset;
    engine::Log::Error("No data found with key ={} in {}", ContentKeyName(key), kAssetName);
    return engine::vec3(0.0f);
}

std::vector<std::string> StorageSettings::AllToys() const {
    std::vector<std::string> toys;
    toys.reserve(allToysData.size());
    for (const ToyData& t : allToysData) toys.push_back(t.toy);
    return toys;
}

// Tests the lists directly because several Find methods log an error on a miss. Asking for a
// sticker through FindMaterial or FindAccesoir, for example, would log errors before the sticker
// list was reached.
bool StorageSettings::HasTemplate(ContentKey key) const {
    // Works for the lists whose entries have a contentKey; toys and materials use key and are
    // tested separately.
    auto has = [key](const auto& items) {
        return std::any_of(items.begin(), items.end(), [key](const auto& t) { return t.contentKey == key; });
    };
    return FindToyData(key) ||
           std::any_of(toyMaterials.begin(), toyMaterials.end(), [key](const MaterialData& m) { return m.key == key; }) ||
           has(allAccesoirer) || has(allPainters) || has(allCanPainters) || has(allBathBombs) || has(allSticker) ||
           has(layoutMarkers);
}

}  // namespace tw
