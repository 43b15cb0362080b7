/*
 * Fills the accessory tray in three stages: SortContentKey turns the keys into a flat list with
 * spacers and borders, SetContent creates an item per entry, and PlacePlates later adds the
 * picture plates. Two consecutive entries form a column, bottom first. additionalImagesIndex holds
 * one picture per open group and a border pair stands between neighbouring groups, so the first
 * plate needs no divider and each later one takes the next pair. SetContent only appends to
 * accesoirs, so ClearContent has to run before a refill.
 */
#include "game/workshop/FlexibleAccessoriesHolder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/LevelsSettings.h"
#include "game/state/PlayerStorage.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"

namespace tw {

// An empty key list opens all five groups, giving four border pairs and five pictures without
// items. An open group that has no keys still gets its picture and divider, which keeps plates and
// dividers in step.
FlexibleAccessoriesHolder::Sorted FlexibleAccessoriesHolder::SortContentKey(const std::vector<ContentKey>& keys,
                                                                            const std::vector<AccesoirLocation>& open,
                                                                            const LocationOf& locationOf) {
    Sorted out;
    const bool allOpen = keys.empty();
    int lastAvailable = 0;
    for (int g = 1; g <= 5; ++g) {
        const AccesoirLocation slot = kGroups[g - 1];
        const bool available = allOpen || std::find(open.begin(), open.end(), slot) != open.end();
        int count = 0;
        bool rewardBoxLast = false;
        for (ContentKey key : keys) {
            const std::optional<AccesoirLocation> location = locationOf ? locationOf(key) : std::nullopt;
            if (!location) {
                engine::Log::Warning("No prefab found for {0} in {1}", ContentKeyName(key), "StorageSettings");
                continue;
            }
            if (!available || *location != slot) continue;
            // Keeps the reward box at the end of the eyes: keys A, box, B come out as A, B, box.
            if (slot == AccesoirLocation::Eyes && rewardBoxLast)
                out.keys.insert(out.keys.end() - 1, key);
            else
                out.keys.push_back(key);
            if (key == ContentKey::Accesoir_RewardBox) rewardBoxLast = true;
            ++count;
        }
        if (!available) continue;
        out.additionalImagesIndex.push_back(g);
        // Padding to an even count gives the borders a column of their own: three items and a
        // spacer take entries 0 to 3, so the pair lands on 4 and 5, bottom and top.
        if (count % 2 == 1) out.keys.push_back(spacer);
        if (g <= 4) {
            out.keys.push_back(border);
            out.keys.push_back(border);
        }
        // Tells the trim below whether the list ends in a divider: group 5 adds none, and 0 means
        // no group was open.
        lastAvailable = g;
    }
    // The divider after the last open group has nothing after it.
    if (lastAvailable != 0 && lastAvailable != 5 && out.keys.size() >= 2 && out.keys.back() == border &&
        out.keys[out.keys.size() - 2] == border)
        out.keys.resize(out.keys.size() - 2);
    return out;
}

// Without LevelsSettings no slot counts as open, so a non-empty key list yields an empty tray.
void FlexibleAccessoriesHolder::SetContent(const std::vector<ContentKey>& keys) {
    const LevelsSettings* levels = SingletonScriptableObject<LevelsSettings>::Instance();
    const std::vector<AccesoirLocation> open =
        levels ? levels->GetAvailableAccesoirLocations(PlayerStorage::CurrentDayIndex(),
                                                       PlayerStorage::CurrentLocalLevelIndex())
               : std::vector<AccesoirLocation>{};
    const LocationOf locations = CatalogueLocations();
    Sorted sorted = SortContentKey(keys, open, locations);
    additionalImagesIndex = sorted.additionalImagesIndex;
    for (size_t i = 0; i < sorted.keys.size(); ++i) {
        const ContentKey key = sorted.keys[i];
        const bool marker = key == spacer || key == border;
        // The row follows the index in the sorted list, so an item that could not be created does
        // not shift the later ones into the other row.
        auto* item = StationItemFactory::Create<Accesoir>(key, i % 2 == 0 ? BottomRow() : TopRow(),
                                                          marker ? StationItemFactory::Marker : StationItemFactory::Accesoir);
        if (!item) continue;
        if (!marker)
            if (const std::optional<AccesoirLocation> slot = locations(key)) item->currentLocation = *slot;
        item->Initialize();
        accesoirs.emplace_back(item);
    }
    SizeTray(static_cast<float>(accesoirs.size()) / 2.0f);
    // An earlier placement may still be waiting for its fixed step and would add a second set of
    // plates.
    StopAllRoutines();
    StartRoutine(PlacePlates());
}

void FlexibleAccessoriesHolder::ClearContent() {
    // Comes first so that a waiting PlacePlates cannot add plates to the emptied tray.
    StopAllRoutines();
    RemoveAll(accesoirs);
    for (auto& plate : createdPlates)
        if (plate) Remove(plate.get());
    createdPlates.clear();
}

// Leaves active only the child whose index equals the group number: with pictures {1, 3},
// imageSlot 1 shows child 3. The result is null without the prefab or once imageSlot runs past the
// pictures. Recording the plate in createdPlates is what lets ClearContent destroy it.
engine::GameObject* FlexibleAccessoriesHolder::MakePlate(size_t imageSlot) {
    const engine::Prefab* prefab = engine::Prefab::Find(trayPlatePrefab);
    if (!prefab || imageSlot >= additionalImagesIndex.size()) return nullptr;
    engine::GameObject* plate = prefab->Instantiate(&transform());
    if (!plate) return nullptr;
    const int shown = additionalImagesIndex[imageSlot];
    engine::Transform& t = plate->transform();
    for (size_t c = 0; c < t.childCount(); ++c) t.GetChild(c)->gameObject().SetActive(static_cast<int>(c) == shown);
    createdPlates.emplace_back(plate);
    return plate;
}

engine::Routine FlexibleAccessoriesHolder::PlacePlates() {
    co_await engine::NextFixedStep();
    // No open group: no plate (there is no picture to show).
    if (engine::GameObject* first = MakePlate(0)) first->transform().SetLocalPosition(kPlateLocalPosition);
    size_t next = 1;
    int borders = 0;
    for (auto& item : accesoirs) {
        if (!item || item->GetContentKey() != border) continue;
        // Borders are counted in pairs, and the second of each pair, the one in the top row,
        // anchors the plate.
        if (++borders < 2) continue;
        borders = 0;
        const engine::vec3 at = item->transform().position() + kPlateOffset;
        engine::GameObject* plate = MakePlate(next++);
        if (!plate) continue;
        // Only the local x of this world position is kept; y and z return to the first plate's
        // values, so the plates stand on one line.
        plate->transform().SetPosition(at);
        const float x = plate->transform().localPosition().x;
        plate->transform().SetLocalPosition(engine::vec3(x, kPlateLocalPosition.y, kPlateLocalPosition.z));
    }
}

// A missing storage and a key without an accessory entry both give none, which makes
// SortContentKey warn and leave the key out.
FlexibleAccessoriesHolder::LocationOf FlexibleAccessoriesHolder::CatalogueLocations() {
    return [](ContentKey key) -> std::optional<AccesoirLocation> {
        const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
        if (!storage) return std::nullopt;
        if (const auto* t = storage->FindAccesoir(key)) return t->location;
        return std::nullopt;
    };
}

}  // namespace tw
