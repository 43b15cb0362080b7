/*
 * Assembles the main scene in code, in a fixed order. Links and hub templates are set up first,
 * then the standalone manager objects, then the UI canvas, which stays inactive while its screens
 * are attached and its fields filled. The UIController returned by the hub builder is the meeting
 * point: the price data, the lever and the gift screen are stored on it, and the bonus bars and
 * bonus screens are built from it.
 */
#include "game/boot/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/bonus/BonusFeatures.h"
#include "game/framework/ResourceAsset.h"
#include "game/shop/MoneyOfferScreen.h"
#include "game/shop/PromotionScreen.h"
#include "game/shop/ShopController.h"
#include "game/shop/UiScreenGift.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/SceneReloadOnFocus.h"
#include "game/ui/PriceUpgradeShopData.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubBuilder.h"
#include "game/framework/HapticCustomController.h"
#include "game/framework/AudioEvent.h"
#include "game/framework/Pooling.h"
#include "game/framework/SFXManager.h"
#include "game/services/GameActivityController.h"
#include "game/ui/UIHubLinks.h"
#include "game/workshop/Lever.h"
#include "game/workshop/SpotBonusBars.h"

namespace tw {

void BuildMainScene(engine::Scene&) {
    // The link is a function, not a copied flag, so every call reads the value
    // ShopController::isGameStarted has at that moment.
    UIHubLinks::Current().isShopGameStarted = [] { return ShopController::isGameStarted; };
    UIHubBuilder::RegisterTemplates();

    engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
    engine::GameObject::Create("SceneReloadOnFocus")->AddComponent<SceneReloadOnFocus>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
    // Sounds played on pooled audio objects: eight made when the scene starts.
    Audio::AudioEventExt::RegisterTemplate();
    engine::GameObject::Create("AutoPooler")->AddComponent<Pooling::AutoPooler>();
    engine::GameObject* warm = engine::GameObject::Create("PoolingPreWarmer");
    warm->SetActive(false);  // its list is in place before it wakes
    warm->AddComponent<Pooling::PoolingPreWarmer>()->_cookObjects = {
        {Audio::AudioEventExt::AudioObjectPrefab, 8, Pooling::PoolData::PoolType::AutoPooler}};
    warm->SetActive(true);
    engine::GameObject::Create("HapticCustomController")->AddComponent<HapticCustomController>();
    engine::GameObject::Create("GameActivityController")->AddComponent<GameActivityController>();

    auto* canvas = engine::ui::Canvas::Create("UI", 100);
    canvas->SetActive(false);  // woken once wired
    // The hub starts fully transparent and nothing in this function raises the alpha, so waking
    // the canvas below does not make it visible.
    canvas->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    UIController* ui = UIHubBuilder::Build(*canvas);
    SpotBonusBars::Build(*ui);
    // Being static, the asset holder is constructed on the first build only; building the scene
    // again reuses it.
    static ResourceAsset<PriceUpgradeShopData> prices(PriceUpgradeShopData::ResourcePath);
    ui->priceUpgradeShopData = prices.Value();
    // A hub without a next-stage button gets no Lever, and nextButton keeps the value it had.
    if (engine::GameObject* next = ui->nextStageButton.get()) ui->nextButton = next->AddComponent<Lever>();
    // The screens go under the hub's anchor when it has one, otherwise straight under the canvas.
    engine::Transform& screens = ui->bonusScreensAnchor ? ui->bonusScreensAnchor->transform() : canvas->transform();
    ui->uiScreenGift = UiScreenGift::Build(screens);
    BonusFeatures::BuildScreens(*ui);
    PromotionScreen::Build(screens);
    MoneyOfferScreen::Build(screens);
    canvas->SetActive(true);

    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

}  // namespace tw
