/*
 * Builds the game's screen layer in code under one canvas and hands the pieces to UIController
 * through its public references. Small helpers make a placed panel, label, icon, button or marker,
 * and Build combines them screen by screen. Objects become children of the canvas in the order
 * they are made, and later ones draw over earlier ones, so the order of the blocks is also the
 * stacking order. Screens are left inactive for the controller to switch on, while empty parents
 * that only hold a place stay active. RegisterTemplates is separate: it supplies a fallback feed
 * screen under the name the controller uses by default.
 */
#include "game/ui/UIHubBuilder.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/DayStage.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/ReferenceScaller.h"
#include "game/ui/UICurrencyContainer.h"
#include "game/ui/PaintingSlider.h"
#include "game/ui/UIController.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/TutorialLayout.h"
#include "game/ui/UITest.h"
#include "game/ui/HubPalette.h"
#include "game/ui/UiIcons.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
using engine::ui::Image;
using engine::ui::ProceduralSprites;
using engine::ui::RectTransform;
using engine::ui::Text;

using namespace palette;

// The helpers use the result unchecked, so the object must come from CreateUIObject or have had a
// RectTransform added first.
RectTransform* Rect(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

// Both anchors sit on the same point of the parent, so size is the full width and height and pos
// is the offset from that point. With anchor {0.5, 1.0} and pos {0, -100} the object is centred
// 100 units below the parent's top edge.
void Place(GameObject* go, vec2 anchor, vec2 pos, vec2 size) {
    RectTransform* rt = Rect(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
}

// Fills the parent whatever its size. Used for whole screens and for empty holders, which draw
// nothing until something is added to them.
GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* go = RectTransform::CreateUIObject(name, parent);
    Rect(go)->SetStretch();
    return go;
}

// The spray radius slider on the left of the painting panel: a small dot at the bottom, a
// big one at the top, the fill and a round handle between them.
void BuildPaintingSlider(Transform* panel) {
    GameObject* track = UIHubBuilder::Panel("PaintingSlider", panel, {0.1f, 0.5f}, {0, 0}, {64, 560}, Dim,
                                            ProceduralSprites::RoundedRect(32), true);
    // The area follows the track's size less 16 units, 8 on each side, which keeps the fill inside
    // the track's rounded outline.
    GameObject* area = Stretch("FillArea", &track->transform());
    Rect(area)->SetSizeDelta({-16, -16});
    GameObject* fill = UIHubBuilder::Panel("Fill", &area->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0}, Pink,
                                           ProceduralSprites::RoundedRect(24));
    // Replaces the point anchor given by Panel with the lower half of the area, matching the
    // starting value of 0.5 set below. The zero size delta makes the fill exactly as large as its
    // anchors span.
    Rect(fill)->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    Rect(fill)->SetSizeDelta({0, 0});
    GameObject* handle = UIHubBuilder::Panel("PaintingSliderHandle", &area->transform(), {0.5f, 0.5f}, {0, 0}, {116, 116},
                                             Color::white(), ProceduralSprites::Circle(58));
    UIHubBuilder::Panel("Dot", &handle->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56}, Pink, ProceduralSprites::Circle(28));
    UIHubBuilder::Panel("Small", &track->transform(), {0.5f, 0.0f}, {0, -54}, {30, 30}, Color::white(),
                        ProceduralSprites::Circle(15));
    UIHubBuilder::Panel("Big", &track->transform(), {0.5f, 1.0f}, {0, 64}, {74, 74}, Color::white(),
                        ProceduralSprites::Circle(37));
    auto* slider = track->AddComponent<engine::ui::Slider>();
    slider->fillRect = Rect(fill);
    slider->handleRect = Rect(handle);
    slider->SetDirection(engine::ui::Slider::Direction::BottomToTop);
    // The middle radius is set without raising the change event, so building the panel does not
    // look like the player moving the slider.
    slider->SetValueWithoutNotify(0.5f);
    track->AddComponent<PaintingSlider>()->slider = slider;
}

engine::ui::Button* ButtonOf(GameObject* go) {
    return go->GetComponent<engine::ui::Button>();
}

// A full-screen dim behind a centred card with a title, for the features whose own screens
// come later; `buttons` are added by the caller.
GameObject* FeatureScreen(const std::string& name, Transform* parent, const std::string& title, Color accent,
                          const std::string& icon, GameObject** card) {
    GameObject* screen = Stretch(name, parent);
    auto* dim = screen->AddComponent<Image>();
    dim->SetColor(Dim);
    dim->raycastTarget = true;  // the screen takes the taps meant for the room behind it
    GameObject* c = UIHubBuilder::Panel("Card", &screen->transform(), {0.5f, 0.52f}, {0, 0}, {880, 1000},
                                        Color(1.0f, 0.97f, 0.99f, 1.0f), ProceduralSprites::RoundedRect(64, 18, 0.82f),
                                        true);
    // The header is centred 20 units below the card's top edge and is 170 high, so it stands 65
    // units out above the card.
    GameObject* header = UIHubBuilder::Panel("Header", &c->transform(), {0.5f, 1.0f}, {0, -20}, {720, 170}, accent,
                                             ProceduralSprites::RoundedRect(56, 14));
    UIHubBuilder::Label("Title", &header->transform(), title, 72, UIHubBuilder::Shade(accent));
    // An empty icon leaves the middle of the card free for the caller's own content, as the
    // offline panel needs. Otherwise the plate covers heights 430 to 770 of the 1000-unit card,
    // and callers keep their buttons below that.
    if (!icon.empty()) {
        GameObject* plate = UIHubBuilder::Panel("EmblemPlate", &c->transform(), {0.5f, 0.6f}, {0, 0}, {340, 340}, accent,
                                                ProceduralSprites::Circle(256));
        UIHubBuilder::Icon("Emblem", &plate->transform(), icon, {0.5f, 0.5f}, {0, 0}, 230);
    }
    // The screen starts hidden, but callers still add buttons to the card afterwards, so they work
    // on an inactive object. The card goes out through the pointer, which must not be null.
    screen->SetActive(false);
    *card = c;
    return screen;
}
}  // namespace

// Multiplies the three colour channels by k and makes the result opaque whatever the alpha of c.
// Nothing is clamped, so k belongs between 0 and 1: 0.5 halves each channel. Buttons and headers
// use it to get a text outline that matches their face.
Color UIHubBuilder::Shade(Color c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, 1.0f);
}

// The base of nearly every visible piece here. The colour tints the sprite, or fills a plain
// rectangle when there is no sprite. raycast decides whether the piece catches taps, so decoration
// over a button should leave it off.
GameObject* UIHubBuilder::Panel(const std::string& name, Transform* parent, vec2 anchor, vec2 pos, vec2 size,
                                Color color, engine::ui::SpritePtr sprite, bool raycast) {
    GameObject* go = RectTransform::CreateUIObject(name, parent);
    Place(go, anchor, pos, size);
    auto* image = go->AddComponent<Image>();
    if (sprite) {
        image->SetSprite(sprite);
        // Slicing keeps the rounded corners at their own size while the middle stretches, which
        // needs a border; sprites without one keep the image's default type.
        if (sprite->hasBorder()) image->type = Image::Type::Sliced;
    }
    image->SetColor(color);
    image->raycastTarget = raycast;
    return go;
}

GameObject* UIHubBuilder::Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                                Color outline, vec2 anchor, vec2 pos, vec2 size) {
    GameObject* go = RectTransform::CreateUIObject(name, parent);
    // A zero size means "fill the parent", and anchor and pos are then ignored. A label that needs
    // its own position has to pass a size as well, or be moved afterwards as MakeButton does.
    if (size == vec2(0.0f))
        Rect(go)->SetStretch();
    else
        Place(go, anchor, pos, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    // Long text runs past the sides of its box instead of wrapping, so the box width places the
    // text but does not limit it.
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    t->SetColor(Color::white());
    t->outlineColor = outline;
    // The outline grows with the text but never gets thinner than 3 units: size 110 gives about
    // 7.9, while size 38 would give 2.7 and is raised to 3. The floor applies below size 42.
    t->outlineWidth = std::max(3.0f, fontSize / 14.0f);
    t->raycastTarget = false;
    return go;
}

GameObject* UIHubBuilder::Icon(const std::string& name, Transform* parent, const std::string& icon, vec2 anchor,
                               vec2 pos, float size) {
    GameObject* go = RectTransform::CreateUIObject(name, parent);
    Place(go, anchor, pos, {size, size});
    auto* image = go->AddComponent<Image>();
    image->SetSprite(UiIcons::Get(icon));
    // The box is square, so a picture that is not square is fitted inside it without distortion.
    // Taps pass through to whatever lies behind, which lets an icon sit on a button.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return go;
}

// Draws the face, then the highlight, then the icon and label, so the content ends up over the
// highlight. Icon and label may each be empty; with both empty only the bare face is made, which
// the settings switches use to add their own pair of pictures.
GameObject* UIHubBuilder::MakeButton(const std::string& name, Transform* parent, vec2 anchor, vec2 pos, vec2 size,
                                     Color color, const std::string& label, int fontSize, const std::string& icon) {
    // Edge and corner radius follow the button's size within limits and are cut to whole units. A
    // 460 by 190 button gets edge 17 (from 17.1) and radius 57.
    const int edge = static_cast<int>(std::clamp(size.y * 0.09f, 8.0f, 24.0f));
    const int radius = static_cast<int>(std::clamp(std::min(size.x, size.y) * 0.3f, 16.0f, 72.0f));
    GameObject* go = Panel(name, parent, anchor, pos, size, color, ProceduralSprites::RoundedRect(radius, edge, 0.68f), true);
    auto* button = go->AddComponent<engine::ui::Button>();
    // The button needs to know its face, since the object also gets child images that should not
    // be the ones showing its state.
    button->targetGraphic = go->GetComponent<Image>();
    // A soft highlight along the top of the face.
    Panel("Shine", &go->transform(), {0.5f, 1.0f}, {0, -size.y * 0.16f}, {size.x - radius * 1.2f, size.y * 0.14f},
          Color(1.0f, 1.0f, 1.0f, 0.28f), ProceduralSprites::RoundedRect(std::max(4, radius / 3)));
    const bool both = !icon.empty() && !label.empty();
    if (!icon.empty()) {
        // Alone, the icon takes two thirds of the shorter side. Beside or above a label it is
        // limited by both sides: 460 by 190 gives 117.8 from the height, 188 by 200 gives 94 from
        // the width.
        const float iconSize = both ? std::min(size.y * 0.62f, size.x * 0.5f) : std::min(size.x, size.y) * 0.66f;
        // A button wider than 1.6 times its height puts the icon to the left of the label; others
        // stack the icon above it. At 460 by 190 the limit is 304, so it is a row; at 188 by 200
        // it is 320, so it is a stack. The label branch below repeats this test and the two must
        // stay equal.
        const bool row = size.x > size.y * 1.6f;
        const vec2 at = !both ? vec2(0, edge * 0.5f) : row ? vec2(-size.x * 0.27f, edge * 0.5f) : vec2(0, size.y * 0.12f);
        Icon("Icon", &go->transform(), icon, {0.5f, 0.5f}, at, iconSize);
    }
    if (!label.empty()) {
        const bool row = size.x > size.y * 1.6f;
        GameObject* text = Label("Label", &go->transform(), label, fontSize, Shade(color));
        if (both) {
            // Label has stretched the text over the whole face, so both layouts give it new
            // anchors before setting position and size; the order of anchors, position, size
            // follows Place.
            RectTransform* rt = Rect(text);
            if (row) {
                rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rt->SetAnchoredPosition({size.x * 0.12f, edge * 0.5f});
                rt->SetSizeDelta({size.x * 0.6f, size.y});
            } else {
                rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
                // Lifts the text just clear of the button's lower edge. For a 188 by 200 button
                // with font size 38 the edge is 18, so the centre is at 19 + 18 + 6 = 43 and the
                // 45.6-high box starts about 20 units up.
                rt->SetAnchoredPosition({0, fontSize * 0.5f + edge + 6.0f});
                rt->SetSizeDelta({size.x, fontSize * 1.2f});
            }
        } else {
            // The text still fills the face here, so this only shifts it up by half the edge, the
            // same lift the icon gets.
            Rect(text)->SetAnchoredPosition({0, edge * 0.5f});
        }
    }
    return go;
}

// An attention mark near the parent's top right corner: a red dot 46 wide on a white disc 62 wide,
// which leaves a rim of 8. Call it after the parent's other children are made, or they will cover
// it. It starts hidden, and the caller keeps the returned object to switch it on.
GameObject* UIHubBuilder::Marker(Transform* parent) {
    GameObject* ring = Panel("Marker", parent, {1.0f, 1.0f}, {-14, -14}, {62, 62}, Color::white(),
                             ProceduralSprites::Circle(64));
    Panel("Dot", &ring->transform(), {0.5f, 0.5f}, {0, 0}, {46, 46}, Red, ProceduralSprites::Circle(64));
    Label("Bang", &ring->transform(), "!", 40, Shade(Red, 0.5f));
    ring->SetActive(false);
    return ring;
}

void UIHubBuilder::RegisterTemplates() {
    // A plain phone screen, unless the shop has registered the real feed.
    if (engine::Prefab::Find(UIController::DefaultInstagramPrefab)) return;
    // The builder function captures nothing, so it stays valid after this call returns. It
    // receives a bare root, so the RectTransform has to be added before the stretch and before any
    // child is placed in it.
    engine::Prefab::Register(UIController::DefaultInstagramPrefab, [](GameObject& root) {
        root.AddComponent<RectTransform>()->SetStretch();
        auto* dim = root.AddComponent<Image>();
        dim->SetColor(Dim);
        GameObject* phone = Panel("Phone", &root.transform(), {0.5f, 0.5f}, {0, 0}, {760, 1360},
                                  Color(0.2f, 0.16f, 0.28f, 1.0f), ProceduralSprites::RoundedRect(90), true);
        GameObject* screen = Panel("Screen", &phone->transform(), {0.5f, 0.5f}, {0, -10}, {700, 1260},
                                   Color(1.0f, 0.97f, 0.99f, 1.0f), ProceduralSprites::RoundedRect(64));
        GameObject* bar = Panel("Header", &screen->transform(), {0.5f, 1.0f}, {0, -70}, {700, 140}, Pink,
                                ProceduralSprites::RoundedRect(40));
        Label("Title", &bar->transform(), "TOYGRAM", 64, Shade(Pink));
        Panel("Photo", &screen->transform(), {0.5f, 0.55f}, {0, 0}, {620, 620}, Color(0.93f, 0.9f, 0.97f, 1.0f),
              ProceduralSprites::RoundedRect(32));
        Icon("Heart", &screen->transform(), "stage_order_active", {0.25f, 0.16f}, {0, 0}, 120);
    });
}

// Adds the controller to the canvas and fills its references as each piece is made; the returned
// pointer belongs to the canvas. From back to front the order is workshop, shop, levels, feed,
// bonus screens, offline panel, white transition, tutorial. Moving a block changes what covers
// what, so a new screen goes in at the depth it should have.
UIController* UIHubBuilder::Build(GameObject& canvas) {
    auto* ui = canvas.AddComponent<UIController>();
    Transform* root = &canvas.transform();
    canvas.AddComponent<UITest>();

    // ---- Workshop ----
    GameObject* bar = Panel("ProgressBar", root, {0.5f, 0.93f}, {0, 0}, {760, 120}, Color(0.27f, 0.16f, 0.36f, 0.3f),
                            ProceduralSprites::RoundedRect(60));
    // The row neither resizes nor spreads its children, so spots and dashes keep the sizes set in
    // their templates and sit together in the middle. Five spots and four dashes need 5 * 86 + 4 *
    // 60 + 8 * 10 = 750 of the 760 units; a sixth spot with its dash would run past the bar.
    auto* row = bar->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->spacing = 10.0f;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    auto* progress = bar->AddComponent<UIProgressBar>();
    progress->spotSprites = {UiIcons::Get("spot_idle"), UiIcons::Get("spot_active"), UiIcons::Get("spot_done")};
    // The spot template sets only size and tap behaviour. Its picture depends on the spot's state,
    // so the three sprites are given to the progress bar separately.
    progress->spotPointPrefab = engine::Prefab("ProgressBarSpot", [](GameObject& go) {
        go.AddComponent<RectTransform>()->SetSizeDelta({86, 86});
        go.AddComponent<Image>()->raycastTarget = false;
    });
    progress->dashBetweenSpotPointsPrefab = engine::Prefab("ProgressBarDash", [](GameObject& go) {
        go.AddComponent<RectTransform>()->SetSizeDelta({60, 16});
        auto* image = go.AddComponent<Image>();
        image->SetSprite(ProceduralSprites::RoundedRect(8));
        image->type = Image::Type::Sliced;
        image->SetColor(Color(1.0f, 1.0f, 1.0f, 0.85f));
        image->raycastTarget = false;
    });
    bar->SetActive(false);
    ui->uiProgressBar = progress;

    GameObject* reference = Panel("ToyReference", root, {0.83f, 0.8f}, {0, 0}, {280, 280}, Color(0.86f, 0.8f, 1.0f, 1.0f),
                                  ProceduralSprites::RoundedRect(44, 10, 0.8f), true);
    reference->AddComponent<engine::ui::Button>()->targetGraphic = reference->GetComponent<Image>();
    // The order's picture has its own image inside the frame, so changing it leaves the frame
    // alone. The white tint keeps the picture's own colours.
    GameObject* picture = Panel("Picture", &reference->transform(), {0.5f, 0.5f}, {0, 4}, {240, 240}, Color::white());
    picture->GetComponent<Image>()->preserveAspect = true;
    ui->toyReferenceImage = picture->GetComponent<Image>();
    reference->AddComponent<ReferenceScaller>();
    reference->SetActive(false);
    ui->toyReference = reference;

    GameObject* positions = Stretch("NextButtonPositions", root);
    // Two empty objects mark where the next-stage button can stand. Index 0 is the default place
    // in the middle and index 1 the alternative to the right, the order nextButtonPositions
    // expects. They stay active because they draw nothing.
    for (int i = 0; i < 2; ++i) {
        GameObject* place = RectTransform::CreateUIObject(i == 0 ? "Default" : "Alternative", &positions->transform());
        Place(place, i == 0 ? vec2(0.5f, 0.1f) : vec2(0.78f, 0.1f), {0, 0}, {10, 10});
        ui->nextButtonPositions[static_cast<size_t>(i)] = place;
    }
    GameObject* next = MakeButton("NextStageButton", root, {0.5f, 0.1f}, {0, 0}, {460, 190}, Green, "NEXT", 80, "play");
    next->SetActive(false);
    ui->nextStageButton = next;

    // The hints are children of the canvas and not of their station's panel, so showing or hiding
    // a panel leaves its hint as it was; each has to be switched separately.
    auto hint = [&](const std::string& name, const std::string& text, vec2 anchor) {
        GameObject* pill = Panel(name, root, anchor, {0, 0}, {640, 120}, Dim, ProceduralSprites::RoundedRect(60));
        Label("Text", &pill->transform(), text, 56, Ink);
        pill->SetActive(false);
        return pill;
    };
    ui->inflatinUI = Stretch("InflatingUI", root);
    ui->inflatinUI->SetActive(false);
    ui->holdToInflate = hint("HoldToInflate", "HOLD TO INFLATE", {0.5f, 0.24f});
    ui->paintingUI = Stretch("PaintingUI", root);
    BuildPaintingSlider(&ui->paintingUI->transform());
    ui->paintingUI->SetActive(false);
    ui->paintingCanUI = Stretch("PaintingCanUI", root);
    ui->paintingCanUI->SetActive(false);
    ui->bathPaintingPanel = Stretch("BathPaintingPanel", root);
    ui->bathPaintingPanel->SetActive(false);
    GameObject* ring = Panel("BathProgress", &ui->bathPaintingPanel->transform(), {0.5f, 0.3f}, {0, 0}, {200, 200},
                             Blue, ProceduralSprites::Ring(128, 22));
    auto* fill = ring->GetComponent<Image>();
    // Panel may have chosen the sliced type for this sprite, so the type is set again here. A
    // radial fill lets the ring be drawn as part of a circle to show progress.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    // The ring is hidden separately from its panel, so both must be active before it can be seen.
    ring->SetActive(false);
    ui->bathPaintingProgress = fill;
    ui->holdToPaint = hint("HoldToPaint", "HOLD TO PAINT", {0.5f, 0.2f});
    ui->stickeringUI = Stretch("StickeringUI", root);
    // Both undo buttons carry the same object name, so a search by name has to start from the
    // right station panel. As children of the panel they appear and disappear with it.
    ui->undoStickeringButton = ButtonOf(MakeButton("UndoButton", &ui->stickeringUI->transform(), {0.15f, 0.1f}, {0, 0},
                                                   {190, 190}, Orange, "UNDO", 44));
    ui->stickeringUI->SetActive(false);
    ui->accessoringUI = Stretch("AccessoringUI", root);
    GameObject* undo = MakeButton("UndoButton", &ui->accessoringUI->transform(), {0.15f, 0.1f}, {0, 0}, {190, 190},
                                  Orange, "UNDO", 44);
    ui->undoAccessoringButton = ButtonOf(undo);
    ui->accessoringUI->SetActive(false);

    // ---- Shop panel ----
    GameObject* shop = Stretch("ShopPanel", root);
    ui->shopPanel = shop;
    Transform* s = &shop->transform();

    GameObject* top = Stretch("TopBar", s);
    auto* currency = top->AddComponent<UICurrencyContainer>();
    // Makes one currency pill and writes its text and panel into the references passed in. The
    // pills are 330 wide and centred at -150 and 230, so they cover -315 to 15 and 65 to 395 with
    // a gap of 50 between them.
    auto pill = [&](const std::string& name, float x, const std::string& icon, engine::Ref<Text>& text,
                    engine::Ref<GameObject>& panel) {
        GameObject* p = Panel(name, &top->transform(), {0.5f, 1.0f}, {x, -100}, {330, 104}, Color(0.27f, 0.16f, 0.36f, 0.55f),
                              ProceduralSprites::RoundedRect(52));
        Icon("Icon", &p->transform(), icon, {0.0f, 0.5f}, {22, 2}, 132);
        // The amount is moved 34 units right to make room for the icon: its box starts 81 units
        // left of the pill's centre, about where the icon ends at 77.
        GameObject* label = Label("Amount", &p->transform(), "0", 62, Ink, {0.5f, 0.5f}, {34, 0}, {230, 100});
        text = label->GetComponent<Text>();
        panel = p;
    };
    pill("MoneyPill", -150, "coin", currency->moneyText, currency->moneyPanel);
    pill("TicketsPill", 230, "ticket", currency->ticketsText, currency->ticketsPanel);
    ui->currencyContainer.emplace_back(*currency);

    GameObject* settings = MakeButton("SettingsButton", &top->transform(), {0.0f, 1.0f}, {100, -100}, {136, 144},
                                      Lavender, "", 0, "settings");
    ui->settingsButton = ButtonOf(settings);
    // The settings panel slides down from behind the button, clipped by its mask.
    GameObject* mask = RectTransform::CreateUIObject("SettingsMask", s);
    // The mask covers 180 to 620 units below the top of the screen. The settings button ends at
    // 172, so the panel comes into view just under it.
    Place(mask, {0.0f, 1.0f}, {100, -400}, {196, 440});
    mask->AddComponent<engine::ui::RectMask2D>();
    GameObject* panel = Panel("SettingsPanel", &mask->transform(), {0.5f, 1.0f}, {0, 0}, {176, 420},
                              Color(1, 1, 1, 0.95f), ProceduralSprites::RoundedRect(48, 10, 0.85f), true);
    // With the pivot on its top edge the panel hangs from the top of the mask and covers 420 of
    // its 440 units. With a centred pivot the upper half would be clipped away.
    Rect(panel)->SetPivot({0.5f, 1.0f});
    // Makes one switch with its on and off pictures in the same place and gives all three parts to
    // the SettingSwitch component. That component sits on the panel, not on the button. The icon
    // name is a stem: "sound" becomes "sound_on" and "sound_off", and both must exist as icons.
    auto settingSwitch = [&](const std::string& name, float y, const std::string& icon, Color color,
                             SettingSwitch* sw) {
        GameObject* b = MakeButton(name, &panel->transform(), {0.5f, 1.0f}, {0, y}, {140, 140}, color, "", 0, "");
        sw->imageEnable = Icon("On", &b->transform(), icon + "_on", {0.5f, 0.5f}, {0, 6}, 96);
        sw->imageDisable = Icon("Off", &b->transform(), icon + "_off", {0.5f, 0.5f}, {0, 6}, 96);
        sw->button = ButtonOf(b);
    };
    settingSwitch("SoundButton", -110, "sound", Lavender, panel->AddComponent<ButtonSound>());
    settingSwitch("VibroButton", -290, "vibro", Blue, panel->AddComponent<ButtonVibro>());
    ui->settingsPanel = panel;
    auto* slider = settings->AddComponent<SettingsButton>();
    slider->_settingsPanel = panel;
    slider->_mask = mask;
    slider->_settingsButton = ui->settingsButton;
    ui->buttonSetting = slider;

    GameObject* vip = Panel("VipRibbon", &top->transform(), {1.0f, 1.0f}, {-96, -100}, {150, 104}, Orange,
                            ProceduralSprites::RoundedRect(40, 10));
    Icon("Crown", &vip->transform(), "vip", {0.5f, 1.0f}, {0, 0}, 90);
    Label("Text", &vip->transform(), "VIP", 50, Shade(Orange), {0.5f, 0.5f}, {0, -10}, {150, 80});
    vip->SetActive(false);
    ui->vipRibbon = vip;

    // The day bar: the day's label over one stage icon per task, dashes between them.
    GameObject* day = Panel("DayBar", s, {0.5f, 1.0f}, {0, -300}, {640, 240}, Purple,
                            ProceduralSprites::RoundedRect(60, 16, 0.7f));
    ui->dayBar = day;
    ui->dayText = Label("DayText", &day->transform(), "DAY 1", 76, Shade(Purple, 0.5f), {0.5f, 1.0f}, {0, -62},
                        {600, 90})
                      ->GetComponent<Text>();
    GameObject* track = Panel("Stages", &day->transform(), {0.5f, 0.0f}, {0, 80}, {540, 112}, Color(1, 1, 1, 0.25f),
                              ProceduralSprites::RoundedRect(56));
    const char* states[] = {"done", "active", "inactive"};
    // Stages are centred at -170, 0 and 170 and the dashes halfway between, at -85 and 85. A stage
    // is 104 wide and a dash 70, so the right dash runs from 50 to 120 and just meets the icons
    // ending at 52 and starting at 118.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            Panel("Dash", &track->transform(), {0.5f, 0.5f}, {(i - 1.5f) * 170.0f, 0}, {70, 14}, Color(1, 1, 1, 0.8f),
                  ProceduralSprites::RoundedRect(7));
        GameObject* stage = Icon("Stage" + std::to_string(i), &track->transform(),
                                 std::string("stage_order_") + states[i], {0.5f, 0.5f}, {(i - 1) * 170.0f, 0}, 104);
        // The stages are added from left to right, so the index in dayStages is also the position
        // on the bar. The three pictures are only a starting look.
        ui->dayStages.emplace_back(*stage->AddComponent<DayStage>());
    }

    // Feature buttons down both sides, each with its attention dot.
    auto feature = [&](const std::string& name, vec2 anchor, Color color, const std::string& label,
                       const std::string& icon, engine::Ref<GameObject>* marker) {
        GameObject* b = MakeButton(name, s, anchor, {0, 0}, {188, 200}, color, label, 38, icon);
        // The marker is optional: a null pointer means the feature has none, as for the feed. It
        // is made after the button's own content so that it lies on top.
        if (marker) *marker = Marker(&b->transform());
        return b;
    };
    ui->goToInstagramButton = ButtonOf(feature("GoToInstagramButton", {0.1f, 0.64f}, Blue, "FEED", "camera", nullptr));
    ui->goToClawMachineButton =
        ButtonOf(feature("GoToClawMachineButton", {0.1f, 0.52f}, Pink, "CLAW", "claw", &ui->imageMarkerClawMachine));
    ui->goToUpgradeShopButton = ButtonOf(
        feature("GoToUpgradeShopButton", {0.9f, 0.64f}, Orange, "ROOM", "upgrade", &ui->imageMarkerUpgradeShop));
    ui->goToDailyMissionScreen = ButtonOf(
        feature("GoToDailyMissionScreen", {0.9f, 0.52f}, Purple, "TASKS", "missions", &ui->imageMarkerDailyMission));
    // These two are hidden on their own, so showing the shop panel does not bring them up; each
    // needs its own switch.
    ui->goToInstagramButton->gameObject().SetActive(false);
    ui->goToClawMachineButton->gameObject().SetActive(false);

    GameObject* play = MakeButton("PlayButton", s, {0.5f, 0.0f}, {0, 210}, {640, 230}, Green, "PLAY", 110, "play");
    // The same button is kept twice, as an object to show and hide and as a Button to attach the
    // click handler to. It starts hidden apart from the shop panel, so the panel can be up without
    // it.
    ui->playButton = play;
    ui->playButtonInShop = ButtonOf(play);
    play->SetActive(false);
    // A child of the canvas and not of the shop panel, so hiding the shop panel does not close it.
    ui->contentShop = Stretch("ContentShop", root);
    ui->contentShop->SetActive(false);
    shop->SetActive(false);

    // ---- Levels ----
    GameObject* trade = Stretch("TradeLevelUI", root);
    ui->tradeLevelUI = trade;
    ui->acceptTradeButton =
        ButtonOf(MakeButton("AcceptButton", &trade->transform(), {0.5f, 0.0f}, {0, 380}, {560, 200}, Green, "SELL", 90));
    // Declining and keeping the toy share one place and size, so only one of the two should be
    // active at a time; otherwise the second, made later, covers the first.
    ui->declineTradeButton = ButtonOf(
        MakeButton("DeclineButton", &trade->transform(), {0.5f, 0.0f}, {0, 170}, {460, 160}, Red, "NEXT BID", 64));
    ui->toCollectionButton = ButtonOf(
        MakeButton("ToCollectionButton", &trade->transform(), {0.5f, 0.0f}, {0, 170}, {460, 160}, Blue, "KEEP IT", 64));
    trade->SetActive(false);
    GameObject* collect = Stretch("CollectLevelUI", root);
    ui->collectLevelUI = collect;
    GameObject* back = MakeButton("BackButton", &collect->transform(), {0.5f, 0.0f}, {0, 200}, {460, 180}, Blue, "BACK", 80);
    // Build subscribes this click itself. The pointer captured by the handler lives on the same
    // canvas the button belongs to.
    ButtonOf(back)->onClick.Subscribe(*ui, [ui] { ui->BackToGame(); });
    collect->SetActive(false);

    // Stays active and empty until a feed screen is put in it. Its place here decides that the
    // feed covers the shop and levels but lies under the bonus screens.
    ui->instagramParent = Stretch("InstagramParent", root);

    // ---- Bonus screens: their buttons run the hub's way in and out ----
    GameObject* card = nullptr;
    GameObject* claw = FeatureScreen("ClawMachineScreen", root, "CLAW MACHINE", Pink, "claw", &card);
    ui->clawMachineGameScreen = claw;
    ui->startClawMachineGameButton =
        ButtonOf(MakeButton("StartButton", &card->transform(), {0.5f, 0.0f}, {0, 300}, {520, 180}, Green, "PLAY", 80, "ticket"));
    ui->noThanksMachineButton = ButtonOf(
        MakeButton("NoThanksButton", &card->transform(), {0.5f, 0.0f}, {0, 120}, {420, 130}, Lavender, "NO THANKS", 52));
    // This button belongs to the screen's top left corner and not to the card, so it is placed
    // apart from the two choices on the card.
    ui->backClawMachineButton =
        ButtonOf(MakeButton("BackButton", &claw->transform(), {0.0f, 1.0f}, {110, -110}, {150, 150}, Red, "X", 80));
    // The start and refusal buttons are hidden one by one, so opening the screen alone does not
    // offer them.
    ui->startClawMachineGameButton->gameObject().SetActive(false);
    ui->noThanksMachineButton->gameObject().SetActive(false);

    GameObject* upgrade = FeatureScreen("UpgradeShopScreen", root, "ROOM UPGRADES", Orange, "upgrade", &card);
    ui->upgradeShopScreen = upgrade;
    ui->backUpgradeShopScreenButton =
        ButtonOf(MakeButton("BackButton", &card->transform(), {0.5f, 0.0f}, {0, 150}, {460, 170}, Blue, "BACK", 80));

    GameObject* missions = FeatureScreen("DailyMissionScreen", root, "DAILY TASKS", Purple, "missions", &card);
    ui->dailyMissionScreen = missions;
    ui->closeDailyMissionScreen =
        ButtonOf(MakeButton("CloseButton", &card->transform(), {0.5f, 0.0f}, {0, 150}, {460, 170}, Blue, "CLOSE", 80));

    ui->luckeWheelScreenGm = FeatureScreen("LuckyWheelScreen", root, "LUCKY WHEEL", Orange, "coin", &card);
    // The gift screen and the daily-bonus calendar are built by their features, in front of this.
    ui->bonusScreensAnchor = Stretch("BonusScreens", root);

    // ---- Shell ----
    GameObject* offline = FeatureScreen("InternetConnectionPanel", root, "NO INTERNET", Red, "", &card);
    Label("Text", &card->transform(), "Check your connection\nto keep playing", 56, Ink, {0.5f, 0.5f}, {0, 0},
          {800, 300});
    ui->internetConnectionPanel = offline;

    GameObject* white = Stretch("WhiteTransition", root);
    auto* whiteImage = white->AddComponent<Image>();
    // Taps are let through both here and on the group below, so the transition never blocks the
    // screen under it. The group starts fully transparent, so activating the object does not flash
    // white before a fade sets the alpha.
    whiteImage->raycastTarget = false;
    auto* whiteGroup = white->AddComponent<engine::ui::CanvasGroup>();
    whiteGroup->SetAlpha(0.0f);
    whiteGroup->blocksRaycasts = false;
    white->SetActive(false);
    ui->whiteTransition = white;
    ui->transitionCanvasGroup = whiteGroup;
    TutorialLayout::Build(canvas);  // over every screen
    return ui;
}

}  // namespace tw
