/*
 * Builds the gift reward screen in code and fills it for a given reward. RegisterTemplate
 * registers a builder that creates the object tree and wires the references between its
 * components. Initialize passes the reward to the inner UiRewardView and then, for a content
 * reward, adds the item names and the picture. The currency and content branches are both built
 * hidden, and Initialize does not switch them on itself.
 */
#include "game/shop/GiftBoxRewardView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/assets/Assets.h"
#include "game/state/ContentKeysData.h"
#include "game/state/RewardContent.h"
#include "game/ui/ContentPictures.h"
#include "game/ui/UIConstantZRotation.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kInk(0.42f, 0.2f, 0.36f, 1.0f);

}  // namespace

void GiftBoxRewardView::Initialize(RewardBase* reward) {
    if (!uiRewardView) return;
    uiRewardView->SetReward(reward);
    // A reward of another kind gives null here and stops at the next check, leaving names and
    // picture untouched. A missing names label also stops the picture step.
    auto* content = dynamic_cast<RewardContent*>(reward);
    auto* text = contentNames.get();
    if (!content || !text) return;
    std::string names;
    // The newline goes in only once there is some text, so entries "A" and "B" become two lines
    // with no blank one at either end. If the key data does not load, the label is cleared.
    if (const auto* data = engine::Assets::TryLoad<ContentKeysData>(ContentKeysData::ResourcePath))
        for (const auto& entry : data->GetData(content->ContentKeys)) names += (names.empty() ? "" : "\n") + entry.name;
    text->SetText(names);
    // The first item's own model when it can be drawn; the wrapped gift otherwise.
    if (auto* picture = contentPicture.get()) {
        // Picture and gift icon exclude each other. Both states are written on each pass, so
        // showing a second reward on the same view leaves nothing over from the first.
        engine::ui::SpritePtr sprite =
            content->ContentKeys.empty() ? nullptr : ContentPictures::Get(content->ContentKeys.front());
        picture->SetSprite(sprite);
        picture->gameObject().SetActive(sprite != nullptr);
        if (auto* gift = giftIcon.get()) gift->SetActive(sprite == nullptr);
    }
}

void GiftBoxRewardView::RegisterTemplate() {
    engine::Prefab::Register(PrefabName, [](GameObject& root) {
        auto* rect = root.AddComponent<ui::RectTransform>();
        rect->SetStretch();
        auto* view = root.AddComponent<GiftBoxRewardView>();
        auto* rewardView = root.AddComponent<UiRewardView>();
        // Initialize returns at once without this link.
        view->uiRewardView = rewardView;

        // Rays, glow, coin, gift and picture share the anchor {0.5, 0.56}; move them together, or
        // the reward no longer sits in the middle of its plate.
        GameObject* rays = UIHubBuilder::Icon("Rays", &root.transform(), "rays", {0.5f, 0.56f}, {0, 0}, 1150);
        rays->AddComponent<UIConstantZRotation>()->rotationSpeed = 14.0f;
        GameObject* glow = UIHubBuilder::Panel("Glow", &root.transform(), {0.5f, 0.56f}, {0, 0}, {560, 560},
                                               Color(1.0f, 0.95f, 0.78f, 0.9f), ui::ProceduralSprites::Circle(256));
        // A child of the glow, so it follows it. At 600 against 560 it reaches 20 units past the
        // glow on each side.
        UIHubBuilder::Panel("Ring", &glow->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600}, Color(1.0f, 0.84f, 0.4f, 1.0f),
                            ui::ProceduralSprites::Ring(256, 14));

        // Money: a coin with the amount under it.
        GameObject* currency = ui::RectTransform::CreateUIObject("UiRewardCurrency", &root.transform());
        currency->GetComponent<ui::RectTransform>()->SetStretch();
        UIHubBuilder::Icon("Coin", &currency->transform(), "coin", {0.5f, 0.56f}, {0, 0}, 400);
        GameObject* amount = UIHubBuilder::Label("Amount", &currency->transform(), "", 130, kInk, {0.5f, 0.56f},
                                                 {0, -360}, {900, 170});
        auto* currencyView = currency->AddComponent<UiRewardCurrency>();
        currencyView->text = amount->GetComponent<ui::Text>();
        rewardView->uiRewardCurrency = currencyView;

        // Content: the gift opens on the items (drawn in their own pass) and their names.
        GameObject* content = ui::RectTransform::CreateUIObject("UiRewardContent", &root.transform());
        content->GetComponent<ui::RectTransform>()->SetStretch();
        view->giftIcon = UIHubBuilder::Icon("Gift", &content->transform(), "gift", {0.5f, 0.56f}, {0, 20}, 380);
        GameObject* picture = UIHubBuilder::Panel("Picture", &content->transform(), {0.5f, 0.56f}, {0, 10}, {520, 520},
                                                  Color::white());
        picture->GetComponent<ui::Image>()->preserveAspect = true;
        // The picture has no sprite yet, so it stays off until Initialize finds one.
        picture->SetActive(false);
        view->contentPicture = picture->GetComponent<ui::Image>();
        GameObject* items = ui::RectTransform::CreateUIObject("Items", &content->transform());
        items->GetComponent<ui::RectTransform>()->SetAnchors({0.5f, 0.56f}, {0.5f, 0.56f});
        auto* contentView = content->AddComponent<UiRewardContent>();
        contentView->root = items;
        GameObject* names = UIHubBuilder::Label("Names", &content->transform(), "", 84, kInk, {0.5f, 0.56f},
                                                {0, -380}, {900, 220});
        view->contentNames = names->GetComponent<ui::Text>();
        rewardView->uiRewardContent = contentView;
        // With both branches off, an instance that has not been given a reward shows just the rays
        // and the plate.
        currency->SetActive(false);
        content->SetActive(false);
    });
}

}  // namespace tw
