/*
 * Emits heart images at a steady interval while playing. Play restarts the countdown, Update runs
 * it down and calls Spawn, and each heart then animates and destroys itself. Stop only ends the
 * spawning, so hearts already in flight finish their rise.
 */
#include "game/shop/HeartsFountain.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void HeartsFountain::Play() {
    playing_ = true;
    timer_ = 0.0f;
}

void HeartsFountain::Update() {
    if (!playing_) return;
    timer_ -= engine::Time::deltaTime();
    // A loop, so a long frame catches up: from 0 with interval 0.09, a 0.2 s frame spawns three
    // hearts and leaves 0.07. The interval must be above zero or the loop never ends.
    while (timer_ <= 0.0f) {
        Spawn();
        timer_ += interval;
    }
}

void HeartsFountain::Spawn() {
    using engine::ui::RectTransform;
    // The running number drives the sines below in place of a random source: x stays within 120 of
    // the centre and size between 46 and 64.
    const int n = count_++;
    engine::GameObject* go = RectTransform::CreateUIObject("Heart", &transform());
    auto* rt = go->GetComponent<RectTransform>();
    const float x = std::sin(n * 2.39996f) * 120.0f;
    const float size = 46.0f + 18.0f * std::fabs(std::cos(n * 1.7f));
    rt->SetAnchoredPosition({x, 0.0f});
    rt->SetSizeDelta({size, size});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetSprite(heart);
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->SetColor(engine::Color(1.0f, 0.36f + 0.2f * std::fabs(std::sin(n * 0.9f)), 0.5f, 1.0f));
    engine::tween::Sequence(*go)
        .Append(engine::tween::AnchorPos(*rt, {x * 1.3f, 260.0f + 60.0f * std::fabs(std::sin(n * 1.3f))}, 0.9f)
                    .SetEase(engine::Ease::OutQuad))
        .Join(engine::tween::Fade(*image, 0.0f, 0.9f).SetEase(engine::Ease::InQuad))
        .AppendCallback([go] { engine::Destroy(go); });
}

}  // namespace tw
