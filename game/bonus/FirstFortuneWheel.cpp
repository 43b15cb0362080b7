/*
 * A prize wheel that is spun once and stops at a preset angle. Build draws the disc and buttons
 * and wires them to the component. Spin starts the turn, StartRotation reveals the Get button when
 * it ends, and GetPrize notifies OnEnded and sends a completion event. The flags spun_, isRotating
 * and taken_ keep these steps in order.
 */
#include "game/bonus/FirstFortuneWheel.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GAManager.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;
}  // namespace

void FirstFortuneWheel::Awake() {
    BindWheelButtons(buttonSpin, buttonGet, [this] { Spin(); }, [this] { GetPrize(); });
}

void FirstFortuneWheel::Spin() {
    if (spun_) return;
    // Set before the routine starts, so a repeated press can't start another spin.
    spun_ = true;
    ShowWheelButton(buttonSpin, false);
    StartRoutine(StartRotation(rotationTime, targetZAngle));
}

engine::Routine FirstFortuneWheel::StartRotation(float time, float angle) {
    isRotating = true;
    co_await EasedWheelSpin(spinningObject, time, angle, &startZAngle);
    // GetPrize refuses while this is set, so it is cleared before the Get button appears.
    isRotating = false;
    ShowWheelButton(buttonGet, true);
    PulseWheelPrize(prizeTransform.get());
}

void FirstFortuneWheel::GetPrize() {
    if (taken_ || !spun_ || isRotating) return;
    // Set before OnEnded, so a listener that calls back into this method returns at the guard.
    taken_ = true;
    ShowWheelButton(buttonGet, false);
    OnEnded.Invoke();
    GAManager::SendFirstFortuneWheelCompletedEvent();
}

FirstFortuneWheel* FirstFortuneWheel::Build(engine::Transform& parent) {
    const Color pink(1.0f, 0.45f, 0.64f, 1.0f);
    const Color sectors[] = {{1.0f, 0.45f, 0.64f, 1.0f}, {1.0f, 0.8f, 0.36f, 1.0f}, {0.45f, 0.72f, 1.0f, 1.0f},
                             {0.5f, 0.85f, 0.5f, 1.0f},  {0.72f, 0.55f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.3f, 1.0f}};
    const StartupWheelFace face = StartupWheelFace::Build(parent, "FirstFortuneWheel", "WELCOME GIFT!", pink, 860.0f);
    GameObject* disc = face.disc;
    for (int i = 0; i < 6; ++i) {
        GameObject* sector = UIHubBuilder::Panel("Sector", &disc->transform(), {0.5f, 0.5f}, {0, 0}, {770, 770},
                                                 sectors[i], ui::ProceduralSprites::Circle(512));
        auto* image = sector->GetComponent<ui::Image>();
        image->type = ui::Image::Type::Filled;
        image->fillMethod = ui::Image::FillMethod::Radial360;
        image->fillOrigin = ui::Image::RadialTop;
        image->SetFillAmount(1.0f / 6.0f);
        // Each sector is a full circle cut to 60 degrees from the top, and the extra 30 centres
        // the cut on its prize. Sector 1 turns by -30; its prize sits at 90 - 60 = 30 degrees,
        // about (217, 125), and is tilted by -60 to point outwards.
        sector->transform().SetLocalEulerAngles({0, 0, -60.0f * i + 30.0f});
        const float a = glm::radians(90.0f - 60.0f * i);
        UIHubBuilder::Icon("Prize", &disc->transform(), i % 2 == 0 ? "gift" : "coin", {0.5f, 0.5f},
                           {std::cos(a) * 250.0f, std::sin(a) * 250.0f}, 150)
            ->transform()
            .SetLocalEulerAngles({0, 0, -60.0f * i});
    }
    // The prize the scripted spin lands on, shown big when it stops (under the buttons).
    GameObject* prize = UIHubBuilder::Icon("PrizePicture", &face.root->transform(), "gift", {0.5f, 0.52f}, {0, 0}, 300);
    // Taking over the Spin button's sibling index puts the picture just before the button, which
    // is therefore drawn on top.
    prize->transform().SetSiblingIndex(face.spin->transform().GetSiblingIndex());

    auto* w = face.root->AddComponent<FirstFortuneWheel>();
    w->spinningObject = disc;
    w->buttonSpin = face.spin;
    w->buttonGet = face.get;
    w->prizeTransform = prize;
    w->middlePosition = face.wheel;
    return w;
}

}  // namespace tw
