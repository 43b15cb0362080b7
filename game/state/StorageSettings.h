// The content catalogue: every toy and content item template by its key, and the day plan.
// One asset of this type (SingletonScriptableObject<StorageSettings>). A template here is the
// item's description: its key and what its model looks like; ContentItemFactory builds the
// scene object from it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ItemModel.h"
#include "game/state/AccesoirLocation.h"
#include "game/state/ContentKey.h"
#include "game/state/Day.h"

namespace tw {

struct StorageSettings {
    static constexpr const char* ResourcePath = "Ingame/StorageSettings";

    struct ToyData {
        ContentKey key{};           // the toy's content key
        std::string toy;            // the toy template (prefab) name
        int meshParts = 1;          // paintable parts of the toy
        engine::vec3 chooseSpotOffset{0.0f};
        engine::vec3 chooseSpotScale{1.0f};
        engine::vec3 giftBoxOffset{0.0f};
    };
    struct MaterialData {
        ContentKey key{};
        MaterialLook material;
    };
    // How an item stands when shown on its own (reward views, announcer).
    struct ItemPose {
        engine::vec3 spawnPosition{0.0f};
        engine::vec3 spawnRotation{0.0f};  // Euler degrees
        engine::vec3 spawnScale{1.0f};
    };
    struct PainterTemplate {  // spray colour (ColorHandler)
        ContentKey contentKey{};
        PaintLook look;
        ItemPose pose;
    };
    struct CanPainterTemplate {  // paint can (ColorCanHandler)
        ContentKey contentKey{};
        PaintLook look;
    };
    struct BathBombTemplate {  // bath bomb (BathBombColorHandler)
        ContentKey contentKey{};
        PaintLook look;
    };
    struct StickerTemplate {  // sticker (StickerHandler)
        ContentKey contentKey{};
        StickerLook look;
    };
    struct AccesoirTemplate {  // accessory (Accesoir)
        ContentKey contentKey{};
        AccesoirLocation location = AccesoirLocation::TopHead;
        std::vector<ModelPart> parts;
        ItemPose pose;
    };
    // Tray layout markers (Spacer, Border): a gap, or a thin divider of this size.
    struct LayoutMarkerTemplate {
        ContentKey contentKey{};
        engine::vec3 size{0.3f};
        engine::Color color = engine::Color::white();
        bool visible = false;
    };

    Day firstDay;
    Day repetativeDay;
    std::vector<ToyData> allToysData;
    std::vector<AccesoirTemplate> allAccesoirer;
    std::vector<PainterTemplate> allPainters;
    std::vector<CanPainterTemplate> allCanPainters;
    std::vector<BathBombTemplate> allBathBombs;
    std::vector<StickerTemplate> allSticker;
    std::vector<MaterialData> toyMaterials;
    std::vector<LayoutMarkerTemplate> layoutMarkers;
    engine::vec3 storageToyScale{1.0f};  // not read

    const Day& GetCurrentDay(int index) const { return index == 0 ? firstDay : repetativeDay; }
    // The task of a stage; the stage is clamped into the day's three.
    Day::Task GetCurrentTask(int currentDayIndex, int currentLocalLevelIndex) const;

    // Lookups: the first entry with that key, or none (a miss is logged, except for toys).
    const ToyData* FindToyData(ContentKey key) const;
    const ToyData* FindToy(ContentKey key) const { return FindToyData(key); }
    const MaterialData* FindMaterial(ContentKey key) const;
    const AccesoirTemplate* FindAccesoir(ContentKey key) const;
    const PainterTemplate* FindPainter(ContentKey key) const;
    const CanPainterTemplate* FindCanPainter(ContentKey key) const;
    const BathBombTemplate* FindBathBomb(ContentKey key) const;
    const StickerTemplate* FindSticker(ContentKey key) const;
    const LayoutMarkerTemplate* FindLayoutMarker(ContentKey key) const;
    // The toy's place on the choice station's rack. A miss logs and gives no offset and a
    // unit scale (a zero scale would collapse the toy and its colliders).
    engine::vec3 FindChooseSpotOffset(ContentKey key) const;
    engine::vec3 FindChooseSpotScale(ContentKey key) const;
    engine::vec3 FindGiftBoxOffset(ContentKey key) const;
    // The toy template names, in catalogue order.
    std::vector<std::string> AllToys() const;
    const std::vector<AccesoirTemplate>& AllAccesoirs() const { return allAccesoirer; }
    const std::vector<StickerTemplate>& AllSticker() const { return allSticker; }
    // Whether the catalogue has a model for this key (any kind).
    bool HasTemplate(ContentKey key) const;
};
TW_FIELDS(StorageSettings::ToyData, key, toy, meshParts, chooseSpotOffset, chooseSpotScale, giftBoxOffset)
TW_FIELDS(StorageSettings::MaterialData, key, material)
TW_FIELDS(StorageSettings::ItemPose, spawnPosition, spawnRotation, spawnScale)
TW_FIELDS(StorageSettings::PainterTemplate, contentKey, look, pose)
TW_FIELDS(StorageSettings::CanPainterTemplate, contentKey, look)
TW_FIELDS(StorageSettings::BathBombTemplate, contentKey, look)
TW_FIELDS(StorageSettings::StickerTemplate, contentKey, look)
TW_FIELDS(StorageSettings::AccesoirTemplate, contentKey, location, parts, pose)
TW_FIELDS(StorageSettings::LayoutMarkerTemplate, contentKey, size, color, visible)
TW_REQUIRED(StorageSettings::ToyData, key)
TW_FIELDS(Day, dayTasks)
TW_REQUIRED(Day, dayTasks)
TW_FIELDS(StorageSettings, firstDay, repetativeDay, allToysData, allAccesoirer, allPainters, allCanPainters,
          allBathBombs, allSticker, toyMaterials, layoutMarkers, storageToyScale)
TW_REQUIRED(StorageSettings, firstDay, repetativeDay, allToysData)

}  // namespace tw
