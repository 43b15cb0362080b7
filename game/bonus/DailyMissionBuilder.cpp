/*
 * Builds the daily missions screen in code and hands its parts to DailyMissionManager. BuildScreen
 * replaces the hub's current screen with a dimmed backdrop, a card holding the header, the
 * countdown and an empty grid, and a hidden reward overlay on top. It creates no rows itself:
 * BuildRow is passed to the manager as a function, and the manager calls it for a goal that still
 * lacks a row. The goals and the period length come from the settings asset. The finished screen
 * is left inactive, to be opened later.
 */
#include "game/bonus/DailyMissionBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/DailyMission.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/framework/ResourceAsset.h"
#include "game/ui/UIController.h"
#include "game/ui/HubPalette.h"
#include "game/ui/UIHubBuilder.h"
#include "game/ui/UiIcons.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
namespace ui = engine::ui;

// References into the shared palette, so these names follow the colours it holds; the grey and
// yellow below are values of their own.
const Color& kPurple = palette::Purple;
const Color& kGreen = palette::Green;
const Color& kInk = palette::Ink;
const Color& kOrange = palette::Orange;
const Color kGray(0.72f, 0.72f, 0.78f, 1.0f), kYellow(1.0f, 0.82f, 0.3f, 1.0f);

// Lays out one row and wires its parts into the DailyMission component. The texts start empty or
// at 0, so a row means nothing to the player until the caller runs Init on it with a goal.
DailyMission* BuildRow(Transform& grid) {
    // The children already in the grid give the slot, so they are counted before the new row joins
    // them. Slots are 200 apart: the third row has index 2 and sits at -95 - 400 = -495. A row is
    // 185 tall, which leaves a gap of 15, and five rows take 4 * 200 + 185 = 985 of the grid's
    // 1000.
    const int index = static_cast<int>(grid.children().size());
    GameObject* row = UIHubBuilder::Panel("DailyMission", &grid, {0.5f, 1.0f}, {0, -95.0f - 200.0f * index}, {900, 185},
                                          Color(1, 1, 1, 1), ui::ProceduralSprites::RoundedRect(48, 10, 0.8f));
    Transform* r = &row->transform();
    auto* mission = row->AddComponent<DailyMission>();
    mission->textNameMission =
        UIHubBuilder::Label("Name", r, "", 46, kInk, {0.0f, 1.0f}, {455, -45}, {520, 70})->GetComponent<ui::Text>();
    mission->textNameMission->alignment = ui::TextAnchor::MiddleLeft;
    GameObject* plate = UIHubBuilder::Panel("RewardPlate", r, {0.0f, 0.5f}, {95, 0}, {140, 140}, Color(1.0f, 0.95f, 0.8f, 1),
                                            ui::ProceduralSprites::Circle(128));
    GameObject* rewardImage = UIHubBuilder::Icon("RewardImage", &plate->transform(), "coin", {0.5f, 0.5f}, {0, 8}, 96);
    mission->imageReward = rewardImage->GetComponent<ui::Image>();
    // The icon was just built as the coin, so its sprite is kept now as the money picture, before
    // imageReward can be given another one.
    mission->moneySprite = mission->imageReward->sprite();
    mission->textReward = UIHubBuilder::Label("RewardText", &plate->transform(), "", 38, kOrange, {0.5f, 0.0f}, {0, 6},
                                              {160, 50})
                              ->GetComponent<ui::Text>();
    mission->rewardSpawnPoint = ui::RectTransform::CreateUIObject("RewardSpawnPoint", &plate->transform());
    GameObject* track = UIHubBuilder::Panel("ProgressTrack", r, {0.0f, 0.5f}, {420, -35}, {420, 44},
                                            Color(0.92f, 0.9f, 0.97f, 1), ui::ProceduralSprites::RoundedRect(22));
    GameObject* fill = UIHubBuilder::Panel("ProgressFill", &track->transform(), {0.5f, 0.5f}, {0, 0}, {420, 44}, kPurple,
                                           ui::ProceduralSprites::RoundedRect(22));
    auto* fillImage = fill->GetComponent<ui::Image>();
    // The fill is as large as its track and is cut off horizontally by its fill amount, so showing
    // progress needs no resizing of the rounded bar.
    fillImage->type = ui::Image::Type::Filled;
    fillImage->fillMethod = ui::Image::FillMethod::Horizontal;
    mission->imageProgressBar = fillImage;
    mission->textCurrentProgressMission =
        UIHubBuilder::Label("Progress", &track->transform(), "0", 34, UIHubBuilder::Shade(kPurple), {0.5f, 0.5f}, {-40, 0},
                            {120, 44})
            ->GetComponent<ui::Text>();
    UIHubBuilder::Label("Slash", &track->transform(), "/", 34, UIHubBuilder::Shade(kPurple), {0.5f, 0.5f}, {0, 0}, {40, 44});
    mission->textNecessaryValueMission =
        UIHubBuilder::Label("Target", &track->transform(), "0", 34, UIHubBuilder::Shade(kPurple), {0.5f, 0.5f}, {40, 0},
                            {120, 44})
            ->GetComponent<ui::Text>();
    // Claim, its grey twin and Go share one position and size, so they would cover each other if
    // shown together. Go is the one switched off here.
    mission->buttonClaim = UIHubBuilder::MakeButton("ClaimButton", r, {1.0f, 0.5f}, {-130, 0}, {220, 120}, kGreen, "CLAIM", 46)
                               ->GetComponent<ui::Button>();
    mission->disabledClaimButton =
        UIHubBuilder::MakeButton("DisabledClaimButton", r, {1.0f, 0.5f}, {-130, 0}, {220, 120}, kGray, "CLAIM", 46)
            ->GetComponent<ui::Button>();
    mission->buttonGo = UIHubBuilder::MakeButton("GoButton", r, {1.0f, 0.5f}, {-130, 0}, {220, 120}, kOrange, "GO", 52)
                            ->GetComponent<ui::Button>();
    mission->buttonGo->gameObject().SetActive(false);
    return mission;
}
}  // namespace

void DailyMissionBuilder::BuildScreen(UIController& hub) {
    GameObject* old = hub.dailyMissionScreen.get();
    // The parent has to be read before the old screen is destroyed, because it is reached through
    // that screen's transform. With no old screen the new one goes straight under the hub.
    Transform* parent = old ? old->transform().parent() : &hub.transform();
    if (old) engine::DestroyImmediate(old);

    GameObject* screen = ui::RectTransform::CreateUIObject("DailyMissionScreen", parent);
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = screen->AddComponent<ui::Image>();
    dim->SetColor(Color(0.16f, 0.1f, 0.22f, 0.55f));
    // The backdrop takes touches itself, so they don't reach the hub's controls behind the card.
    dim->raycastTarget = true;
    // From here on DailyMissionManager::Instance finds the new screen, as it looks through this
    // hub reference first.
    hub.dailyMissionScreen = screen;
    GameObject* card = UIHubBuilder::Panel("Card", &screen->transform(), {0.5f, 0.5f}, {0, -20}, {980, 1480},
                                           Color(1.0f, 0.97f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(64, 18, 0.82f), true);
    Transform* c = &card->transform();
    GameObject* header = UIHubBuilder::Panel("Header", c, {0.5f, 1.0f}, {0, 0}, {720, 160}, kPurple,
                                             ui::ProceduralSprites::RoundedRect(56, 14));
    UIHubBuilder::Label("Title", &header->transform(), "DAILY TASKS", 72, UIHubBuilder::Shade(kPurple));
    GameObject* timer = UIHubBuilder::Panel("Timer", c, {0.5f, 1.0f}, {0, -170}, {520, 90}, Color(0.93f, 0.9f, 1.0f, 1),
                                            ui::ProceduralSprites::RoundedRect(45));
    UIHubBuilder::Label("Caption", &timer->transform(), "NEW TASKS IN", 30, UIHubBuilder::Shade(kPurple), {0.0f, 0.5f},
                        {120, 0}, {220, 60});
    // The text is a placeholder; UpdateTimeText overwrites it with the real time left.
    auto* timerText = UIHubBuilder::Label("TimerText", &timer->transform(), "24 : 00 : 00", 46, kInk, {1.0f, 0.5f},
                                          {-140, 0}, {260, 70})
                          ->GetComponent<ui::Text>();
    GameObject* grid = ui::RectTransform::CreateUIObject("Grid", c);
    auto* gridRect = grid->GetComponent<ui::RectTransform>();
    gridRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Pivot and anchors at the top centre make the grid hang down from 240 below the card's top,
    // and rows anchored to its top edge count their offsets downwards from there.
    gridRect->SetPivot({0.5f, 1.0f});
    gridRect->SetAnchoredPosition({0, -240});
    gridRect->SetSizeDelta({900, 1000});
    hub.closeDailyMissionScreen =
        UIHubBuilder::MakeButton("CloseButton", c, {0.5f, 0.0f}, {0, 110}, {460, 150}, Color(0.38f, 0.6f, 0.98f, 1.0f),
                                 "CLOSE", 72)
            ->GetComponent<ui::Button>();

    // The sticker reward's modal over everything.
    GameObject* overlay = UIHubBuilder::Panel("ImageFade", &screen->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                                              Color(0.12f, 0.08f, 0.2f, 0.0f));
    overlay->GetComponent<ui::RectTransform>()->SetStretch();
    auto* particle = UIHubBuilder::Panel("Particle", &overlay->transform(), {0.5f, 0.5f}, {0, 60}, {700, 700},
                                         Color(1.0f, 0.9f, 0.5f, 0.6f), ui::ProceduralSprites::Ring(256, 20));
    // Starts at zero scale, like the sticker caption below, because BackAnimationOn grows both
    // from 0.1 to 1 while it fades the overlay in.
    particle->transform().SetLocalScale(engine::vec3(0.0f));
    GameObject* endPoint = ui::RectTransform::CreateUIObject("RewardEndMovePoint", &overlay->transform());
    endPoint->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 60});
    GameObject* newSticker = UIHubBuilder::Label("TextNewStiker", &overlay->transform(), "NEW STICKER!", 100, kOrange,
                                                 {0.5f, 0.5f}, {0, 520}, {900, 160});
    newSticker->transform().SetLocalScale(engine::vec3(0.0f));
    GameObject* get = UIHubBuilder::MakeButton("GetButton", &overlay->transform(), {0.5f, 0.5f}, {0, -450}, {440, 170},
                                               kGreen, "GET", 84);
    get->SetActive(false);
    // An inactive overlay neither draws nor blocks the rows; BackAnimationOn activates it and
    // BackAnimationOff turns it off again.
    overlay->SetActive(false);

    auto* manager = screen->AddComponent<DailyMissionManager>();
    // A function-local static, so the asset holder is made on the first call and shared by later
    // rebuilds.
    static ResourceAsset<DailyMissionsSettings> settings(DailyMissionsSettings::ResourcePath);
    // Without the asset the manager keeps its defaults: an empty goal list, hence no rows, and a
    // period of 86400 seconds.
    if (const DailyMissionsSettings* s = settings.Value()) {
        // Rows point into this copy, not into the asset, so it has to be in place before the first
        // row is built.
        manager->listDailyMissionDatas = s->listDailyMissionDatas;
        manager->allTime = s->allTime;
    }
    manager->dailyMission = [](Transform& g) { return BuildRow(g); };
    manager->gridTransform = grid;
    manager->timerText = timerText;
    manager->rewardEndMovePoint = endPoint;
    manager->buttonGetReward = get->GetComponent<ui::Button>();
    manager->imageFade = overlay->GetComponent<ui::Image>();
    manager->textNewStiker = newSticker;
    manager->particle = particle;
    (void)kYellow;
    // Hidden last, once the manager has its references; the next activation runs OnEnable, which
    // brings the countdown up to date.
    screen->SetActive(false);
}

}  // namespace tw
