/*
 * Simulates a rewarded ad from load to reward with the engine's own timers and canvas. A load is a
 * delayed call that marks one ad unit as loaded; showing uses that load up, builds the video
 * canvas and reports the revenue at once. A component on the canvas root then counts down and
 * calls back into the service one time, when the time runs out or the video is closed. The service
 * removes the canvas, raises the closing events and only then accepts another load. Delayed calls
 * and the component watch a shared flag, so they leave a destroyed service alone.
 */
#include "engine/services/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {

LocalAdMode ParseLocalAdMode(const std::string& text) {
    // The match is exact, so "READY" ends in the warning below and still loads normally.
    if (text.empty() || text == "ready") return LocalAdMode::Ready;
    if (text == "never_ready") return LocalAdMode::NeverReady;
    if (text == "fail_loading") return LocalAdMode::FailLoading;
    Log::Warning("Unknown rewarded ad mode '{}': ads load normally", text);
    return LocalAdMode::Ready;
}

// The video on screen: counts the real seconds down, animates its picture and ends the show.
class LocalVideoScreen : public Component {
public:
    LocalAdService* service = nullptr;
    // Expires with the service. While it is unset it also counts as expired, and End would then
    // report nothing.
    std::weak_ptr<bool> serviceAlive;
    float remaining = LocalAdService::VideoSeconds;
    Ref<ui::Text> countdown;
    Ref<ui::Image> ring;
    Ref<ui::Image> progress;
    Ref<GameObject> toy;
    Ref<GameObject> sparkle;

    void Update() override {
        if (done_) return;
        // Unscaled time keeps the countdown running when the game's time scale is zero.
        remaining -= Time::unscaledDeltaTime();
        // The last frame usually overshoots, so the displayed time is clamped at zero. With 3.8 s
        // left the text reads "4", the ring is 0.76 full and the bar 0.24.
        const float left = std::max(0.0f, remaining);
        const float shown = LocalAdService::VideoSeconds - left;
        if (ui::Text* t = countdown.get()) t->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        if (ui::Image* r = ring.get()) r->SetFillAmount(left / LocalAdService::VideoSeconds);
        if (ui::Image* p = progress.get()) p->SetFillAmount(shown / LocalAdService::VideoSeconds);
        if (GameObject* g = toy.get()) {
            // The absolute sine makes the toy bounce off the floor rather than sink through it:
            // its height runs from 40 to 160.
            const float hop = std::fabs(std::sin(shown * 3.2f));
            g->transform().SetLocalPosition(vec3(0.0f, 40.0f + 120.0f * hop, 0.0f));
            g->transform().SetLocalEulerAngles(vec3(0.0f, 0.0f, 12.0f * std::sin(shown * 2.1f)));
        }
        if (GameObject* s = sparkle.get()) s->transform().SetLocalEulerAngles(vec3(0.0f, 0.0f, -shown * 40.0f));
        if (remaining <= 0.0f) End(true);
    }
    void End(bool watched) {
        if (done_) return;
        // Set before the service is called, so a tap on the close button and the end of the
        // countdown cannot both report a result.
        done_ = true;
        if (!serviceAlive.expired()) service->Finish(watched);
    }

private:
    bool done_ = false;
};

namespace {

GameObject* Box(const std::string& name, Transform* parent, vec2 anchor, vec2 pos, vec2 size, Color color,
                ui::SpritePtr sprite = nullptr) {
    GameObject* go = ui::RectTransform::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    // Both anchors are the same point, which pins the box to one spot of its parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto* image = go->AddComponent<ui::Image>();
    if (sprite) {
        image->SetSprite(sprite);
        // A sprite with a border is drawn sliced, so its rounded corners keep their shape when the
        // box is stretched.
        if (sprite->hasBorder()) image->type = ui::Image::Type::Sliced;
    }
    image->SetColor(color);
    // Decoration takes no taps; a box that should be tapped has to turn this back on, as the close
    // button does.
    image->raycastTarget = false;
    return go;
}

ui::Text* Caption(const std::string& name, Transform* parent, const std::string& text, int size, vec2 anchor,
                  vec2 pos, vec2 box, Color outline) {
    GameObject* go = ui::RectTransform::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(box);
    auto* t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->horizontalOverflow = ui::Text::HorizontalWrapMode::Overflow;
    t->SetColor(Color::white());
    t->outlineColor = outline;
    // The outline grows with the text but never gets thinner than 3: size 72 gives about 5.1, and
    // sizes below 42 give 3.
    t->outlineWidth = std::max(3.0f, size / 14.0f);
    t->raycastTarget = false;
    return t;
}

// The full-screen video: a backdrop that takes every tap, a bouncing plush on a sunny
// stage, the countdown ring and the close button.
GameObject* BuildScreen(LocalAdService& service, const std::string& placement) {
    GameObject* root = ui::Canvas::Create("RewardedVideo", LocalAdService::ScreenSortingOrder);
    // The video outlives a scene change, so its countdown can still finish and report.
    DontDestroyOnLoad(root);
    Transform* r = &root->transform();
    const vec2 mid(0.5f, 0.5f);

    GameObject* back = ui::RectTransform::CreateUIObject("Backdrop", r);
    back->GetComponent<ui::RectTransform>()->SetStretch();
    auto* backImage = back->AddComponent<ui::Image>();
    backImage->SetColor(Color(0.10f, 0.07f, 0.20f, 1.0f));
    backImage->raycastTarget = true;  // nothing beneath the video hears a tap

    GameObject* stage = Box("Stage", r, mid, {0, 80}, {1000, 1500}, Color(0.36f, 0.72f, 0.98f, 1.0f),
                            ui::ProceduralSprites::RoundedRect(48));
    Transform* s = &stage->transform();
    GameObject* sun = Box("Sparkle", s, {0.5f, 0.5f}, {0, 120}, {900, 900}, Color(1.0f, 0.93f, 0.55f, 0.45f),
                          ui::ProceduralSprites::Ring(512, 90));
    Box("Floor", s, {0.5f, 0.0f}, {0, 170}, {1000, 340}, Color(0.55f, 0.86f, 0.42f, 1.0f),
        ui::ProceduralSprites::RoundedRect(48));
    Box("Shadow", s, mid, {0, -170}, {300, 60}, Color(0.0f, 0.0f, 0.0f, 0.18f), ui::ProceduralSprites::Circle(128));
    // Starts at height 40, the lowest point of the bounce in Update. The ears, eyes and nose are
    // its children and so move and tilt with it.
    GameObject* toy = Box("Plush", s, mid, {0, 40}, {340, 340}, Color(0.98f, 0.55f, 0.70f, 1.0f),
                          ui::ProceduralSprites::Circle(256));
    Transform* t = &toy->transform();
    Box("EarL", t, mid, {-120, 150}, {130, 130}, Color(0.98f, 0.55f, 0.70f, 1.0f), ui::ProceduralSprites::Circle(128));
    Box("EarR", t, mid, {120, 150}, {130, 130}, Color(0.98f, 0.55f, 0.70f, 1.0f), ui::ProceduralSprites::Circle(128));
    Box("EyeL", t, mid, {-60, 30}, {46, 46}, Color(0.15f, 0.10f, 0.20f, 1.0f), ui::ProceduralSprites::Circle(64));
    Box("EyeR", t, mid, {60, 30}, {46, 46}, Color(0.15f, 0.10f, 0.20f, 1.0f), ui::ProceduralSprites::Circle(64));
    Box("Nose", t, mid, {0, -30}, {60, 44}, Color(0.55f, 0.25f, 0.35f, 1.0f), ui::ProceduralSprites::Circle(64));
    Caption("Title", s, "NEW TOYS EVERY DAY!", 72, {0.5f, 1.0f}, {0, -150}, {900, 120},
            Color(0.10f, 0.30f, 0.60f, 1.0f));
    Caption("Subtitle", s, "Watch to the end for your reward", 48, {0.5f, 1.0f}, {0, -250}, {900, 80},
            Color(0.10f, 0.30f, 0.60f, 1.0f));

    GameObject* bar = Box("ProgressBack", r, {0.5f, 0.0f}, {0, 160}, {900, 36}, Color(1, 1, 1, 0.25f),
                          ui::ProceduralSprites::RoundedRect(18));
    GameObject* fill = Box("Progress", &bar->transform(), mid, {0, 0}, {900, 36}, Color(1.0f, 0.80f, 0.20f, 1.0f),
                           ui::ProceduralSprites::White());
    auto* fillImage = fill->GetComponent<ui::Image>();
    fillImage->type = ui::Image::Type::Filled;
    fillImage->fillMethod = ui::Image::FillMethod::Horizontal;
    // The bar starts empty and fills up while the ring around the countdown drains.
    fillImage->SetFillAmount(0.0f);

    GameObject* timer = Box("TimerBack", r, {0.0f, 1.0f}, {110, -110}, {130, 130}, Color(0, 0, 0, 0.45f),
                            ui::ProceduralSprites::Circle(128));
    GameObject* ringGo = Box("TimerRing", &timer->transform(), mid, {0, 0}, {130, 130}, Color(1.0f, 0.80f, 0.20f, 1.0f),
                             ui::ProceduralSprites::Ring(128, 14));
    auto* ringImage = ringGo->GetComponent<ui::Image>();
    ringImage->type = ui::Image::Type::Filled;
    ringImage->fillMethod = ui::Image::FillMethod::Radial360;
    // The first text matches VideoSeconds until the first Update rewrites it; change the two
    // together.
    ui::Text* count = Caption("Countdown", &timer->transform(), "5", 64, mid, {0, 0}, {130, 130}, Color::black());

    GameObject* close = Box("Close", r, {1.0f, 1.0f}, {-110, -110}, {120, 120}, Color(0, 0, 0, 0.55f),
                            ui::ProceduralSprites::Circle(128));
    // Box switched this off, and without it the button could not be tapped.
    close->GetComponent<ui::Image>()->raycastTarget = true;
    Caption("X", &close->transform(), "X", 64, mid, {0, 0}, {120, 120}, Color::black());
    auto* button = close->AddComponent<ui::Button>();
    button->targetGraphic = close->GetComponent<ui::Image>();

    auto* screen = root->AddComponent<LocalVideoScreen>();
    // A plain pointer, used only while serviceAlive holds; ShowRewardedAd sets that right after
    // this function returns.
    screen->service = &service;
    screen->countdown = count;
    screen->ring = ringImage;
    screen->progress = fillImage;
    screen->toy = toy;
    screen->sparkle = sun;
    button->onClick.Subscribe(*screen, [screen] { screen->End(false); });
    (void)placement;
    return root;
}

}  // namespace

LocalAdService::LocalAdService(LocalAdMode mode) : mode_(mode) {}

LocalAdService::~LocalAdService() {
    *alive_ = false;
    // The screen is removed directly, without Finish, so no reward or hidden event is raised
    // during destruction.
    if (GameObject* s = screen_.get()) Destroy(s);
}

void LocalAdService::Initialize(const std::string& /*sdkKey: never logged*/) {
    if (initialized_) return;
    // The callback may run after the service is gone, so it checks this weak pointer before it
    // touches any member.
    std::weak_ptr<bool> alive = alive_;
    // Start-up reports on the next frame, as an SDK's callback would.
    tween::DelayedCall(0.0f, [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        // Set before the event, so a handler can ask for a load straight away.
        initialized_ = true;
        OnSdkInitialized.Invoke();
    }, true);
}

void LocalAdService::LoadRewardedAd(const std::string& adUnitId) {
    // One load at a time, and none while a video is on screen. Such a request is dropped without
    // an event, so the caller has to ask again later.
    if (!initialized_ || loading_ || screen_) return;
    // A new request gives up the ad that was already loaded, even for the same unit; nothing is
    // ready until the new load finishes.
    loaded_ = false;
    if (mode_ == LocalAdMode::NeverReady) return;  // the load never comes back
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    tween::DelayedCall(LoadSeconds, [this, alive, adUnitId] {
        if (alive.expired() || !*alive.lock()) return;
        // Cleared before either event is raised, so a handler for a failed load can retry at once.
        loading_ = false;
        if (mode_ == LocalAdMode::FailLoading) {
            OnRewardedAdLoadFailed.Invoke(adUnitId, "NO_FILL");
            return;
        }
        loaded_ = true;
        // The unit is stored before the event, so a handler can show the ad immediately.
        loadedUnit_ = adUnitId;
        OnRewardedAdLoaded.Invoke(adUnitId);
    }, true);
}

bool LocalAdService::IsRewardedAdReady(const std::string& adUnitId) const {
    // Only the unit that was loaded last counts as ready; asking about another id gives false.
    return initialized_ && loaded_ && !screen_ && loadedUnit_ == adUnitId;
}

void LocalAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    if (!IsRewardedAdReady(adUnitId)) {
        OnRewardedAdDisplayFailed.Invoke(adUnitId, "AD_NOT_READY");
        return;
    }
    // A load is good for one show. The next show needs a new load, which is accepted once this
    // video is gone.
    loaded_ = false;
    showingUnit_ = adUnitId;
    showingPlacement_ = placement;
    GameObject* root = BuildScreen(*this, placement);
    root->GetComponent<LocalVideoScreen>()->serviceAlive = alive_;
    // Set before the events below, so their handlers already find the video through videoScreen or
    // CloseVideo.
    screen_ = root;
    OnRewardedAdDisplayed.Invoke(adUnitId);
    // The impression is paid when the video appears, not when it ends, so closing it early still
    // counts as revenue. The country code stays empty here.
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = "REWARDED";
    info.networkName = NetworkName;
    info.placement = placement;
    info.revenue = ImpressionRevenue;
    OnRewardedAdRevenuePaid.Invoke(adUnitId, info);
    // The same impression goes out a second time on the process-wide event, for listeners that do
    // not know this service. Subscribing to both would count it twice.
    AdRevenueEvents::OnAdRevenuePaid.Invoke(adUnitId, info);
}

void LocalAdService::CloseVideo() {
    // Goes through the component's End rather than straight to Finish, so a video that has already
    // ended is not reported again.
    if (GameObject* s = screen_.get())
        if (auto* v = s->GetComponent<LocalVideoScreen>()) v->End(false);
}

void LocalAdService::Finish(bool watched) {
    GameObject* s = screen_.get();
    // Without a screen there is nothing to finish, and no events are raised.
    if (!s) return;
    // Copies keep the ids steady for both events, whatever the handlers do to the service's state.
    const std::string unit = showingUnit_;
    const std::string placement = showingPlacement_;
    // Cleared before the events, because LoadRewardedAd refuses while a screen is set; a hidden
    // handler can therefore load the next ad at once.
    screen_ = nullptr;
    Destroy(s);
    // The reward comes before hidden, so a listener knows by the time the video hides whether it
    // was earned.
    if (watched) OnRewardedAdReceivedReward.Invoke(unit, placement);
    OnRewardedAdHidden.Invoke(unit);
}

}  // namespace engine::platform
