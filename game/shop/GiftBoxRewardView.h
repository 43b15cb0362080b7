// The reward on the gift screen: a glowing plate with the content's names, or a coin stack
// with the amount, through its UiRewardView.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/RewardBase.h"
#include "game/state/UiRewardView.h"

namespace tw {

class GiftBoxRewardView : public engine::Component {
public:
    static constexpr const char* PrefabName = "GiftBoxRewardView";
    engine::Ref<UiRewardView> uiRewardView;
    engine::Ref<engine::ui::Text> contentNames;  // the names of a content reward
    engine::Ref<engine::ui::Image> contentPicture;  // the first item's model, drawn
    engine::Ref<engine::GameObject> giftIcon;       // shown when there is no picture

    void Initialize(RewardBase* reward);
    void Deinitialize() {}

    // The template (idempotent per engine).
    static void RegisterTemplate();
};

}  // namespace tw
