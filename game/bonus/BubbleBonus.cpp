/*
 * Runs a bonus bubble from its entry to its end: the bouncer steers it into the bounds and keeps
 * it there, while the Life routine counts down its time. A tap only raises OnBubbleTapped and
 * blocks further taps. The countdown goes on until PopBubble, HideBubble or Deinitialize ends it,
 * all through StopBubbleLife.
 */
#include "game/bonus/BubbleBonus.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/services/GAManager.h"
#include "game/state/GameExtensions.h"

namespace tw {

namespace tween = engine::tween;
using engine::vec2;

// Turns counterclockwise by an angle in radians: (1, 0) turned by a quarter circle gives (0, 1).
vec2 BubbleBonusBouncer::Rotate(vec2 v, float angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle)};
}

// The inset is half the bubble's width, so keeping its centre in here keeps its edge within the
// bounds. A 400 by 200 rectangle at (-200, -100) with offset 30 becomes 340 by 140 at (-170, -70).
engine::Rect BubbleBonusBouncer::Shrunk() const {
    engine::ui::RectTransform* bounds = boundsRectTransform.get();
    const engine::Rect r = bounds ? bounds->rect() : engine::Rect{};
    return {r.x + boundsOffset, r.y + boundsOffset, r.width - 2 * boundsOffset, r.height - 2 * boundsOffset};
}

void BubbleBonusBouncer::Initialize(engine::ui::RectTransform& bounds) {
    boundsRectTransform = &bounds;
    if (!currentRectTransfrom) currentRectTransfrom = GetComponent<engine::ui::RectTransform>();
    velocity = {speed, speed};
    const float width = currentRectTransfrom ? currentRectTransfrom->rect().width : 0.0f;
    boundsOffset = width * 0.5f;
    // The rectangle the bubble keeps to must hold the anchor origin, where the entry heads.
    const engine::Rect r = bounds.rect();
    // The distance from the origin to the nearest edge. For a 400 by 200 rectangle centred on the
    // origin it is 100, so an offset of 120 is cut to 99, which leaves a band 2 units high.
    // Without that the entry test in Update could never succeed.
    const float room = std::min({-r.x, r.x + r.width, -r.y, r.y + r.height});
    if (boundsOffset >= room) boundsOffset = std::max(0.0f, room - 1.0f);
    // Random factors keep bubbles from swaying in step with each other.
    frequency *= std::uniform_real_distribution<float>(0.9f, 1.1f)(GameExtensions::rng());
    amplitude *= std::uniform_real_distribution<float>(0.5f, 1.5f)(GameExtensions::rng());
    canUpdate = false;
    entering_ = true;
    SetEnabled(true);
}

void BubbleBonusBouncer::Deinitialize() {
    canUpdate = false;
    entering_ = false;
    SetEnabled(false);
}

void BubbleBonusBouncer::Update() {
    engine::ui::RectTransform* rect = currentRectTransfrom.get();
    if (!rect) return;
    const engine::Rect b = Shrunk();
    vec2 p = rect->anchoredPosition();
    const float dt = engine::Time::deltaTime();
    if (entering_) {
        if (p.x > b.x && p.x < b.x + b.width && p.y > b.y && p.y < b.y + b.height) {
            entering_ = false;
            // No return here: the frame that gets inside goes straight on to the bouncing step,
            // keeping its entry heading.
            canUpdate = true;
        } else {
            const float len = glm::length(p);
            // Heads for the anchor origin. The factor 300 does not set the pace, as only the
            // direction of velocity is used below. The length test avoids dividing by zero.
            velocity = len <= 0.00001f ? vec2(0.0f) : -300.0f * (p / len);
            const vec2 w = Rotate({speed, amplitude * std::sin(engine::Time::time() * frequency)},
                                  std::atan2(velocity.y, velocity.x));
            rect->SetAnchoredPosition(p + w * dt);
            return;
        }
    }
    if (!canUpdate) return;
    // A bounce turns the velocity towards the inside (a flip could point it out again).
    if (p.x <= b.x) velocity.x = std::abs(velocity.x);
    if (p.x >= b.x + b.width) velocity.x = -std::abs(velocity.x);
    if (p.y <= b.y) velocity.y = std::abs(velocity.y);
    if (p.y >= b.y + b.height) velocity.y = -std::abs(velocity.y);
    // Forward motion is always speed along the heading, and the sine adds a sway across it, so
    // bounces change direction but not pace.
    const vec2 w = Rotate({speed, amplitude * std::sin(engine::Time::time() * frequency)},
                          std::atan2(velocity.y, velocity.x));
    p += w * dt;
    // The sway can carry the bubble over an edge. Clamping puts it exactly on the edge, where the
    // inclusive tests above turn it inward next frame.
    p.x = std::clamp(p.x, b.x, b.x + b.width);
    p.y = std::clamp(p.y, b.y, b.y + b.height);
    rect->SetAnchoredPosition(p);
}

void BubbleBonus::Initialize(const BonusInside& bonusInsideBubble, engine::ui::RectTransform& parrent) {
    bonusInsideBubble_ = bonusInsideBubble;
    if (engine::ui::Image* visual = parrentForBonusInsideBubble.get()) {
        visual->SetSprite(bonusInsideBubble.visual);
        visual->gameObject().SetLayerRecursively(5);
    }
    if (BubbleBonusBouncer* bouncer = bubbleBouncer.get()) bouncer->Initialize(parrent);
    ShowBubble();
}

void BubbleBonus::ShowBubble() {
    if (BubbleBonusBouncer* bouncer = bubbleBouncer.get()) bouncer->SetEnabled(true);
    if (engine::anim::Animator* a = bubbleAnimator.get()) a->SetTrigger("Show");
    isInteractable = true;
    living_ = true;
    life_ = StartRoutine(Life());
}

engine::Routine BubbleBonus::Life() {
    BubbleBonusesData* data = BubbleBonusesData::Instance();
    // Without the settings asset a bubble lives 10 seconds.
    const float life = data ? data->RandomBubbleLifeDuration() : 10.0f;
    float lived = 0.0f;
    while (lived <= life) {
        lived += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    living_ = false;
    life_ = engine::RoutineHandle{};  // this routine ends here; nothing to stop
    GAManager::SendBubbleBonusIgnoredEvent();
    // The delayed destruction leaves a second for the hide animation, and OnBubbleHidded listeners
    // still get a living bubble.
    engine::Destroy(&gameObject(), 1.0f);
    HideBubble();
}

void BubbleBonus::StopBubbleLife() {
    living_ = false;
    StopRoutine(life_);
    if (BubbleBonusBouncer* bouncer = bubbleBouncer.get()) bouncer->Deinitialize();
}

void BubbleBonus::HideBubble() {
    StopBubbleLife();
    isInteractable = false;
    if (engine::anim::Animator* a = bubbleAnimator.get()) a->SetTrigger("Hide");
    OnBubbleHidded.Invoke(*this);
}

// Only the animated pop schedules destruction. After the other one the object stays until
// something else destroys it, for example Deinitialize.
void BubbleBonus::PopBubble(bool animateInsideBonusVisual) {
    StopBubbleLife();
    if (engine::anim::Animator* a = bubbleAnimator.get()) a->SetTrigger(animateInsideBonusVisual ? "Pop" : "Pop_2");
    if (animateInsideBonusVisual) engine::Destroy(&gameObject(), 2.0f);
    if (bonusInsideBubble_.bonusData && bonusInsideBubble_.bonusData->bonusType == BubbleBonusesData::BonusType::Money)
        ShowMoneyToaster();
}

void BubbleBonus::ShowMoneyToaster() {
    engine::ui::Text* text = moneyText.get();
    engine::ui::CanvasGroup* group = canvasGroup.get();
    engine::GameObject* toaster = textTransform.get();
    if (!text || !group || !toaster) return;
    const int value = bonusInsideBubble_.bonusData ? bonusInsideBubble_.bonusData->value : 0;
    std::string toast(1, '+');
    toast += std::to_string(value);
    toast += "      '";
    text->SetText(toast);
    auto* rect = toaster->GetComponent<engine::ui::RectTransform>();
    auto seq = tween::Sequence(*toaster);
    seq.Append(tween::Fade(*group, 1.0f, 0.2f));
    // Mirrors the vertical position, so a label at y -40 travels to 40. Even played one after
    // another the tweens take 1.7 seconds, less than the 2 seconds an animated pop leaves.
    if (rect) seq.Join(tween::AnchorPos(*rect, {rect->anchoredPosition().x, -rect->anchoredPosition().y}, 1.0f));
    seq.Append(tween::Fade(*group, 0.0f, 0.5f));
}

// Ends the bubble with no animation and without raising OnBubbleHidded.
void BubbleBonus::Deinitialize() {
    StopBubbleLife();
    engine::Destroy(&gameObject());
}

void BubbleBonus::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isInteractable) return;
    // Cleared before the listeners run, so a second press cannot claim the bonus again.
    isInteractable = false;
    if (engine::ui::Image* image = bubbleImage.get()) image->raycastTarget = false;
    OnBubbleTapped.Invoke(*this);
    GAManager::SendBubbleBonusTappedEvent();
}

}  // namespace tw
