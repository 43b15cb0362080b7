// The promotion offer between levels: a piece of content the player does not own, offered
// for a rewarded video and followed by a special level for it. The shop's decision step asks
// `CanPromoteSomething` (every second won workshop level from level index 2, while a
// promotion's first key is not owned) and shows it; a refusal hands back to the decision
// step, which skips the offer once.
#pragma once

#include <optional>
#include <vector>

#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/Singleton.h"
#include "game/shop/PromotionData.h"
#include "game/state/SessionCounters.h"

namespace tw {

class ShopController;

class PromotionScreen : public Singleton<PromotionScreen> {
public:
    // Workshop levels won since the screen was created (the win sequence adds one).
    static inline int& GamesPlayed = SessionCounters::GamesPlayed;
    // Set when the offer was shown; the shop's next decision step clears it.
    static inline bool IsShowed = false;
    // Raised with the promotion taken for a video; the shop starts its order.
    static inline engine::Event<const PromotionData&> OnRewardedGet;

    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::ui::Image> promotedItemIcon;
    engine::Ref<engine::ui::Button> rewardedButton;
    engine::Ref<engine::ui::Button> noThanksButton;
    std::vector<PromotionData> promotionData;  // from "Ingame/PromotionsData" when left empty
    std::optional<PromotionData> selectedData;
    engine::Ref<ShopController> shopController;

    // The screen of the loaded main scene, or none (never made on demand: it has a layout).
    static PromotionScreen* Current();

    void Awake() override;
    bool CanPromoteSomething() const;
    void ShowPromotionScreen(ShopController& shop);
    void HidePromotionScreen();
    void RewardedVideoButtonClick();
    void RefuseButtonClick();
    void GetRewarded();

    // The screen, hidden, under `parent` (a canvas).
    static PromotionScreen* Build(engine::Transform& parent);

private:
    bool rewarded_ = false;  // this show has paid
};

}  // namespace tw
