// Builds content items from the catalogue (StorageSettings): the model of a key's template,
// and the item made of it (model, drag collider, ContentItem), ready for Initialize.
#pragma once

#include "engine/core/GameObject.h"
#include "game/state/ContentKey.h"

namespace tw {

class ContentItem;

class ContentItemFactory {
public:
    // The model alone; none (the catalogue's miss is logged) for a key without template.
    static engine::GameObject* BuildModel(ContentKey key, engine::Transform* parent);
    // The model with its ContentItem and a box drag collider around it; not yet initialised.
    static ContentItem* Create(ContentKey key, engine::Transform* parent);
    static bool IsBathBomb(ContentKey key);
};

}  // namespace tw
