// Base of the four tray fillers (brushes, paint cans, stickers, accessories): a tray model
// that grows with its content. The holder lays the station's items out in two rows (top and
// bottom), stretches the tray's middle piece by the number of columns, moves the tray's end
// and resizes its pick colliders, and reports the tray's ends so the station can shape the
// path its tray scrolls along.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/ContentKey.h"
#include "game/state/FlexibleHolderSettings.h"
#include "game/workshop/StationItemFactory.h"

namespace tw {

class FlexibleHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> trayStart, trayEnd, trayMiddle;
    float scalePerItemRow = 1.0f;          // x scale of the middle piece per column
    float trayEndPositionPerScale = 1.0f;  // local x of the end (and collider width) per unit of scale
    engine::Ref<engine::GameObject> topLayoutGroup, bottomLayoutGroup;
    std::vector<engine::Ref<engine::physics::BoxCollider>> boxColliders;

    engine::vec3 StartPosition() const;
    engine::vec3 FinishPosition() const;
    float ContentLength() const;

    virtual void SetContent(const std::vector<ContentKey>& keys) = 0;
    // Destroys every placed item (and what else the holder made) and empties the lists.
    virtual void ClearContent() = 0;

    // Stretches the tray for c columns.
    void SizeTray(float columns);
    // The columns the tray was last sized for.
    float Columns() const { return columns_; }

protected:
    engine::Transform* TopRow() const;
    engine::Transform* BottomRow() const;
    // An item leaves its row at once (so the row lays out without it) and is destroyed.
    static void Remove(engine::GameObject* item);
    static void WarnMissing(ContentKey key);
    // The catalogue has a model for the key; warns and is false otherwise.
    static bool HasModel(ContentKey key);

    // Brushes and cans: the day's back order into the top row, its front order into the
    // bottom row (each put under the bottom row again at local z 0 and scale 1), then the
    // tray sized by the longer row. `setup` runs on each item once it has its key.
    template <class Item, class Setup>
    void PlaceDayRows(const FlexibleHolderSettings::PainterHolderPerDay& rows, const StationItemFactory::Kind& kind,
                      std::vector<engine::Ref<Item>>& top, std::vector<engine::Ref<Item>>& bottom, Setup setup) {
        for (ContentKey key : rows.backContentOrder)
            if (HasModel(key))
                if (Item* item = StationItemFactory::Create<Item>(key, TopRow(), kind)) {
                    setup(*item);
                    top.emplace_back(item);
                }
        for (ContentKey key : rows.frontContentOrder)
            if (HasModel(key))
                if (Item* item = StationItemFactory::Create<Item>(key, BottomRow(), kind)) {
                    setup(*item);
                    bottom.emplace_back(item);
                }
        for (auto& item : bottom) {
            engine::Transform& t = item->transform();
            t.SetParent(BottomRow(), false);
            engine::vec3 p = t.localPosition();
            p.z = 0.0f;
            t.SetLocalPosition(p);
            t.SetLocalScale(engine::vec3(1.0f));
        }
        SizeTray(static_cast<float>(std::max(top.size(), bottom.size())));
    }
    template <class Item>
    static void RemoveAll(std::vector<engine::Ref<Item>>& items) {
        for (auto& item : items)
            if (item) Remove(&item->gameObject());
        items.clear();
    }

private:
    float columns_ = 0.0f;
};

}  // namespace tw
