// One floating bonus bubble: it drifts and bounces inside the bubbles' rectangle for its
// life, pops when tapped (a free bubble pays at once, a rewarded one opens the offer), or
// fades away when its life runs out.
#pragma once

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BubbleBonusesData.h"

namespace tw {

// Moves one bubble: along its direction at `speed` with a sideways sine wobble, bouncing
// off the edges of the bounds shrunk by half the bubble's width.
class BubbleBonusBouncer : public engine::Component {
public:
    float speed = 1.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    engine::Ref<engine::ui::RectTransform> currentRectTransfrom;
    engine::Ref<engine::ui::RectTransform> boundsRectTransform;
    float boundsOffset = 0.0f;
    engine::vec2 velocity{0.0f};
    bool canUpdate = false;

    static engine::vec2 Rotate(engine::vec2 v, float angle);
    void Initialize(engine::ui::RectTransform& bounds);
    void Deinitialize();
    void Update() override;

private:
    engine::Rect Shrunk() const;
    bool entering_ = false;
};

class BubbleBonus : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    struct BonusInside {
        bool isRewarded = false;
        ContentKey contentKey = ContentKey::None;
        engine::ui::SpritePtr visual;  // the picture of the key
        BubbleBonusesData::Bonus* bonusData = nullptr;
    };

    engine::Event<BubbleBonus&> OnBubbleTapped;
    engine::Event<BubbleBonus&> OnBubbleHidded;
    engine::Ref<BubbleBonusBouncer> bubbleBouncer;
    engine::Ref<engine::anim::Animator> bubbleAnimator;
    engine::Ref<engine::ui::Image> parrentForBonusInsideBubble;
    engine::Ref<engine::ui::Image> bubbleImage;  // the image that takes the press
    engine::Ref<engine::GameObject> textTransform;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> moneyText;
    bool isInteractable = false;

    const BonusInside& BonusInsideBubble() const { return bonusInsideBubble_; }
    void Initialize(const BonusInside& bonusInsideBubble, engine::ui::RectTransform& parrent);
    void ShowBubble();
    void PopBubble(bool animateInsideBonusVisual);
    void HideBubble();
    void StopBubbleLife();
    void Deinitialize();
    void ShowMoneyToaster();
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    bool IsLiving() const { return living_; }

private:
    engine::Routine Life();
    BonusInside bonusInsideBubble_;
    engine::RoutineHandle life_;
    bool living_ = false;
};

}  // namespace tw
