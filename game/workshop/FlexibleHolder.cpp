/*
 * Sizes the tray model around its two rows and gives the subclasses helpers for rows, removal and
 * catalogue checks. SizeTray derives a scale from the column count for the middle piece, and from
 * that a width that places the tray end and shapes the pick colliders. ContentLength measures
 * between the tray ends, so it reflects new content only after SizeTray has run.
 */
#include "game/workshop/FlexibleHolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/TrayLayoutRow.h"

namespace tw {

// Without a tray start the holder's own position stands in; with both ends unset ContentLength is
// 0.
engine::vec3 FlexibleHolder::StartPosition() const {
    return trayStart ? trayStart->transform().position() : transform().position();
}

engine::vec3 FlexibleHolder::FinishPosition() const {
    return trayEnd ? trayEnd->transform().position() : transform().position();
}

float FlexibleHolder::ContentLength() const {
    return glm::distance(StartPosition(), FinishPosition());
}

void FlexibleHolder::SizeTray(float columns) {
    columns_ = columns;
    // The rows stand in their columns from now on (they keep laying out every frame).
    for (engine::Transform* row : {TopRow(), BottomRow()})
        if (auto* layout = row->gameObject().GetComponent<TrayLayoutRow>()) layout->Layout();
    // With scalePerItemRow 0.5, trayEndPositionPerScale 2 and 6 columns, the middle piece scales
    // to 3 and the width is 6.
    const float scale = scalePerItemRow * columns;
    const float width = scale * trayEndPositionPerScale;
    if (trayMiddle) {
        engine::vec3 s = trayMiddle->transform().localScale();
        s.x = scale;
        trayMiddle->transform().SetLocalScale(s);
    }
    if (trayEnd) {
        engine::vec3 p = trayEnd->transform().localPosition();
        p.x = width;
        trayEnd->transform().SetLocalPosition(p);
    }
    for (auto& collider : boxColliders) {
        if (!collider) continue;
        engine::vec3 size = collider->size();
        engine::vec3 center = collider->center();
        size.x = width;
        // Centring at half the width makes the box span local x from 0 to the width, so it grows
        // only towards the tray's end.
        center.x = width / 2.0f;
        collider->SetSize(size);
        collider->SetCenter(center);
    }
}

// Never null: without a layout group the holder itself is the row, and SizeTray relies on this
// when it dereferences the result.
engine::Transform* FlexibleHolder::TopRow() const {
    return topLayoutGroup ? &topLayoutGroup->transform() : &transform();
}

engine::Transform* FlexibleHolder::BottomRow() const {
    return bottomLayoutGroup ? &bottomLayoutGroup->transform() : &transform();
}

void FlexibleHolder::Remove(engine::GameObject* item) {
    if (!item) return;
    item->SetActive(false);
    item->transform().SetParent(nullptr, false);
    engine::Destroy(item);
}

void FlexibleHolder::WarnMissing(ContentKey key) {
    engine::Log::Warning("No prefab found for {0} in {1}", ContentKeyName(key), "StorageSettings");
}

// With no storage catalogue every key fails here, so PlaceDayRows places nothing.
bool FlexibleHolder::HasModel(ContentKey key) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    if (storage && storage->HasTemplate(key)) return true;
    WarnMissing(key);
    return false;
}

}  // namespace tw
