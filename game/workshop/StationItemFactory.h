// Makes a station's tray items from the catalogue: the key's model with the item component of
// its kind, and the drag collider on a direct child of the item ("DragCollider"), tagged with
// the station's pick tag, so the drag input (which picks the hit collider's parent) takes the
// item. Items sit on the item layers, which the trays' scroll rays pass through: a swipe that
// starts on an item scrolls its tray.
#pragma once

#include "engine/core/GameObject.h"
#include "game/state/ContentKey.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

class StationItemFactory {
public:
    struct Kind {
        const char* tag;
        int layer;
    };
    static constexpr Kind Material{"MaterialHolder", WorkshopLayers::Material};
    static constexpr Kind Brush{"Brush", WorkshopLayers::Brush};
    static constexpr Kind Can{"CanPainter", WorkshopLayers::Brush};
    static constexpr Kind BathBomb{"BathBomb", WorkshopLayers::Brush};
    static constexpr Kind Sticker{"Sticker", WorkshopLayers::Brush};
    static constexpr Kind Accesoir{"Accesoir", WorkshopLayers::Brush};
    // Tray layout markers (spacers, borders) have no pick tag.
    static constexpr Kind Marker{"Untagged", WorkshopLayers::Brush};

    // The model of `key` under `parent` with a box drag collider child sized to it; none when
    // the catalogue has no model (the catalogue's miss is logged).
    static engine::GameObject* Build(ContentKey key, engine::Transform* parent, const Kind& kind);

    // The item: its component added, key and drag collider set. Not initialised: the caller
    // runs Initialize when its kind initialises on creation.
    template <class Item>
    static Item* Create(ContentKey key, engine::Transform* parent, const Kind& kind) {
        engine::GameObject* root = Build(key, parent, kind);
        if (!root) return nullptr;
        auto* item = root->AddComponent<Item>();
        item->contentKey = key;
        item->dragCollider = DragColliderOf(*root);
        return item;
    }

    static engine::physics::Collider* DragColliderOf(engine::GameObject& item);
};

}  // namespace tw
