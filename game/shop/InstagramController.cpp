#include "game/shop/InstagramController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/shop/PhoneCamera.h"
#include "game/state/PlayerStorage.h"

namespace tw {

namespace {
engine::Ref<InstagramController>& Current() {
    static engine::Ref<InstagramController> current;
    return current;
}
}  // namespace

InstagramController* InstagramController::Instance() {
    return Current().get();
}

void InstagramController::OnEnable() {
    Current() = this;
}

void InstagramController::OnDestroy() {
    if (Current().get() == this) Current().Reset();
}

void InstagramController::TakeScreenshot(PhoneCamera& camera, Day::Task /*task*/) {
    camera.TakeScreenshot(PhotoSize, PhotoSize);
}

void InstagramController::SetSpriteData(const std::vector<uint8_t>& png, engine::render::TexturePtr texture) {
    InstagramController* feed = Instance();
    if (!feed) {
        engine::Log::Warning("Photo taken with no social feed open");
        return;
    }
    feed->lastPng = png;
    if (engine::ui::Image* image = feed->photo.get()) {
        image->SetSprite(engine::ui::Sprite::Create(std::move(texture)));
        image->SetColor(engine::Color::white());
    }
    feed->StartRoutine(feed->ShowPhoto());
}

engine::Routine InstagramController::ShowPhoto() {
    engine::Log::Info("Social feed stand-in: photo shown, the post comes with the feed");
    co_await engine::Seconds(PhotoSeconds);
    PlayerStorage::SetCurrentAnalyticsLevel(PlayerStorage::CurrentAnalyticsLevel() + 1);
    PlayerStorage::SaveDataOnPoints();
    gameObject().SetActive(false);
}

InstagramController* InstagramController::Ensure(engine::GameObject& feed) {
    if (auto* existing = feed.GetComponent<InstagramController>()) return existing;
    using engine::ui::RectTransform;
    auto* frame = RectTransform::CreateUIObject("PhotoFrame", &feed.transform());
    auto* frt = frame->GetComponent<RectTransform>();
    frt->SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});
    frt->SetSizeDelta({760, 860});
    auto* back = frame->AddComponent<engine::ui::Image>();
    back->SetSprite(engine::ui::ProceduralSprites::RoundedRect(60, 16));
    back->type = engine::ui::Image::Type::Sliced;
    back->SetColor(engine::Color(1.0f, 0.97f, 0.93f, 1.0f));
    back->raycastTarget = false;
    auto* pic = RectTransform::CreateUIObject("Photo", &frame->transform());
    auto* prt = pic->GetComponent<RectTransform>();
    prt->SetAnchors({0.5f, 0.56f}, {0.5f, 0.56f});
    prt->SetSizeDelta({660, 660});
    auto* image = pic->AddComponent<engine::ui::Image>();
    image->SetColor(engine::Color(0.9f, 0.9f, 0.95f, 1.0f));
    image->raycastTarget = false;
    auto* controller = feed.AddComponent<InstagramController>();
    controller->photo = image;
    return controller;
}

}  // namespace tw
