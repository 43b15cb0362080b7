/*
 * Assembles the calendar screen in code and hands it to the hub. BuildScreen removes an earlier
 * screen, creates the backdrop, header, cell root and buttons, wires them into UiDailyBonusScreen
 * and leaves the whole switched off. Day cells are not created at that point: the screen receives
 * MakeCell as a factory, which derives a cell's place from the number of children already under
 * the root and calls Layout for its two faces. The factory therefore has to be called in day
 * order, on a root that starts empty.
 */
#include "game/bonus/DailyBonusBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/UiDailyBonusScreen.h"
#include "game/ui/UIController.h"
#include "game/ui/HubPalette.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
namespace ui = engine::ui;

// Bound by reference, so these read the palette's own values instead of copies taken during static
// initialisation.
const Color& kGreen = palette::Green;
const Color& kInk = palette::Ink;
const Color& kOrange = palette::Orange;

// Builds one face of a day cell and returns the references through which UiDailyBonusCell can
// change it. Hidden and shown content are both created here without choosing between them.
UiDailyBonusCell::UiDailyBonusCellData Layout(Transform* parent, const char* name, vec2 size) {
    UiDailyBonusCell::UiDailyBonusCellData d;
    GameObject* root = ui::RectTransform::CreateUIObject(name, parent);
    root->GetComponent<ui::RectTransform>()->SetStretch();
    d.currentCellGameObject = root;
    Transform* r = &root->transform();
    // Created before the background, so it is drawn beneath it; being 40 units larger, it shows as
    // a rim of 20 on each side.
    d.glowBackgroundRectTransform = UIHubBuilder::Panel("Glow", r, {0.5f, 0.5f}, {0, 0}, size + vec2(40.0f),
                                                        Color(1.0f, 0.9f, 0.4f, 0.9f), ui::ProceduralSprites::RoundedRect(60, 12));
    GameObject* back = UIHubBuilder::Panel("MainBackground", r, {0.5f, 0.5f}, {0, 0}, size, Color(1, 1, 1, 1),
                                           ui::ProceduralSprites::RoundedRect(48, 10, 0.8f));
    d.mainBackgroundImage = back->GetComponent<ui::Image>();
    // These are colours despite the field's name; the panel starts out white.
    d.mainBackgroundSprites = {Color(0.93f, 0.9f, 1.0f, 1), Color(1.0f, 0.97f, 0.82f, 1), Color(0.84f, 0.96f, 0.84f, 1)};
    d.dayText = UIHubBuilder::Label("DayText", &back->transform(), "Day 1", 46, kInk, {0.5f, 1.0f}, {0, -45}, {size.x, 60})
                    ->GetComponent<ui::Text>();
    GameObject* hidden = UIHubBuilder::Panel("HidedContent", &back->transform(), {0.5f, 0.5f}, {0, -20}, {140, 140},
                                             Color(0.75f, 0.62f, 1.0f, 1), ui::ProceduralSprites::RoundedRect(36, 8));
    UIHubBuilder::Panel("Ribbon", &hidden->transform(), {0.5f, 0.5f}, {0, 0}, {30, 140}, Color(1.0f, 0.55f, 0.7f, 1));
    UIHubBuilder::Panel("Ribbon", &hidden->transform(), {0.5f, 0.5f}, {0, 0}, {140, 30}, Color(1.0f, 0.55f, 0.7f, 1));
    UIHubBuilder::Label("Mark", &hidden->transform(), "?", 70, Color(0.5f, 0.3f, 0.7f, 1));
    d.hidedContent = hidden;
    GameObject* shown = ui::RectTransform::CreateUIObject("ShowedContent", &back->transform());
    shown->GetComponent<ui::RectTransform>()->SetStretch();
    UIHubBuilder::Icon("Coin", &shown->transform(), "coin", {0.5f, 0.5f}, {0, 0}, 110);
    d.showedMoneyCurrency = UIHubBuilder::Label("Amount", &shown->transform(), "+0", 48, kOrange, {0.5f, 0.0f}, {0, 45},
                                                {size.x, 60})
                                ->GetComponent<ui::Text>();
    d.showedContent = shown;
    GameObject* check = UIHubBuilder::Panel("DayCheck", &back->transform(), {1.0f, 1.0f}, {-30, -30}, {70, 70}, kGreen,
                                            ui::ProceduralSprites::Circle(64));
    UIHubBuilder::Label("Done", &check->transform(), "OK", 30, UIHubBuilder::Shade(kGreen));
    d.dayCheck = check;
    return d;
}

UiDailyBonusCell* MakeCell(Transform& root) {
    // Read before the new cell is added, so the first cell gets index 0.
    const int index = static_cast<int>(root.children().size());
    GameObject* go = ui::RectTransform::CreateUIObject("DayCell", &root);
    auto* rect = go->GetComponent<ui::RectTransform>();
    // Index 6 fills the third row alone. Higher indexes would land on the same spot, so the layout
    // has room for seven cells.
    const bool wide = index >= 6;
    const vec2 size = wide ? vec2(540, 240) : vec2(250, 280);
    rect->SetSizeDelta(size);
    const int row = index / 3, col = index % 3;
    // Index 4 is row 1, column 1, which gives x = 0 and y = 330 - 310 = 20. The columns stand at
    // -280, 0 and 280, and the wide cell at y = -290.
    rect->SetAnchoredPosition(wide ? vec2(0, 330 - 310.0f * 2) : vec2((col - 1) * 280.0f, 330 - 310.0f * row));
    auto* cell = go->AddComponent<UiDailyBonusCell>();
    // Both faces get the same size and place and differ only in name; neither is hidden here.
    cell->smallCell = Layout(&go->transform(), "SmallCell", size);
    cell->bigCell = Layout(&go->transform(), "BigCell", size);
    return cell;
}
}  // namespace

void DailyBonusBuilder::BuildScreen(UIController& hub) {
    // The hub itself is the fallback parent. The gift screen's parent is compared with this one
    // further down, because sibling indexes order only children of the same parent.
    Transform* parent = hub.bonusScreensAnchor ? &hub.bonusScreensAnchor->transform() : &hub.transform();
    // Destroyed at once and not at the end of the frame, so the old screen is no longer among the
    // siblings when the new one is placed.
    if (Module::Ui::AnimatorScreen* old = hub.uiDailyBonusScreen.get()) engine::DestroyImmediate(&old->gameObject());
    GameObject* screen = ui::RectTransform::CreateUIObject("DailyBonusScreen", parent);
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = screen->AddComponent<ui::Image>();
    dim->SetColor(Color(0.3f, 0.16f, 0.42f, 0.86f));
    // The backdrop takes the pointer, so clicks beside the buttons do not reach what lies behind
    // the screen.
    dim->raycastTarget = true;
    screen->AddComponent<ui::CanvasGroup>();
    GameObject* content = ui::RectTransform::CreateUIObject("Content", &screen->transform());
    content->GetComponent<ui::RectTransform>()->SetStretch();
    GameObject* header = UIHubBuilder::Panel("DailyBonusHeader", &content->transform(), {0.5f, 0.86f}, {0, 0}, {900, 210},
                                             kGreen, ui::ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &header->transform(), "DAILY BONUS", 96, UIHubBuilder::Shade(kGreen, 0.55f));
    GameObject* cells = ui::RectTransform::CreateUIObject("CellsRoot", &content->transform());
    auto* cellsRect = cells->GetComponent<ui::RectTransform>();
    cellsRect->SetAnchoredPosition({0, 80});
    cellsRect->SetSizeDelta({900, 1000});
    GameObject* collect = UIHubBuilder::MakeButton("CollectButton", &content->transform(), {0.5f, 0.0f}, {0, 250},
                                                   {600, 210}, kGreen, "COLLECT", 96);
    // Shares position and size with the plain collect button, so only one of the two should be
    // active at a time; this one starts switched off.
    GameObject* rewarded = UIHubBuilder::MakeButton("RewardedCollectButton", &content->transform(), {0.5f, 0.0f},
                                                    {0, 250}, {600, 210}, kOrange, "COLLECT", 90, "play");
    GameObject* noThanks = UIHubBuilder::MakeButton("NoThanksButton", &content->transform(), {0.5f, 0.0f}, {0, 90},
                                                    {420, 120}, Color(0.55f, 0.6f, 0.9f, 1.0f), "NO THANKS", 50);
    auto* animator = screen->AddComponent<engine::anim::Animator>();
    // The argument is the name of the child object created above, so the two have to be renamed
    // together.
    animator->SetController(Module::Ui::ScreenAnimatorController("Content"));
    auto* calendar = screen->AddComponent<UiDailyBonusScreen>();
    calendar->dailyBonusHeader = header;
    calendar->cellsRoot = cells;
    calendar->buttonCollect = collect->GetComponent<ui::Button>();
    calendar->buttonRewardedCollect = rewarded->GetComponent<ui::Button>();
    calendar->buttonNoThanks = noThanks->GetComponent<ui::Button>();
    // The prefab is a function: each call adds one more cell under the given root.
    calendar->dayCellPrefab = [](Transform& root) { return MakeCell(root); };
    rewarded->SetActive(false);
    noThanks->SetActive(false);
    // Under the gift screen, which opens over the calendar.
    if (Module::Ui::AnimatorScreen* gift = hub.uiScreenGift.get())
        if (gift->transform().parent() == parent) screen->transform().SetSiblingIndex(gift->transform().GetSiblingIndex());
    screen->SetActive(false);
    // The next BuildScreen finds the screen through this reference and destroys it.
    hub.uiDailyBonusScreen = calendar;
}

}  // namespace tw
