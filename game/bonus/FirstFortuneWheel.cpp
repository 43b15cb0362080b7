#include "game/bonus/FirstFortuneWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GAManager.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec3;
namespace ui = engine::ui;

void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

float WheelAngle360(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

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
        const float e = std::clamp(1.0f - (1.0f - u) * (1.0f - u), 0.0f, 1.0f);
        if (GameObject* now = disc.get()) {
            const vec3 current = now->transform().localEulerAngles();
            now->transform().SetLocalEulerAngles({current.x, current.y, startZ + e * (angle - startZ)});
        }
        co_await engine::NextFrame();
    }
    if (GameObject* now = disc.get()) {
        const vec3 current = now->transform().localEulerAngles();
        now->transform().SetLocalEulerAngles({current.x, current.y, angle});
    }
}

void FirstFortuneWheel::Awake() {
    auto bind = [this](const engine::Ref<GameObject>& go, void (FirstFortuneWheel::*handler)()) {
        if (auto* b = go ? go->GetComponent<ui::Button>() : nullptr) b->onClick.Add([this, handler] { (this->*handler)(); });
    };
    bind(buttonSpin, &FirstFortuneWheel::Spin);
    bind(buttonGet, &FirstFortuneWheel::GetPrize);
    Show(buttonGet, false);
}

void FirstFortuneWheel::Spin() {
    if (spun_) return;
    spun_ = true;
    Show(buttonSpin, false);
    StartRoutine(StartRotation(rotationTime, targetZAngle));
}

engine::Routine FirstFortuneWheel::StartRotation(float time, float angle) {
    isRotating = true;
    co_await EasedWheelSpin(spinningObject, time, angle, &startZAngle);
    isRotating = false;
    Show(buttonGet, true);
    if (GameObject* prize = prizeTransform.get())
        engine::tween::PunchScale(prize->transform(), prize->transform().localScale() * 0.5f, 1.0f, 1, 1.0f)
            .SetLoops(-1);
}

void FirstFortuneWheel::GetPrize() {
    if (taken_ || !spun_ || isRotating) return;
    taken_ = true;
    Show(buttonGet, false);
    OnEnded.Invoke();
    GAManager::SendFirstFortuneWheelCompletedEvent();
}

FirstFortuneWheel* FirstFortuneWheel::Build(engine::Transform& parent) {
    using ui::ProceduralSprites;
    const Color gold(1.0f, 0.8f, 0.3f, 1.0f), pink(1.0f, 0.45f, 0.64f, 1.0f), green(0.36f, 0.8f, 0.42f, 1.0f);
    const Color sectors[] = {{1.0f, 0.45f, 0.64f, 1.0f}, {1.0f, 0.8f, 0.36f, 1.0f}, {0.45f, 0.72f, 1.0f, 1.0f},
                             {0.5f, 0.85f, 0.5f, 1.0f},  {0.72f, 0.55f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.3f, 1.0f}};
    GameObject* root = ui::RectTransform::CreateUIObject("FirstFortuneWheel", &parent);
    root->GetComponent<ui::RectTransform>()->SetStretch();
    root->SetActive(false);
    auto* back = root->AddComponent<ui::Image>();
    back->SetColor(Color(0.3f, 0.16f, 0.42f, 0.78f));
    back->raycastTarget = true;
    engine::Transform* s = &root->transform();
    GameObject* ribbon = UIHubBuilder::Panel("Ribbon", s, {0.5f, 0.85f}, {0, 0}, {900, 210}, pink,
                                             ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &ribbon->transform(), "WELCOME GIFT!", 96, UIHubBuilder::Shade(pink, 0.55f));

    GameObject* wheel = ui::RectTransform::CreateUIObject("Wheel", s);
    wheel->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0.52f}, {0.5f, 0.52f});
    wheel->GetComponent<ui::RectTransform>()->SetSizeDelta({860, 860});
    UIHubBuilder::Icon("Glow", &wheel->transform(), "rays", {0.5f, 0.5f}, {0, 0}, 1150);
    UIHubBuilder::Panel("Rim", &wheel->transform(), {0.5f, 0.5f}, {0, 0}, {860, 860}, gold, ProceduralSprites::Circle(512));
    GameObject* disc = ui::RectTransform::CreateUIObject("Disc", &wheel->transform());
    disc->GetComponent<ui::RectTransform>()->SetSizeDelta({770, 770});
    for (int i = 0; i < 6; ++i) {
        GameObject* sector = UIHubBuilder::Panel("Sector", &disc->transform(), {0.5f, 0.5f}, {0, 0}, {770, 770},
                                                 sectors[i], ProceduralSprites::Circle(512));
        auto* image = sector->GetComponent<ui::Image>();
        image->type = ui::Image::Type::Filled;
        image->fillMethod = ui::Image::FillMethod::Radial360;
        image->fillOrigin = ui::Image::RadialTop;
        image->SetFillAmount(1.0f / 6.0f);
        sector->transform().SetLocalEulerAngles({0, 0, -60.0f * i + 30.0f});
        const float a = glm::radians(90.0f - 60.0f * i);
        UIHubBuilder::Icon("Prize", &disc->transform(), i % 2 == 0 ? "gift" : "coin", {0.5f, 0.5f},
                           {std::cos(a) * 250.0f, std::sin(a) * 250.0f}, 150)
            ->transform()
            .SetLocalEulerAngles({0, 0, -60.0f * i});
    }
    UIHubBuilder::Panel("Hub", &wheel->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}, gold, ProceduralSprites::Circle(256));
    GameObject* arrow = UIHubBuilder::Panel("Pointer", &wheel->transform(), {0.5f, 1.0f}, {0, -20}, {120, 150}, pink,
                                            ProceduralSprites::Circle(128));
    UIHubBuilder::Panel("Tip", &arrow->transform(), {0.5f, 0.0f}, {0, 6}, {60, 60}, pink, ProceduralSprites::Circle(64))
        ->transform()
        .SetLocalEulerAngles({0, 0, 45});
    // The prize the scripted spin lands on, shown big when it stops.
    GameObject* prize = UIHubBuilder::Icon("PrizePicture", s, "gift", {0.5f, 0.52f}, {0, 0}, 300);
    GameObject* spin = UIHubBuilder::MakeButton("buttonSpin", s, {0.5f, 0.0f}, {0, 300}, {620, 210}, green, "SPIN", 100);
    GameObject* get = UIHubBuilder::MakeButton("buttonGet", s, {0.5f, 0.0f}, {0, 300}, {620, 210}, green, "GET", 100);

    auto* w = root->AddComponent<FirstFortuneWheel>();
    w->spinningObject = disc;
    w->buttonSpin = spin;
    w->buttonGet = get;
    w->prizeTransform = prize;
    w->middlePosition = wheel;
    return w;
}

}  // namespace tw
