/*
 * Fills the likes bar from the last shown total to a new one and, once the fill ends, checks
 * whether the total has passed the bar's end. LoadLikeBarAsset has to come first, since it sets
 * the slider's range, the limit used by the gift check and the starting point of the next fill.
 */
#include "game/shop/InstagramSlider.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/state/PlayerStorage.h"

namespace tw {

LikeBarSettings::LikeBar InstagramSlider::CurrentBar() {
    const LikeBarSettings* settings = LikeBarSettings::asset.Value();
    // With no settings or an empty list a default bar comes back, which also keeps the clamp below
    // from getting an upper limit of -1.
    if (!settings || settings->likeBarsSettings.empty()) return {};
    const auto& bars = settings->likeBarsSettings;
    const int index = std::clamp(PlayerStorage::LikeBarIndex(), 0, static_cast<int>(bars.size()) - 1);
    return bars[static_cast<size_t>(index)];
}

void InstagramSlider::LoadLikeBarAsset(const LikeBarSettings::LikeBar& asset) {
    likeBarAsset = asset;
    if (engine::ui::Slider* s = likeProgressBar.get()) {
        s->SetMinValue(static_cast<float>(asset.minLikesAmount));
        s->SetMaxValue(static_cast<float>(asset.maxLikesAmount));
    }
    LoadLastLikesAmount(PlayerStorage::AllLikesAmount());
}

void InstagramSlider::LoadLastLikesAmount(int amount) {
    if (engine::ui::Slider* s = likeProgressBar.get()) s->SetValueWithoutNotify(static_cast<float>(amount));
    lastLikesAmount = amount;
}

void InstagramSlider::UpdateSliderLikesAmount(int currentLikesAmount) {
    // The total is stored before the fill starts, while the gift check and lastLikesAmount wait
    // for its end.
    PlayerStorage::SetAllLikesAmount(currentLikesAmount);
    engine::tween::Sequence seq(gameObject());
    engine::Ref<engine::ui::Slider> slider = likeProgressBar;
    seq.Append(engine::tween::Float(static_cast<float>(lastLikesAmount), static_cast<float>(currentLikesAmount), 1.0f,
                                    [slider](float v) {
                                        if (engine::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(v);
                                    }));
    if (slider)
        seq.Join(engine::tween::PunchScale(slider->transform(), engine::vec3(-0.02f), 1.0f, 7, 1.0f));
    seq.AppendCallback([this, currentLikesAmount] {
        CheckForGift(currentLikesAmount);
        lastLikesAmount = currentLikesAmount;
    });
}

void InstagramSlider::CheckForGift(int value) {
    // Reaching the end exactly gives nothing: with a maximum of 100, 100 stays on this bar and 101
    // moves on. The loaded likeBarAsset is not replaced here, so the slider keeps its range until
    // the next load.
    if (value <= likeBarAsset.maxLikesAmount) return;
    const LikeBarSettings* settings = LikeBarSettings::asset.Value();
    const int bars = settings ? static_cast<int>(settings->likeBarsSettings.size()) : 0;
    if (PlayerStorage::LikeBarIndex() + 1 >= bars) return;  // the last bar: no next bar, no wheel
    PlayerStorage::SetLikeBarIndex(PlayerStorage::LikeBarIndex() + 1);
    PlayerStorage::SetIsNeededLuckyWheelForInstagram(true);
    if (engine::GameObject* gift = giftTransform.get())
        engine::tween::PunchScale(gift->transform(), engine::vec3(1.3f), 0.5f, 1, 1.0f);
    engine::Log::Error("InstagramGift");
}

}  // namespace tw
