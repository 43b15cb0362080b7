/*
 * Builds the start-up scene in code: service objects first, then the loading canvas, and last the
 * starter that drives it. The helpers create a text or a bar and return a plain pointer, which the
 * builder stores in the starter's public fields, so no widget is looked up by name. Once the
 * objects exist this code is done: from then on GameStarter moves the bar, toggles the
 * no-connection text and chooses between the two wheels. The canvas has to exist before the texts,
 * the bar and the wheels, because they are all created under its transform.
 */
#include "game/boot/EntryPointScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/bonus/FirstFortuneWheel.h"
#include "game/bonus/NotificationFortuneWheel.h"
#include "game/boot/GameStarter.h"
#include "game/framework/MusicPlayer.h"
#include "game/services/AppRating.h"
#include "game/services/FirebaseManager.h"
#include "game/services/ApplovinManager.h"
#include "game/services/GAManager.h"
#include "game/state/GameManager.h"
#include "game/state/InternetConnectionManager.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/LoadingShowcase.h"
#include "game/state/SceneReloadOnFocus.h"

namespace tw {

namespace {

using engine::Color;
using engine::vec2;
using engine::ui::RectTransform;

RectTransform* Rect(engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// Both anchors are the same point, so the box keeps boxSize whatever the canvas measures, and
// position is an offset from that point. The title, for example, uses anchor {0.5, 0.86} with
// offset {0, 0}: half of the canvas width, 86% of its height.
engine::ui::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                          vec2 anchor, vec2 position, vec2 boxSize) {
    auto* go = RectTransform::CreateUIObject(name, parent);
    auto* rt = Rect(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(boxSize);
    auto* t = go->AddComponent<engine::ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->SetColor(Color::white());
    t->outlineColor = Color(0.36f, 0.2f, 0.45f, 1.0f);
    t->outlineWidth = 4.0f;
    return t;
}

// Nests three rects: the back, a fill area inset from it, and the fill that the slider resizes
// through fillRect.
engine::ui::Slider* AddLoadingBar(engine::Transform* parent) {
    auto* bar = RectTransform::CreateUIObject("LoadingBar", parent);
    auto* rt = Rect(bar);
    rt->SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
    rt->SetSizeDelta({760, 70});
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->SetSprite(engine::ui::ProceduralSprites::RoundedRect(32, 6));
    back->type = engine::ui::Image::Type::Sliced;
    back->SetColor(Color(0.55f, 0.36f, 0.62f, 0.9f));

    auto* area = RectTransform::CreateUIObject("Fill Area", &bar->transform());
    Rect(area)->SetStretch();
    // With stretched anchors the size delta is relative to the parent, so the 760 by 70 bar leaves
    // an area of 744 by 54 and the back stays visible as a rim.
    Rect(area)->SetSizeDelta({-16, -16});
    auto* fill = RectTransform::CreateUIObject("Fill", &area->transform());
    Rect(fill)->SetStretch();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->type = engine::ui::Image::Type::Sliced;
    fillImage->SetSprite(engine::ui::ProceduralSprites::RoundedRect(26, 5));
    fillImage->SetColor(Color(1.0f, 0.78f, 0.28f, 1.0f));

    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = Rect(fill);
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // The limits match the 0 to 1 values that GameStarter::SetProgress passes in; changing them
    // here means changing the loop there.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace

// The scene parameter has no name because the objects are made through GameObject::Create and not
// through it.
void BuildEntryPointScene(engine::Scene&) {
    // Service managers: single instances that live across scenes.
    engine::GameObject::Create("GAManager")->AddComponent<GAManager>();
    engine::GameObject::Create("ApplovinManager")->AddComponent<ApplovinManager>();
    engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    engine::GameObject::Create("AppRating")->AddComponent<AppRating>();
    engine::GameObject::Create("InternetConnectionManager")->AddComponent<InternetConnectionManager>();

    engine::GameObject::Create("MusicPlayer")->AddComponent<Audio::Music::MusicPlayer>();

    LoadingShowcase::Build();

    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* canvasGo = engine::ui::Canvas::Create("LoadingCanvas", 10);
    AddText(&canvasGo->transform(), "Title", "Toy Workshop", 120, {0.5f, 0.86f}, {0, 0}, {1000, 220});
    auto* slider = AddLoadingBar(&canvasGo->transform());
    auto* noInternet = AddText(&canvasGo->transform(), "NoInternetText",
                               "No internet connection.\nPlease check your network.", 54, {0.5f, 0.2f}, {0, 0},
                               {960, 200});
    // Starts hidden. GameStarter::Update switches the whole object on while no probe has succeeded
    // and off afterwards.
    noInternet->gameObject().SetActive(false);

    // The fields are filled after the component is added, so GameStarter::Awake must not depend on
    // them; they are first read from Update on.
    auto* starter = engine::GameObject::Create("GameStarter")->AddComponent<GameStarter>();
    starter->progressSlider = slider;
    starter->noInternetText = &noInternet->gameObject();
    // Four texts here and two with a prize below are the least that
    // GameStarter::PrepareNotifications accepts. It shuffles both lists, so their order here has
    // no meaning.
    starter->notificationTexts = {
        {"Your workshop misses you!", "Customers are waiting for their toys."},
        {"New orders are in!", "Come back and build something lovely."},
        {"The paint is dry", "Your next toy is ready to be made."},
        {"Busy day at the shop", "Make a customer smile today."},
    };
    // The two start-up wheels over the loading screen; the starter shows the one that is due.
    FirstFortuneWheel* first = FirstFortuneWheel::Build(canvasGo->transform());
    // One wheel is stored under two fields: ChooseWheel subscribes to OnEnded through the first
    // and reaches the game object to activate through the second. It skips the wheel unless both
    // are set.
    starter->fortuneWheelUI = first;
    starter->fortuneWheelOwner = first;
    NotificationFortuneWheel* returning = NotificationFortuneWheel::Build(canvasGo->transform());
    starter->notificationFortuneWheel = returning;
    // Here the owner is only tested for being set; the calls go through notificationFortuneWheel.
    starter->notificationWheelOwner = returning;
    starter->notificationTextsWithPrize = {
        {"A gift is waiting", "Spin the wheel for a prize!"},
        {"Prize time!", "Come back for your bonus."},
    };
}


}  // namespace tw
