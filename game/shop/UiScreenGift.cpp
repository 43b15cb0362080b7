/*
 * Presents one gift, pays it out or puts it off, and returns to the shop. Show copies the caller's
 * data, creates the box view and picks the row of buttons for a free or an ad gift. Accept,
 * continue and a show without a reward all end in Close, which runs the camera transition, hides
 * the screen and starts the shop level in that order. The closing_ flag lets just one of them
 * through per show. Build creates the widgets once and leaves the screen inactive until it is
 * shown.
 */
#include "game/shop/UiScreenGift.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Hub.h"
#include "game/shop/GiftBoxRewardView.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/RewardContent.h"
#include "game/state/UnlockContentManager.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kPink(1.0f, 0.45f, 0.64f, 1.0f);
const Color kGreen(0.36f, 0.8f, 0.42f, 1.0f);
const Color kLavender(0.55f, 0.6f, 0.9f, 1.0f);

void StartShopLevel() {
    if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
}
}  // namespace

void UiScreenGift::Show() {
    AnimatorScreen::Show();
    // The same screen is shown again and again, so what the last show left behind is cleared
    // first.
    closing_ = false;
    savedData.reset();
    // The pointer form of any_cast gives null for empty or differently typed data instead of
    // throwing, and the case without a reward below then handles it. The copy is shared with the
    // hide callback, which therefore keeps its own data even if savedData is replaced.
    if (const auto* given = std::any_cast<Data>(&data)) savedData = std::make_shared<Data>(*given);

    if (const engine::Prefab* prefab = engine::Prefab::Find(giftBoxRewardViewPrefab)) {
        // Without a dedicated root the box hangs directly under the screen.
        engine::Transform* root = giftBoxRoot ? &giftBoxRoot->transform() : &transform();
        if (GameObject* created = prefab->Instantiate(root)) boxRewardView = created->GetComponent<GiftBoxRewardView>();
    }
    if (GiftBoxRewardView* view = boxRewardView.get(); view && HasReward()) view->Initialize(savedData->reward.get());

    // Runs once, at the end of the next hide: the caller's closing step, then the view goes.
    AppendHideEndCallback([this, shown = savedData, view = boxRewardView](Module::Ui::AnimatorView&) {
        if (shown && shown->hidedCallback) shown->hidedCallback();
        if (GiftBoxRewardView* v = view.get()) engine::Destroy(&v->gameObject());
    });

    // Missing data counts as a free gift. The collect button sits outside both rows, so this
    // choice affects only the FREE tag on one side and the video icon with the decline button on
    // the other.
    const bool forAds = savedData && savedData->isForAds;
    if (auto* row = rewarButtons.get()) row->SetActive(forAds);
    if (auto* row = freeButtons.get()) row->SetActive(!forAds);
    if (auto* back = dayFinishedBack.get()) back->SetActive(false);

    if (!HasReward()) {
        // Nothing to give: say so and leave the way a continue does, so the shop goes on.
        engine::Log::Error("Gift screen shown without {}", savedData ? "a reward" : "UiScreenGift.Data");
        // Buttons are unbound and the flag is set before the timed close, so a press during the
        // delay can neither start a second close nor count a gift.
        DeinitializeButtons();
        closing_ = true;
        Close(0.0f);
    }
}

void UiScreenGift::InitializeButtons() {
    DeinitializeButtons();  // a screen hidden at once kept its bindings
    if (auto* b = acceptButton.get()) {
        b->SetInteractable(true);
        // The token is the only handle for removing this listener later; losing it would leave the
        // press bound twice after the next show.
        acceptToken_ = b->onClick.Add([this] { OnAcceptButtonClick(); });
    }
    if (auto* b = continueButton.get()) {
        b->SetInteractable(true);
        continueToken_ = b->onClick.Add([this] { OnContinueButtonClick(); });
    }
}

// A token of 0 means that nothing is bound, so calling this twice in a row removes nothing the
// second time. Interaction is switched off even when there was no binding.
void UiScreenGift::DeinitializeButtons() {
    if (auto* b = acceptButton.get()) {
        b->SetInteractable(false);
        if (acceptToken_) b->onClick.Remove(acceptToken_);
    }
    if (auto* b = continueButton.get()) {
        b->SetInteractable(false);
        if (continueToken_) b->onClick.Remove(continueToken_);
    }
    acceptToken_ = continueToken_ = 0;
}

void UiScreenGift::OnAcceptButtonClick() {
    if (closing_) return;  // one press per show: the reward is paid once
    closing_ = true;
    DeinitializeButtons();
    Hub::PlaySFXUiclick.Fire();
    // Paid at the press and not at the end of the close, so the reward does not depend on the
    // closing sequence finishing.
    if (HasReward()) savedData->reward->Receive();
    PlayerStorage::IncrementGiftsReceivedCount(1);
    Close(AcceptHoldSeconds);
}

void UiScreenGift::OnContinueButtonClick() {
    if (closing_) return;
    closing_ = true;
    // Declining counts as a received gift too, so the counter follows gifts answered, not gifts
    // taken.
    PlayerStorage::IncrementGiftsReceivedCount(1);
    DeinitializeButtons();
    // Content stays on offer for later; money is dropped.
    if (HasReward())
        if (auto* content = dynamic_cast<RewardContent*>(savedData->reward.get()))
            UnlockContentManager::UnlockContent(content->ContentKeys);
    Close(0.0f);
}

// Shared way out: a delay, the camera transition, an optional hold, then the hide and the shop
// level. Callers set closing_ first, because nothing here stops a second sequence from starting
// the shop level twice.
void UiScreenGift::Close(float hold) {
    engine::tween::Sequence seq(gameObject());
    seq.AppendInterval(ButtonDelay).AppendCallback([] {
        if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
    });
    // Accepting passes a hold, which keeps the screen up longer after the transition begins. With
    // 0 the hide follows the transition call without a wait.
    if (hold > 0.0f) seq.AppendInterval(hold);
    seq.AppendCallback([this] {
        HideImmediately();
        StartShopLevel();
    });
}

void UiScreenGift::RegisterTemplates() { GiftBoxRewardView::RegisterTemplate(); }

// Builds the whole screen in code under the given parent and returns its component. The box
// template is registered first because Show looks it up by name.
UiScreenGift* UiScreenGift::Build(engine::Transform& parent) {
    RegisterTemplates();
    GameObject* screen = ui::RectTransform::CreateUIObject("GiftScreen", &parent);
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = screen->AddComponent<ui::Image>();
    dim->SetColor(Color(0.3f, 0.16f, 0.42f, 0.86f));
    dim->raycastTarget = true;  // the screen takes the taps meant for the room behind it
    screen->AddComponent<ui::CanvasGroup>();

    GameObject* content = ui::RectTransform::CreateUIObject("Content", &screen->transform());
    content->GetComponent<ui::RectTransform>()->SetStretch();
    // A full-size panel with its own text; Show switches it off each time.
    GameObject* back = UIHubBuilder::Panel("DayFinishedBack", &content->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920},
                                           Color(0.22f, 0.12f, 0.32f, 1.0f));
    UIHubBuilder::Label("Text", &back->transform(), "See you tomorrow!", 90, Color(0.5f, 0.3f, 0.6f, 1.0f),
                        {0.5f, 0.7f}, {0, 0}, {900, 160});
    GameObject* giftRoot = ui::RectTransform::CreateUIObject("GiftBoxRoot", &content->transform());
    giftRoot->GetComponent<ui::RectTransform>()->SetStretch();

    GameObject* ribbon = UIHubBuilder::Panel("Ribbon", &content->transform(), {0.5f, 0.84f}, {0, 0}, {900, 210}, kPink,
                                             ui::ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &ribbon->transform(), "A GIFT FOR YOU!", 92, UIHubBuilder::Shade(kPink, 0.55f));

    GameObject* accept = UIHubBuilder::MakeButton("AcceptButton", &content->transform(), {0.5f, 0.0f}, {0, 330},
                                                  {600, 210}, kGreen, "COLLECT", 96);
    GameObject* free = ui::RectTransform::CreateUIObject("FreeButtons", &content->transform());
    free->GetComponent<ui::RectTransform>()->SetStretch();
    GameObject* freeTag = UIHubBuilder::Panel("FreeTag", &free->transform(), {0.5f, 0.0f}, {230, 440}, {190, 84},
                                              Color(1.0f, 0.79f, 0.24f, 1.0f), ui::ProceduralSprites::RoundedRect(36, 8));
    UIHubBuilder::Label("Text", &freeTag->transform(), "FREE", 52, Color(0.7f, 0.42f, 0.1f, 1.0f));
    GameObject* rewarded = ui::RectTransform::CreateUIObject("RewardButtons", &content->transform());
    rewarded->GetComponent<ui::RectTransform>()->SetStretch();
    UIHubBuilder::Icon("Video", &rewarded->transform(), "video", {0.5f, 0.0f}, {250, 430}, 130);
    // The decline button belongs to the ad row, so a free gift can only be collected.
    GameObject* later = UIHubBuilder::MakeButton("ContinueButton", &rewarded->transform(), {0.5f, 0.0f}, {0, 140},
                                                 {420, 130}, kLavender, "NO THANKS", 54);

    auto* animator = screen->AddComponent<engine::anim::Animator>();
    // This is the name of the child created above that holds all the visible parts; keep the two
    // the same.
    animator->SetController(Module::Ui::ScreenAnimatorController("Content"));
    auto* gift = screen->AddComponent<UiScreenGift>();
    gift->acceptButton = accept->GetComponent<ui::Button>();
    gift->continueButton = later->GetComponent<ui::Button>();
    gift->giftBoxRoot = giftRoot;
    gift->rewarButtons = rewarded;
    gift->freeButtons = free;
    gift->dayFinishedBack = back;
    gift->giftBoxRewardViewPrefab = GiftBoxRewardView::PrefabName;
    // Switched off last, once the parts are wired, so the screen stays out of sight until it is
    // shown.
    screen->SetActive(false);
    return gift;
}

}  // namespace tw
