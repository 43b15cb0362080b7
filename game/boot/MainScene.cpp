#include "game/boot/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/shop/ShopController.h"
#include "game/state/SceneReloadOnFocus.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubLinks.h"
#include "game/ui/UIProgressBar.h"
#include "game/workshop/Lever.h"

namespace tw {

namespace {
using engine::Color;
using engine::vec2;
using engine::ui::RectTransform;

RectTransform* Place(engine::GameObject* go, vec2 anchor, vec2 pos, vec2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

engine::GameObject* BuildNextStageButton(engine::Transform* canvas) {
    auto* go = RectTransform::CreateUIObject("NextStageButton", canvas);
    Place(go, {0.5f, 0.1f}, {0, 0}, {420, 170});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::ui::ProceduralSprites::RoundedRect(48, 14));
    image->type = engine::ui::Image::Type::Sliced;
    image->SetColor(Color(0.45f, 0.82f, 0.45f, 1.0f));
    auto* button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    auto* label = RectTransform::CreateUIObject("Label", &go->transform());
    label->GetComponent<RectTransform>()->SetStretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText("Next");
    text->SetFontSize(72);
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->SetColor(Color::white());
    text->outlineColor = Color(0.2f, 0.45f, 0.2f, 1.0f);
    text->outlineWidth = 4.0f;
    text->raycastTarget = false;
    go->AddComponent<Lever>();
    go->SetActive(false);
    return go;
}
}  // namespace

void BuildMainScene(engine::Scene&) {
    UIHubLinks::isShopGameStarted = [] { return ShopController::isGameStarted; };
    engine::GameObject::Create("LevelPrefabManager")->AddComponent<LevelPrefabManager>();
    engine::GameObject::Create("SceneReloadOnFocus")->AddComponent<SceneReloadOnFocus>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();

    auto* canvas = engine::ui::Canvas::Create("UI", 100);
    canvas->SetActive(false);  // woken once wired
    auto* ui = canvas->AddComponent<UIController>();
    canvas->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);

    auto* bar = RectTransform::CreateUIObject("ProgressBar", &canvas->transform());
    Place(bar, {0.5f, 0.93f}, {0, 0}, {900, 60});
    ui->uiProgressBar = bar->AddComponent<UIProgressBar>();

    auto* reference = RectTransform::CreateUIObject("ToyReference", &canvas->transform());
    Place(reference, {0.85f, 0.8f}, {0, 0}, {260, 260});
    auto* frame = reference->AddComponent<engine::ui::Image>();
    frame->SetSprite(engine::ui::ProceduralSprites::RoundedRect(40, 8));
    frame->type = engine::ui::Image::Type::Sliced;
    frame->SetColor(Color(1.0f, 1.0f, 1.0f, 0.9f));
    reference->SetActive(false);
    ui->toyReference = reference;

    auto* next = BuildNextStageButton(&canvas->transform());
    ui->nextStageButton = next;
    ui->nextButton = next->GetComponent<Lever>();
    canvas->SetActive(true);

    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

}  // namespace tw
