/*
 * Offers the player free coins for watching a video whenever a purchase fails for lack of money.
 * The PaidItem event opens the screen, accepting asks for a rewarded ad, and the ad's reward
 * callback pays and closes the screen. The component sits on a root that stays active while its
 * child screen is switched on and off, so it can go on listening while the offer is hidden.
 */
#include "game/shop/MoneyOfferScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ApplovinManager.h"
#include "game/state/PaidItem.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIConstantZRotation.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kGold(1.0f, 0.72f, 0.2f, 1.0f);
const Color kGreen(0.36f, 0.8f, 0.42f, 1.0f);
const Color kLavender(0.55f, 0.6f, 0.9f, 1.0f);
const Color kInk(0.42f, 0.24f, 0.5f, 1.0f);
}  // namespace

void MoneyOfferScreen::Awake() {
    // The subscription is kept so that OnDestroy can end it; its callback uses this object
    // directly and must not outlive it.
    priceTags_ = PaidItem::OnNotEnoughtMoneyToBuy.Subscribe([this] { ShowScreen(); });
    if (auto* b = acceptButton.get()) b->onClick.Add([this] { Accept(); });
    if (auto* b = declineButton.get()) b->onClick.Add([this] { HideScreen(); });
}

void MoneyOfferScreen::OnDestroy() { priceTags_.Dispose(); }

void MoneyOfferScreen::ShowScreen() {
    // Each showing allows one new payment, so the guard is reset here.
    paid_ = false;
    if (auto* s = screen.get()) s->SetActive(true);
}

void MoneyOfferScreen::HideScreen() {
    if (auto* s = screen.get()) s->SetActive(false);
}

void MoneyOfferScreen::Accept() {
    ApplovinManager* ads = ApplovinManager::Instance();
    // Without an ad manager the tap does nothing and the offer stays open.
    if (!ads) return;
    // The ad may finish after this object is gone, so the callback tests a Ref before paying.
    ads->ShowRewardedAd([self = engine::Ref<MoneyOfferScreen>(this)] {
        if (MoneyOfferScreen* s = self.get()) s->GetReward();
    }, nullptr, ApplovinManager::RVAnalyticsType::money_offer);
}

void MoneyOfferScreen::GetReward() {
    if (paid_) return;  // one payment per show
    // Set before the money is added, so a repeated reward callback stops at the test above.
    paid_ = true;
    PlayerStorage::AddMoney(RewardMoney);
    HideScreen();
}

MoneyOfferScreen* MoneyOfferScreen::Build(engine::Transform& parent) {
    GameObject* root = ui::RectTransform::CreateUIObject("MoneyOfferScreen", &parent);
    root->GetComponent<ui::RectTransform>()->SetStretch();
    GameObject* s = ui::RectTransform::CreateUIObject("Screen", &root->transform());
    s->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = s->AddComponent<ui::Image>();
    dim->SetColor(Color(0.3f, 0.16f, 0.42f, 0.8f));
    dim->raycastTarget = true;

    GameObject* card = UIHubBuilder::Panel("Card", &s->transform(), {0.5f, 0.52f}, {0, 0}, {860, 1080},
                                           Color(1.0f, 0.97f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(72, 20, 0.82f),
                                           true);
    GameObject* ribbon = UIHubBuilder::Panel("Ribbon", &card->transform(), {0.5f, 1.0f}, {0, 0}, {940, 190}, kGold,
                                             ui::ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &ribbon->transform(), "NEED MORE COINS?", 84, UIHubBuilder::Shade(kGold, 0.5f));
    GameObject* rays = UIHubBuilder::Icon("Rays", &card->transform(), "rays", {0.5f, 0.6f}, {0, 0}, 760);
    rays->AddComponent<UIConstantZRotation>()->rotationSpeed = 12.0f;
    UIHubBuilder::Icon("CoinBack", &card->transform(), "coin", {0.5f, 0.6f}, {-120, 40}, 250);
    UIHubBuilder::Icon("CoinSide", &card->transform(), "coin", {0.5f, 0.6f}, {125, 30}, 230);
    UIHubBuilder::Icon("CoinFront", &card->transform(), "coin", {0.5f, 0.6f}, {0, -40}, 320);
    // The amount is fixed text, so a change to RewardMoney has to be made here too.
    UIHubBuilder::Label("Amount", &card->transform(), "+1500", 130, UIHubBuilder::Shade(kGold, 0.5f), {0.5f, 0.0f},
                        {0, 450}, {700, 160});
    UIHubBuilder::Label("Pitch", &card->transform(), "Watch a video for free coins", 52, kInk, {0.5f, 0.0f},
                        {0, 330}, {800, 80});
    GameObject* accept = UIHubBuilder::MakeButton("AcceptButton", &card->transform(), {0.5f, 0.0f}, {0, 170},
                                                  {640, 200}, kGreen, "GET COINS", 66, "video");
    // Placed on the screen and not on the card, so its offset counts from the bottom of the
    // screen.
    GameObject* decline = UIHubBuilder::MakeButton("DeclineButton", &s->transform(), {0.5f, 0.0f}, {0, 170},
                                                   {420, 130}, kLavender, "NO THANKS", 54);

    // Wired before the component wakes, as a scene would have it.
    root->SetActive(false);
    // Awake skips buttons that are null, so waking before the fields below are set would leave
    // both without a handler.
    auto* offer = root->AddComponent<MoneyOfferScreen>();
    offer->screen = s;
    offer->acceptButton = accept->GetComponent<ui::Button>();
    offer->declineButton = decline->GetComponent<ui::Button>();
    // The child is switched off before the root is switched on, so the offer does not appear as
    // the component wakes.
    s->SetActive(false);
    root->SetActive(true);
    return offer;
}

}  // namespace tw
