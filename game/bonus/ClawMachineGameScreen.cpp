/*
 * Presents the capsule a player has won and, separately, runs the machine's light frame. Show
 * keeps a reference to the capsule, sends it to the opening point and reveals the button after a
 * delay; the click leads to Collect, which destroys the capsule and calls Hide to give the machine
 * its controls back. Show and Hide share one click subscription, made by the first and dropped by
 * the second. The lights need no call from the screen: Start launches two endless tween sequences,
 * one turning and one blinking.
 */
#include "game/bonus/ClawMachineGameScreen.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/ui/UIController.h"

namespace tw {

namespace tween = engine::tween;

ClawMachineGameScreen* ClawMachineGameScreen::Instance() {
    UIController* ui = UIController::Instance();
    engine::GameObject* screen = ui ? ui->clawMachineGameScreen.get() : nullptr;
    return screen ? screen->GetComponent<ClawMachineGameScreen>() : nullptr;
}

void ClawMachineGameScreen::Show(ClawMachineBubleItem& item) {
    if (engine::GameObject* r = root.get()) r->SetActive(true);
    itemToCollect = &item;
    item.SetUILayer();
    // The point is searched for only while none is set, then kept for later shows; if none is
    // found, the capsule is captured with a null target.
    if (!bubleItemUIPoint)
        if (ClawPrizePoint* p = engine::FindObjectOfType<ClawPrizePoint>()) bubleItemUIPoint = p->point;
    item.SetCapture(true, bubleItemUIPoint ? &bubleItemUIPoint->transform() : nullptr);
    item.AnimatePrize();
    InitializeButtons();
    SetGlowsActive(true);
    if (engine::ui::Button* b = buttonCollect.get()) b->gameObject().SetActive(false);
    // The callback runs after the delay and holds a Ref, so a button destroyed in the meantime is
    // skipped.
    engine::Ref<engine::ui::Button> button = buttonCollect;
    tween::Sequence(gameObject()).AppendInterval(CollectDelay).AppendCallback([button] {
        if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(true);
    });
}

void ClawMachineGameScreen::Collect() {
    if (ClawMachineBubleItem* item = itemToCollect.get()) engine::Destroy(&item->gameObject());
    itemToCollect = {};
    Hide();
    Hub::PlaySFXUiclick.Fire();
}

void ClawMachineGameScreen::Hide() {
    if (UIController* ui = UIController::Instance()) {
        ui->SetBackClawMachineButtonActive(true);
        ui->SetStartClawMachineGameButtonActive(true);
    }
    if (engine::GameObject* r = root.get()) r->SetActive(false);
    DeinitializeButtons();
    SetGlowsActive(false);
    if (engine::ui::Button* b = buttonCollect.get()) b->gameObject().SetActive(false);
}

void ClawMachineGameScreen::InitializeButtons() {
    // A repeated Show replaces the former subscription, so one click still leads to one Collect.
    if (engine::ui::Button* b = buttonCollect.get()) collect_ = b->onClick.Subscribe([this] { Collect(); });
}

void ClawMachineGameScreen::DeinitializeButtons() { collect_ = {}; }

void ClawMachineGameScreen::SetGlowsActive(bool isActive) {
    if (engine::GameObject* g = glows.get()) g->SetActive(isActive);
}

void ClawMachineLightsAnimation::Start() {
    lightsTransforms = lights;
    AnimateLights();
}

void ClawMachineLightsAnimation::AnimateLights() {
    if (lights.size() < 5) return;
    auto spin = tween::Sequence(gameObject());
    // Puts the lights back to one rotation before each loop, so the turn to 360 degrees begins
    // from the same place.
    spin.AppendCallback([this] {
        for (auto& l : lightsTransforms)
            if (engine::GameObject* g = l.get()) g->transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
    });
    bool first = true;
    for (auto& l : lightsTransforms)
        if (engine::GameObject* g = l.get()) {
            tween::Tween turn = tween::LocalRotate(g->transform(), {0, 0, 360.0f}, 5.0f,
                                                   tween::RotateMode::FastBeyond360)
                                    .SetEase(engine::Ease::Linear);
            // The first light found is appended and the others join it, so they turn together for
            // 5 s instead of one after another.
            if (first)
                spin.Append(turn);
            else
                spin.Join(turn);
            first = false;
        }
    spin.SetLoops(-1);

    // With fadeTime 0.25 a step lasts 0.375 s while FadeImage needs 0.5 s to glow and fade, so
    // neighbouring steps overlap by 0.125 s.
    const float wait = 1.5f * fadeTime;
    auto blink = tween::Sequence(gameObject());
    // The second 1, 3 step leads back outward to 0 and 4 when the loop repeats; -1 stands for no
    // second bulb.
    const int order[][2] = {{0, 4}, {1, 3}, {2, -1}, {1, 3}};
    for (const auto& pair : order) {
        blink.AppendCallback([this, pair] {
            for (int i : pair)
                if (i >= 0)
                    if (engine::GameObject* g = lights[static_cast<size_t>(i)].get()) FadeImage(*g);
        });
        blink.AppendInterval(wait);
    }
    blink.SetLoops(-1);
}

void ClawMachineLightsAnimation::FadeImage(engine::GameObject& light) {
    // A bulb glows up to 0.85 and back: its emissive tint follows the value.
    auto* renderer = light.GetComponent<engine::render::MeshRenderer>();
    if (!renderer) return;
    engine::Ref<engine::render::MeshRenderer> ref(renderer);
    // At the peak, a = 0.85, the tint is about (0.99, 0.96, 0.73), so the second colour is not
    // quite reached.
    auto set = [ref](float a) {
        if (engine::render::MeshRenderer* r = ref.get())
            r->material()->SetColor("_Color", engine::Color::Lerp(engine::Color(0.95f, 0.7f, 0.35f),
                                                                   engine::Color(1.0f, 1.0f, 0.8f), a));
    };
    tween::Sequence(light)
        .Append(tween::Float(0.0f, 0.85f, fadeTime, set))
        .Append(tween::Float(0.85f, 0.0f, fadeTime, set));
}

}  // namespace tw
