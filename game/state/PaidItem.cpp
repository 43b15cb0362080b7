#include "game/state/PaidItem.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/PlayerStorage.h"
#include "game/state/ToyCreateItem.h"
#include "game/state/UnlockContentManager.h"

namespace tw {

namespace {

using engine::ui::RectTransform;

constexpr engine::vec2 kLabelSize{176.0f, 66.0f};
constexpr engine::Color kLabelColor{1.0f, 0.55f, 0.68f, 1.0f};

std::function<std::string(float)>& MoneyTextSource() {
    static std::function<std::string(float)> source;
    return source;
}

// One overlay canvas in the active scene carries every tag's label.
engine::ui::Canvas* LabelsCanvas() {
    static engine::Ref<engine::GameObject> canvas;
    if (!canvas) canvas = engine::ui::Canvas::Create("PriceTags", 40);
    return canvas->GetComponent<engine::ui::Canvas>();
}

}  // namespace

std::string PaidItem::MoneyText(float money) {
    if (MoneyTextSource()) return MoneyTextSource()(money);
    return std::to_string(static_cast<long long>(std::lround(money)));
}

void PaidItem::SetMoneyTextSource(std::function<std::string(float)> source) {
    MoneyTextSource() = std::move(source);
}

void PaidItem::Awake() {
    BuildLabel();
}

void PaidItem::BuildLabel() {
    if (label) return;
    engine::ui::Canvas* canvas = LabelsCanvas();
    engine::GameObject* go = RectTransform::CreateUIObject("PriceTag", &canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetAnchors(engine::vec2(0.0f), engine::vec2(0.0f));
    rt->SetSizeDelta(kLabelSize);
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::ui::ProceduralSprites::RoundedRect(30, 6));
    image->type = engine::ui::Image::Type::Sliced;
    image->SetColor(kLabelColor);
    button = go->AddComponent<engine::ui::Button>();
    button->onClick.Subscribe(*this, [this] { TryToBuyItem(); });

    engine::GameObject* textObject = RectTransform::CreateUIObject("Price", &go->transform());
    textObject->GetComponent<RectTransform>()->SetStretch();
    auto* text = textObject->AddComponent<engine::ui::Text>();
    text->SetFontSize(38);
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
    text->outlineWidth = 3.0f;
    text->raycastTarget = false;
    text->inlineSprites = {engine::ui::ProceduralSprites::Coin(96)};
    moneyText = text;
    label = go;
    go->SetActive(gameObject().activeInHierarchy());
}

void PaidItem::OnEnable() {
    if (label) label->SetActive(true);
    PlaceLabel();
}

void PaidItem::OnDisable() {
    if (label) label->SetActive(false);
}

void PaidItem::OnDestroy() {
    if (label) engine::Destroy(label.get());
}

void PaidItem::LateUpdate() {
    PlaceLabel();
}

void PaidItem::PlaceLabel() {
    if (!label) return;
    engine::render::Camera* camera = engine::render::Camera::main();
    // The label stays on the canvas it was built on: found once, not searched every frame.
    if (!labelCanvas_) labelCanvas_ = label->GetComponentInParent<engine::ui::Canvas>();
    engine::ui::Canvas* canvas = labelCanvas_.get();
    if (!camera || !canvas) return;
    const engine::vec3 screen = camera->WorldToScreenPoint(transform().position());
    const float scale = canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    label->GetComponent<RectTransform>()->SetAnchoredPosition(engine::vec2(screen.x, screen.y) / scale);
}

void PaidItem::Initialize(int cost_, ContentKey contentKey_) {
    cost = cost_;
    contentKey = contentKey_;
    if (auto* item = gameObject().GetComponentInParent<ToyCreateItem>()) itemCollider = item->dragCollider;
    if (PlayerStorage::IsContentObtained(contentKey)) {
        HideLocker();
        return;
    }
    if (itemCollider) itemCollider->SetEnabled(false);
    if (moneyText) moneyText->SetText(MoneyText(static_cast<float>(cost)) + CoinTag);
}

void PaidItem::HideLocker() {
    if (itemCollider) itemCollider->SetEnabled(true);
    gameObject().SetActive(false);
}

void PaidItem::TryToBuyItem() {
    // Content owned meanwhile (a gift, the claw machine) is not paid for twice.
    if (PlayerStorage::IsContentObtained(contentKey)) {
        HideLocker();
        return;
    }
    if (PlayerStorage::Money() < static_cast<float>(cost)) {
        OnNotEnoughtMoneyToBuy.Invoke();
        engine::Log::Warning("Not enough money to buy item");
        return;
    }
    PlayerStorage::AddMoney(-static_cast<float>(cost));
    UnlockContentManager::ObtainContent({contentKey});
    HideLocker();
    ContentAnalytics::Send("paid_content_picked", ContentKeyName(contentKey));
}

}  // namespace tw
