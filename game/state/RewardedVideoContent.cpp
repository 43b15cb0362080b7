#include "game/state/RewardedVideoContent.h"

#include "game/state/ToyCreateItem.h"

namespace tw {

void RewardedVideoContent::Initialize(ToyCreateItem& item, bool isNeededAdditionalVisual_) {
    toyCreateItem = &item;
    isNeededAdditionalVisual = isNeededAdditionalVisual_;
    if (item.dragCollider) item.dragCollider->SetEnabled(false);
    const float itemScale = item.transform().localScale().x;
    if (itemScale != 0.0f) transform().SetLocalScale(engine::vec3(1.0f / itemScale));
}

}  // namespace tw
