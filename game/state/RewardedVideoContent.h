// The rewarded-video lock over a tray item: it keeps the item it locks, takes away its drag
// collider and keeps its own size on any item. Paying through the video comes with the
// rewarded videos.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class ToyCreateItem;

class RewardedVideoContent : public engine::Component {
public:
    engine::Ref<ToyCreateItem> toyCreateItem;
    engine::Ref<engine::GameObject> visualLock;
    bool isNeededAdditionalVisual = false;

    virtual void Initialize(ToyCreateItem& item, bool isNeededAdditionalVisual);
    virtual void Deinitialize() {}
};

}  // namespace tw
