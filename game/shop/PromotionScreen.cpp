/*
 * Offers one open promotion between levels and either unlocks its content after a rewarded video
 * or hands control back to the shop. CanPromoteSomething is the gate, ShowPromotionScreen picks
 * the promotion and wires both buttons, and each button leads to its own exit. A refusal runs the
 * shop's level cycle again, while a reward grants the content and raises OnRewardedGet with the
 * promotion taken. The chosen promotion stays in selectedData from the show to the reward, and
 * rewarded_ keeps one show from paying twice. Build lays out the widgets in code and leaves the
 * screen hidden.
 */
#include "game/shop/PromotionScreen.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ApplovinManager.h"
#include "game/shop/ReferencePictures.h"
#include "game/shop/ShopController.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/UIConstantZRotation.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kOrange(1.0f, 0.62f, 0.26f, 1.0f);
const Color kGreen(0.36f, 0.8f, 0.42f, 1.0f);
const Color kLavender(0.55f, 0.6f, 0.9f, 1.0f);
const Color kInk(0.42f, 0.24f, 0.5f, 1.0f);

// Only the first key is tested, so a promotion counts as taken once that key is obtained, whatever
// the state of its other keys. The empty check must come first because front() on an empty vector
// is undefined; a promotion without keys is never offered.
bool IsOpen(const PromotionData& data) {
    return !data.contentToUnlock.empty() && !PlayerStorage::IsContentObtained(data.contentToUnlock.front());
}
}  // namespace

// Looks for an existing screen before touching Instance(), so asking for the screen does not
// create one without its widgets. Returns null when the search finds nothing, which callers must
// handle.
PromotionScreen* PromotionScreen::Current() {
    if (Exists()) return Instance();
    PromotionScreen* found = engine::FindObjectOfType<PromotionScreen>(true);
    return found ? Instance() : nullptr;
}

// The counter is static and outlives the component, so each new screen has to start it from zero.
// A list filled beforehand is kept; if the asset cannot be loaded the list stays empty and
// CanPromoteSomething answers false.
void PromotionScreen::Awake() {
    GamesPlayed = 0;
    if (promotionData.empty())
        if (const auto* asset = engine::Assets::TryLoad<PromotionsData>(PromotionsData::ResourcePath))
            promotionData = asset->promotions;
}

// All conditions must hold together. With an open promotion and level index 2 or more, GamesPlayed
// of 2 or 4 passes, while 1 and 3 fail as odd; 0 is even too, so it needs its own test.
bool PromotionScreen::CanPromoteSomething() const {
    return std::any_of(promotionData.begin(), promotionData.end(), IsOpen) && PlayerStorage::CurrentLevelIndex() >= 2 &&
           GamesPlayed > 0 && GamesPlayed % 2 == 0;
}

void PromotionScreen::ShowPromotionScreen(ShopController& shop) {
    // Set ahead of the early exit below, because that exit runs the shop's decision step at once
    // and the step must already see that the offer had its turn.
    IsShowed = true;
    rewarded_ = false;
    shopController = &shop;
    // Reversed at every show, so successive offers alternate the direction of the search.
    std::reverse(promotionData.begin(), promotionData.end());
    // The reversed order stays in the member until the next show. With A, B and C all open, the
    // first show searches C, B, A and offers C, and the second searches A, B, C and offers A.
    // Resetting first keeps an earlier choice from surviving when nothing is open.
    selectedData.reset();
    for (const PromotionData& data : promotionData)
        if (IsOpen(data)) {
            selectedData = data;
            break;
        }
    if (!selectedData) {  // the caller asked CanPromoteSomething first; nothing to offer now
        engine::Log::Error("Promotion screen: nothing to promote");
        shop.RunLevelCycle();
        return;
    }
    engine::Log::Info("Promotion screen: offering {}", selectedData->name);
    if (auto* icon = promotedItemIcon.get()) {
        // Works on a copy so that the icon replaces the reference image for this picture only; the
        // order raised later with the reward keeps its own. With an empty icon the order's own
        // reference image, if it has one, still applies.
        CustomersOrder picture = selectedData->promotionOrder;
        if (!selectedData->icon.empty()) picture.referenceImage = selectedData->icon;
        icon->SetSprite(ReferencePictures::Get(picture));
    }
    // Handlers are added at every show, so each show must be paired with HidePromotionScreen,
    // which clears them. Two shows without a hide between them would make one click run its
    // handler twice.
    if (auto* b = rewardedButton.get()) b->onClick.Add([this] { RewardedVideoButtonClick(); });
    if (auto* b = noThanksButton.get()) b->onClick.Add([this] { RefuseButtonClick(); });
    if (auto* s = screen.get()) s->SetActive(true);
}

// Clear drops every handler on the two buttons, not just those added by the show, so a listener
// attached elsewhere would have to be added again. selectedData is left as it is.
void PromotionScreen::HidePromotionScreen() {
    if (auto* b = rewardedButton.get()) b->onClick.Clear();
    if (auto* b = noThanksButton.get()) b->onClick.Clear();
    if (auto* s = screen.get()) s->SetActive(false);
}

void PromotionScreen::RewardedVideoButtonClick() {
    ApplovinManager* ads = ApplovinManager::Instance();
    if (!ads) return;
    // The callback may run after the scene and this screen are gone, so it holds a Ref and checks
    // it instead of capturing this. No callback is passed for a video closed without a reward: the
    // offer then simply stays up with both buttons working.
    ads->ShowRewardedAd([self = engine::Ref<PromotionScreen>(this)] {
        if (PromotionScreen* s = self.get()) s->GetRewarded();
    }, nullptr, ApplovinManager::RVAnalyticsType::promotion_bonus);
}

// Hides first, so the handlers are gone and the screen is off before the shop decides what comes
// next.
void PromotionScreen::RefuseButtonClick() {
    HidePromotionScreen();
    if (ShopController* shop = shopController.get()) shop->RunLevelCycle();
}

void PromotionScreen::GetRewarded() {
    // Once per show: a reward that comes late (screen hidden) or twice pays nothing more.
    if (rewarded_ || !selectedData || !screen || !screen->activeSelf()) return;
    rewarded_ = true;
    GamesPlayed -= 1;  // the promotion level about to be played does not count towards the next offer
    UnlockContentManager::UnlockContent(selectedData->contentToUnlock);
    UnlockContentManager::ObtainContent(selectedData->contentToUnlock);
    // A copy, because listeners of OnRewardedGet run shop code that may show the screen again, and
    // that would reset selectedData while they still hold a reference to it.
    const PromotionData taken = *selectedData;
    HidePromotionScreen();
    OnRewardedGet.Invoke(taken);
}

// The component sits on a root that stays active, and only the child "Screen" is switched on and
// off, so hiding the offer does not disable the component itself. GetRewarded relies on this split
// when it reads the child's activeSelf.
PromotionScreen* PromotionScreen::Build(engine::Transform& parent) {
    GameObject* root = ui::RectTransform::CreateUIObject("PromotionScreen", &parent);
    root->GetComponent<ui::RectTransform>()->SetStretch();
    GameObject* s = ui::RectTransform::CreateUIObject("Screen", &root->transform());
    s->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = s->AddComponent<ui::Image>();
    dim->SetColor(Color(0.3f, 0.16f, 0.42f, 0.82f));
    // The dimmed backdrop covers the whole parent and takes the pointer, so clicks beside the card
    // do not reach the shop's interface behind it.
    dim->raycastTarget = true;

    GameObject* card = UIHubBuilder::Panel("Card", &s->transform(), {0.5f, 0.5f}, {0, 40}, {900, 1300},
                                           Color(1.0f, 0.97f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(72, 20, 0.82f),
                                           true);
    GameObject* ribbon = UIHubBuilder::Panel("Ribbon", &card->transform(), {0.5f, 1.0f}, {0, 0}, {960, 200}, kOrange,
                                             ui::ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &ribbon->transform(), "SPECIAL OFFER!", 94, UIHubBuilder::Shade(kOrange, 0.55f));
    // Shares its anchor and offset with the plate below; at 900 across against 600, the rays show
    // 150 beyond the plate on each side.
    GameObject* rays = UIHubBuilder::Icon("Rays", &card->transform(), "rays", {0.5f, 0.58f}, {0, 0}, 900);
    rays->AddComponent<UIConstantZRotation>()->rotationSpeed = 12.0f;
    GameObject* plate = UIHubBuilder::Panel("Plate", &card->transform(), {0.5f, 0.58f}, {0, 0}, {600, 600},
                                            Color(1.0f, 0.95f, 0.88f, 1.0f), ui::ProceduralSprites::Circle(256));
    UIHubBuilder::Panel("Ring", &plate->transform(), {0.5f, 0.5f}, {0, 0}, {640, 640}, kOrange,
                        ui::ProceduralSprites::Ring(256, 14));
    GameObject* picture = UIHubBuilder::Panel("PromotedItemIcon", &plate->transform(), {0.5f, 0.5f}, {0, 0}, {520, 520},
                                              Color::white());
    picture->GetComponent<ui::Image>()->preserveAspect = true;
    GameObject* newTag = UIHubBuilder::Panel("NewTag", &plate->transform(), {1.0f, 1.0f}, {-60, -40}, {220, 100},
                                             Color(1.0f, 0.36f, 0.46f, 1.0f), ui::ProceduralSprites::RoundedRect(40, 10));
    newTag->transform().SetLocalEulerAngles({0, 0, -12});
    UIHubBuilder::Label("Text", &newTag->transform(), "NEW!", 60, Color(0.6f, 0.12f, 0.2f, 1.0f));
    UIHubBuilder::Label("Pitch", &card->transform(), "Make this toy and\nsell it at the auction!", 62, kInk,
                        {0.5f, 0.0f}, {0, 440}, {840, 180});
    GameObject* get = UIHubBuilder::MakeButton("RewardedButton", &card->transform(), {0.5f, 0.0f}, {0, 250},
                                               {620, 210}, kGreen, "GET IT", 96, "video");
    GameObject* no = UIHubBuilder::MakeButton("NoThanksButton", &s->transform(), {0.5f, 0.0f}, {0, 130}, {420, 130},
                                              kLavender, "NO THANKS", 54);

    // The references are filled in only after the component is added, so Awake must not rely on
    // them. The buttons get their click handlers in ShowPromotionScreen, not here.
    auto* promotion = root->AddComponent<PromotionScreen>();
    promotion->screen = s;
    promotion->promotedItemIcon = picture->GetComponent<ui::Image>();
    promotion->rewardedButton = get->GetComponent<ui::Button>();
    promotion->noThanksButton = no->GetComponent<ui::Button>();
    s->SetActive(false);
    return promotion;
}

}  // namespace tw
