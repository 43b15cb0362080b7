/*
 * Builds a prize wheel out of UI parts and turns its disc by an eased coroutine, leaving the
 * choice of prize and the stopping angle to the caller. The face comes back hidden: the caller
 * fills the disc, activates the root, binds the two buttons and starts the spin. SPIN and GET
 * occupy the same place, so just one of them should show at a time. Objects that may go away
 * during a spin are held as engine::Ref and looked up again before use.
 */
#include "game/bonus/StartupWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace ui = engine::ui;
}  // namespace

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270, while 725 becomes 5. A
// tiny negative angle plus 360 can round to exactly 360.0f, and the last test turns that into 0 to
// keep the upper bound open.
float WheelAngle360(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

// The angle is not wrapped, so it also sets the number of turns: from 0 to 1800 the disc makes
// five. With no disc the routine ends at once and leaves *startZAngle unwritten; otherwise it is
// written before the first wait and not touched again.
engine::Routine EasedWheelSpin(engine::Ref<GameObject> disc, float time, float angle, float* startZAngle) {
    GameObject* d = disc.get();
    if (!d) co_return;
    const vec3 euler = d->transform().localEulerAngles();
    const float startZ = euler.z;
    if (startZAngle) *startZAngle = startZ;
    const double start = engine::Time::timeAsDouble();
    const double end = start + std::max(0.0f, time);
    // A time of zero or less has no steps: the angle is set at once below.
    while (time > 0.0f && engine::Time::timeAsDouble() < end) {
        const float u = static_cast<float>((engine::Time::timeAsDouble() - start) / time);
        // Fast at first, slowing to the end: halfway through the time, u = 0.5 gives e = 0.75, so
        // a spin from 0 to 360 already stands at 270.
        const float e = std::clamp(1.0f - (1.0f - u) * (1.0f - u), 0.0f, 1.0f);
        // The disc can be destroyed while the routine waits for a frame, so the pointer is fetched
        // anew each time round. The x and y angles are read back too, and only z is driven.
        if (GameObject* now = disc.get()) {
            const vec3 current = now->transform().localEulerAngles();
            now->transform().SetLocalEulerAngles({current.x, current.y, startZ + e * (angle - startZ)});
        }
        co_await engine::NextFrame();
    }
    // The last frame inside the loop falls short of the target, so the exact angle is set here.
    if (GameObject* now = disc.get()) {
        const vec3 current = now->transform().localEulerAngles();
        now->transform().SetLocalEulerAngles({current.x, current.y, angle});
    }
}

StartupWheelFace StartupWheelFace::Build(engine::Transform& parent, const std::string& name, const std::string& title,
                                         Color ribbonColor, float size) {
    using ui::ProceduralSprites;
    const Color gold(1.0f, 0.8f, 0.3f, 1.0f), pink(1.0f, 0.45f, 0.64f, 1.0f), green(0.36f, 0.8f, 0.42f, 1.0f);
    StartupWheelFace face;
    face.root = ui::RectTransform::CreateUIObject(name, &parent);
    face.root->GetComponent<ui::RectTransform>()->SetStretch();
    face.root->SetActive(false);
    auto* back = face.root->AddComponent<ui::Image>();
    back->SetColor(Color(0.3f, 0.16f, 0.42f, 0.78f));
    back->raycastTarget = true;
    engine::Transform* s = &face.root->transform();
    GameObject* ribbon = UIHubBuilder::Panel("Ribbon", s, {0.5f, 0.85f}, {0, 0}, {900, 210}, ribbonColor,
                                             ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &ribbon->transform(), title, 96, UIHubBuilder::Shade(ribbonColor, 0.55f));

    face.wheel = ui::RectTransform::CreateUIObject("Wheel", s);
    face.wheel->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0.52f}, {0.5f, 0.52f});
    face.wheel->GetComponent<ui::RectTransform>()->SetSizeDelta({size, size});
    engine::Transform* w = &face.wheel->transform();
    UIHubBuilder::Icon("Glow", w, "rays", {0.5f, 0.5f}, {0, 0}, size + 300.0f);
    UIHubBuilder::Panel("Rim", w, {0.5f, 0.5f}, {0, 0}, {size, size}, gold, ProceduralSprites::Circle(512));
    // Hub and Pointer are siblings of the disc, not children, so they stay still while it turns.
    // The margin is a fixed 90, which leaves 45 of rim on each side: a wheel of 900 has a disc of
    // 810.
    face.disc = ui::RectTransform::CreateUIObject("Disc", w);
    face.disc->GetComponent<ui::RectTransform>()->SetSizeDelta({size - 90.0f, size - 90.0f});
    UIHubBuilder::Panel("Hub", w, {0.5f, 0.5f}, {0, 0}, {150, 150}, gold, ProceduralSprites::Circle(256));
    GameObject* arrow = UIHubBuilder::Panel("Pointer", w, {0.5f, 1.0f}, {0, -20}, {120, 150}, pink,
                                            ProceduralSprites::Circle(128));
    UIHubBuilder::Panel("Tip", &arrow->transform(), {0.5f, 0.0f}, {0, 6}, {60, 60}, pink, ProceduralSprites::Circle(64))
        ->transform()
        .SetLocalEulerAngles({0, 0, 45});
    face.spin = UIHubBuilder::MakeButton("buttonSpin", s, {0.5f, 0.0f}, {0, 300}, {620, 210}, green, "SPIN", 100);
    face.get = UIHubBuilder::MakeButton("buttonGet", s, {0.5f, 0.0f}, {0, 300}, {620, 210}, green, "GET", 100);
    return face;
}

// Call once per face, since each call adds handlers. A missing object or Button component is
// passed over, and its callback is dropped.
void BindWheelButtons(const engine::Ref<GameObject>& spinButton, const engine::Ref<GameObject>& getButton,
                      std::function<void()> spin, std::function<void()> get) {
    if (auto* b = spinButton ? spinButton->GetComponent<ui::Button>() : nullptr) b->onClick.Add(std::move(spin));
    if (auto* b = getButton ? getButton->GetComponent<ui::Button>() : nullptr) b->onClick.Add(std::move(get));
    ShowWheelButton(getButton, false);
}

void ShowWheelButton(const engine::Ref<GameObject>& button, bool on) {
    if (button) button->SetActive(on);
}

void PulseWheelPrize(GameObject* prize) {
    if (!prize) return;
    // The punch is taken from the prize's own scale at the time of the call, so a prize at scale
    // 0.8 is punched by 0.4.
    engine::tween::PunchScale(prize->transform(), prize->transform().localScale() * 0.5f, 1.0f, 1, 1.0f).SetLoops(-1);
}

}  // namespace tw
