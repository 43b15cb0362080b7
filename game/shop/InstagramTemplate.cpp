/*
 * Builds the whole feed under one root object and hands the controller references to the widgets
 * it will drive. Build adds the controller first, then the feed, the result panel and the
 * overlays, and this order also stacks the later screens over the earlier ones. The screens start
 * inactive, as do the widgets that are revealed in turn, so building shows nothing by itself. The
 * result panel has its own ResultScreen component, which shares the multiplier dial with the
 * controller and receives the taps on the pay buttons.
 */
#include "game/shop/InstagramTemplate.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shop/HeartsFountain.h"
#include "game/shop/InstagramContentCell.h"
#include "game/shop/InstagramController.h"
#include "game/shop/InstagramMultiplier.h"
#include "game/shop/InstagramSlider.h"
#include "game/shop/ResultScreen.h"
#include "game/ui/TextDuplicator.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubBuilder.h"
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
using B = UIHubBuilder;

const Color Ink(0.29f, 0.18f, 0.36f, 1.0f);
const Color Pink(1.0f, 0.45f, 0.64f, 1.0f);
const Color Paper(1.0f, 0.97f, 0.99f, 1.0f);
const Color Blush(0.99f, 0.9f, 0.94f, 1.0f);
const Color Green(0.36f, 0.8f, 0.42f, 1.0f);
const Color Lavender(0.55f, 0.6f, 0.9f, 1.0f);
const Color Gold(1.0f, 0.78f, 0.26f, 1.0f);

// Callers use the result without a test, so the object must already have a RectTransform.
RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* go = RectTransform::CreateUIObject(name, parent);
    Rect(go)->SetStretch();
    return go;
}

// Makes a full-size layer with a background and a CanvasGroup, and leaves it inactive. Callers add
// their widgets to it while it is off, and whoever shows the screen has to activate the object as
// well as deal with its group.
engine::ui::CanvasGroup* Screen(const std::string& name, Transform* parent, Color background) {
    GameObject* go = Stretch(name, parent);
    auto* image = go->AddComponent<Image>();
    image->SetColor(background);
    image->raycastTarget = true;  // nothing behind the screen takes its taps
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    go->SetActive(false);
    return group;
}

Text* TextOf(GameObject* go) { return go->GetComponent<Text>(); }

// One tile: a blush square with a camera and its day, the photo over it when there is one.
void BuildCell(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({InstagramController::CellSize, InstagramController::CellSize});
    auto* back = root.AddComponent<Image>();
    back->SetSprite(ProceduralSprites::RoundedRect(36));
    back->type = Image::Type::Sliced;
    back->SetColor(Blush);
    // The tile has no tap action, so its background stays out of hit testing.
    back->raycastTarget = false;
    B::Icon("Camera", &root.transform(), "camera", {0.5f, 0.56f}, {0, 0}, 150)->GetComponent<Image>()->SetColor(
        Color(1.0f, 1.0f, 1.0f, 0.85f));
    auto* cell = root.AddComponent<InstagramContentCell>();
    cell->dayText = TextOf(B::Label("DayText", &root.transform(), "DAY 1", 58, Pink, {0.5f, 0.22f}, {0, 0}, {400, 80}));
    // The photo is created last and is as large as the tile, so once active it covers the camera
    // and the day text. It starts inactive, which leaves a tile without a picture showing its day.
    GameObject* photo = B::Panel("Photo", &root.transform(), {0.5f, 0.5f}, {0, 0},
                                 {InstagramController::CellSize, InstagramController::CellSize}, Color::white());
    photo->SetActive(false);
    cell->photo = photo->GetComponent<Image>();
}

// Fills in the controller's feed references as it goes, so the controller must exist before this
// runs. The header, profile and likes bar are pinned to the top edge, and the grid takes the
// height that remains.
void BuildFeed(InstagramController& feed, Transform* root) {
    engine::ui::CanvasGroup* screen = Screen("InstagramScreen", root, Paper);
    feed.instagramScreen = screen;
    Transform* s = &screen->transform();
    GameObject* header = B::Panel("Header", s, {0.5f, 1.0f}, {0, -90}, {1080, 180}, Pink);
    B::Icon("Logo", &header->transform(), "camera", {0.0f, 0.5f}, {110, 0}, 110);
    B::Label("Title", &header->transform(), "TOYGRAM", 76, B::Shade(Pink));

    // The profile: a round avatar, posts and followers.
    GameObject* avatarRing = B::Panel("Avatar", s, {0.0f, 1.0f}, {190, -330}, {220, 220}, Gold, ProceduralSprites::Circle(256));
    B::Panel("AvatarFace", &avatarRing->transform(), {0.5f, 0.5f}, {0, 0}, {190, 190}, Blush, ProceduralSprites::Circle(256));
    B::Icon("Shop", &avatarRing->transform(), "gift", {0.5f, 0.5f}, {0, 4}, 130);
    // The value label is handed back through the reference argument, which writes straight into
    // the controller's field. The blocks are 300 wide and their positions 320 apart, so 20 units
    // stay free between posts and followers.
    auto stat = [&](const std::string& name, float x, const std::string& label, engine::Ref<Text>& value) {
        GameObject* block = RectTransform::CreateUIObject(name, s);
        Rect(block)->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        Rect(block)->SetAnchoredPosition({x, -330});
        Rect(block)->SetSizeDelta({300, 200});
        value = TextOf(B::Label("Value", &block->transform(), "0", 86, Ink, {0.5f, 0.5f}, {0, 30}, {300, 100}));
        B::Label("Caption", &block->transform(), label, 40, Ink, {0.5f, 0.5f}, {0, -50}, {300, 60});
    };
    stat("Posts", 530, "POSTS", feed.postsText);
    stat("Followers", 850, "FOLLOWERS", feed.followersText);

    // The likes bar with the gift at its end.
    GameObject* barGo = B::Panel("LikesBar", s, {0.5f, 1.0f}, {-30, -520}, {780, 64}, Color(0.9f, 0.84f, 0.92f, 1.0f),
                                 ProceduralSprites::RoundedRect(32));
    GameObject* fillArea = Stretch("FillArea", &barGo->transform());
    GameObject* fill = B::Panel("Fill", &fillArea->transform(), {0.0f, 0.5f}, {0, 0}, {0, 64}, Pink,
                                ProceduralSprites::RoundedRect(32));
    // Replaces the left-edge anchor and zero width given to Panel, so that the fill takes its
    // extent from the fill area, where the slider can size it by its value.
    Rect(fill)->SetStretch();
    auto* slider = barGo->AddComponent<engine::ui::Slider>();
    slider->fillRect = Rect(fill);
    // The bar only displays progress; a player must not be able to drag it.
    slider->SetInteractable(false);
    B::Icon("Heart", &barGo->transform(), "heart", {0.0f, 0.5f}, {-10, 0}, 110);
    GameObject* gift = B::Icon("Gift", &barGo->transform(), "gift", {1.0f, 0.5f}, {50, 6}, 130);
    auto* likes = barGo->AddComponent<InstagramSlider>();
    likes->likeProgressBar = slider;
    likes->giftTransform = gift;
    feed.instagramSlider = likes;

    // The grid, newest first, under a mask.
    GameObject* view = RectTransform::CreateUIObject("Grid", s);
    // With both anchors stretched, the size is relative to the parent: a height of -600 on a
    // 1920-unit parent gives 1320. The bottom pivot keeps the lower edge in place, so the 600
    // units are all taken off the top.
    Rect(view)->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    Rect(view)->SetPivot({0.5f, 0.0f});
    Rect(view)->SetSizeDelta({0, -600});  // from the bottom up to under the likes bar
    view->AddComponent<engine::ui::RectMask2D>();
    GameObject* cells = RectTransform::CreateUIObject("Cells", &view->transform());
    Rect(cells)->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Anchor and pivot are both at the top, so the block hangs from the upper edge of the mask and
    // the first row is the one in view.
    Rect(cells)->SetPivot({0.5f, 1.0f});
    Rect(cells)->SetAnchoredPosition({0, 0});
    // The width holds exactly two columns and one gap: 2 * 432 + 28 = 892. A change to the tile
    // size carries through, but the 28 has to follow the grid's spacing.
    Rect(cells)->SetSizeDelta({2 * InstagramController::CellSize + 28, 3000});
    auto* grid = cells->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = {InstagramController::CellSize, InstagramController::CellSize};
    grid->spacing = {28, 28};
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    feed.contentCellsParent = cells;
    // The tile prefab is a builder function, not a stored object; it captures nothing, so it can
    // run long after this function has returned.
    feed.contentCellPrefab = engine::Prefab("InstagramContentCell", [](GameObject& go) { BuildCell(go); });

    GameObject* close = B::MakeButton("CloseInstagramButton", s, {1.0f, 1.0f}, {-90, -90}, {130, 130},
                                      Color(0.95f, 0.3f, 0.32f, 1.0f), "X", 70);
    close->SetActive(false);
    feed.buttonCloseInstagram = close->GetComponent<engine::ui::Button>();
    // The handler holds a Ref and tests it on each tap, so it does not rely on a raw pointer to
    // the controller.
    engine::Ref<InstagramController> self(&feed);
    feed.buttonCloseInstagram->onClick.Subscribe(feed, [self] {
        if (InstagramController* f = self.get()) f->ManualCloseInstagram();
    });
}

// The multiplier dial: four coloured sectors (x5 on the right to x2 on the left) and a hand
// turning about the dial's centre.
void BuildDial(InstagramController& feed, ResultScreen& result, Transform* parent) {
    GameObject* dial = RectTransform::CreateUIObject("InstagramMultiplier", parent);
    Rect(dial)->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    Rect(dial)->SetAnchoredPosition({0, 520});
    Rect(dial)->SetSizeDelta({600, 300});
    // The centre lies 140 below the middle of a 300-high area, near its lower edge. Only the upper
    // half of the disc is drawn, and its top comes to -140 + 280 = 140, just inside the upper edge
    // at 150.
    const float radius = 280.0f;
    const vec2 centre{0, -140};
    GameObject* disc = B::Panel("Rim", &dial->transform(), {0.5f, 0.5f}, centre + vec2(0, 0), {2 * radius + 24, 2 * radius + 24},
                                Color(0.42f, 0.28f, 0.52f, 1.0f), ProceduralSprites::Circle(512));
    auto* rim = disc->GetComponent<Image>();
    // Filling half the circle counter-clockwise from the right-hand side gives the upper half. The
    // sectors use the same origin and direction, so their angles can be counted from the right as
    // well.
    rim->type = Image::Type::Filled;
    rim->fillOrigin = 1;
    rim->fillClockwise = false;
    rim->SetFillAmount(0.5f);
    // Colours and labels are matched by index, and their order has to agree with
    // InstagramMultiplier::MultiplierAt. Sector k starts at 45 * k degrees from the right; a hand
    // rotation of -90 points right, into sector 0, where MultiplierAt returns 5. Changing the
    // order here alone would make the dial show a different multiplier from the one paid.
    const Color sectors[] = {{0.7f, 0.5f, 1.0f}, {0.4f, 0.65f, 1.0f}, {0.4f, 0.85f, 0.5f}, {1.0f, 0.78f, 0.26f}};
    const char* labels[] = {"x5", "x4", "x3", "x2"};
    for (int k = 0; k < 4; ++k) {
        GameObject* sector = B::Panel(std::string("Sector") + labels[k], &dial->transform(), {0.5f, 0.5f}, centre,
                                      {2 * radius, 2 * radius}, sectors[k], ProceduralSprites::Circle(512));
        auto* image = sector->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillOrigin = 1;
        image->fillClockwise = false;
        // An eighth of a turn is 45 degrees, and the 0.004 taken off is 1.44 degrees, which leaves
        // a thin line of the rim between sectors. The 0.7 degree turn below splits that gap about
        // evenly between the two sides.
        image->SetFillAmount(0.125f - 0.004f);
        sector->transform().SetLocalEulerAngles({0, 0, 45.0f * k + 0.7f});
        // The label sits on the sector's middle angle at 70 percent of the radius. For k = 0 that
        // is 22.5 degrees and 196 units, about (181, 75) from the centre.
        const float a = (45.0f * k + 22.5f) * 3.14159265f / 180.0f;
        B::Label(std::string("Label") + labels[k], &dial->transform(), labels[k], 64, B::Shade(sectors[k], 0.5f),
                 {0.5f, 0.5f}, centre + vec2(std::cos(a), std::sin(a)) * (radius * 0.7f), {140, 80});
    }
    GameObject* hand = RectTransform::CreateUIObject("Hand", &dial->transform());
    Rect(hand)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the hand's lower end, placed on the dial's centre, so a rotation swings the tip
    // instead of spinning the bar about its middle.
    Rect(hand)->SetPivot({0.5f, 0.0f});
    Rect(hand)->SetAnchoredPosition(centre);
    Rect(hand)->SetSizeDelta({36, radius * 0.92f});
    auto* needle = hand->AddComponent<Image>();
    needle->SetSprite(ProceduralSprites::RoundedRect(18));
    needle->type = Image::Type::Sliced;
    needle->SetColor(Color::white());
    needle->raycastTarget = false;
    B::Panel("Tip", &hand->transform(), {0.5f, 1.0f}, {0, -10}, {56, 56}, Color(0.95f, 0.3f, 0.32f, 1.0f),
             ProceduralSprites::Circle(64));
    // Created after the hand so that it covers the hand's lower end.
    B::Panel("Hub", &dial->transform(), {0.5f, 0.5f}, centre, {90, 90}, Color::white(), ProceduralSprites::Circle(128));
    B::Panel("HubDot", &dial->transform(), {0.5f, 0.5f}, centre, {48, 48}, Color(0.42f, 0.28f, 0.52f, 1.0f),
             ProceduralSprites::Circle(64));
    auto* multiplier = dial->AddComponent<InstagramMultiplier>();
    multiplier->hand = hand;
    // The two limits span the drawn half circle. The hand is built upright, which matches the
    // component's starting rotation of 0; Step adds the same change to both, so an initial tilt
    // here would remain as a constant error between the picture and the multiplier.
    multiplier->rotationSpeed = 150.0f;
    multiplier->minRotateAngle = -90.0f;
    multiplier->maxRotateAngle = 90.0f;
    dial->SetActive(false);
    // Both components hold the same dial, so stopping it through one fixes the value that the
    // other reads.
    feed.instagramMultiplier = multiplier;
    result.instagramMultiplier = multiplier;
}

// Builds a hidden amount badge and returns its text through the reference argument. The tag
// sprite=0 in the text picks the first entry of inlineSprites, so any text written later must keep
// the tag for the icon to stay visible.
GameObject* Pill(const std::string& name, Transform* parent, vec2 anchor, vec2 pos, const std::string& icon,
                 engine::Ref<Text>& text) {
    GameObject* pill = B::Panel(name, parent, anchor, pos, {360, 120}, Color(0.27f, 0.16f, 0.36f, 0.85f),
                                ProceduralSprites::RoundedRect(60));
    GameObject* label = B::Label("Amount", &pill->transform(), "0<sprite=0>", 70, Ink);
    Text* t = TextOf(label);
    t->inlineSprites = {UiIcons::Get(icon)};
    text = t;
    pill->SetActive(false);
    return pill;
}

// Builds the card with the photo, likes and earnings, then puts the dial and buttons directly on
// the screen, below the card. ResultScreen is added early because the dial and the button builder
// store their references in it.
void BuildResult(InstagramController& feed, Transform* root) {
    engine::ui::CanvasGroup* screen = Screen("ResultScreen", root, Color(0.16f, 0.1f, 0.22f, 0.72f));
    feed.resultScreen = screen;
    Transform* s = &screen->transform();
    auto* result = screen->gameObject().AddComponent<ResultScreen>();
    result->instagramController = &feed;

    GameObject* card = B::Panel("Card", s, {0.5f, 0.66f}, {0, 0}, {940, 1080}, Paper,
                                ProceduralSprites::RoundedRect(64, 18, 0.82f), true);
    Transform* c = &card->transform();
    GameObject* top = B::Panel("Header", c, {0.5f, 1.0f}, {0, -20}, {780, 120}, Pink, ProceduralSprites::RoundedRect(50, 12));
    Rect(top)->SetPivot({0.5f, 1.0f});
    B::Label("Title", &top->transform(), "NEW POST!", 64, B::Shade(Pink));

    GameObject* frame = B::Panel("ResultScreenshotFrame", c, {0.5f, 1.0f}, {0, -460}, {600, 600}, Color::white(),
                                 ProceduralSprites::RoundedRect(30));
    B::Panel("Border", &frame->transform(), {0.5f, 0.5f}, {0, 0}, {576, 576}, Blush, ProceduralSprites::RoundedRect(20));
    GameObject* photo = B::Panel("ResultScreenshotImage", &frame->transform(), {0.5f, 0.5f}, {0, 0}, {548, 548},
                                 Color(0.93f, 0.9f, 0.97f, 1.0f));
    feed.resultScreenshotFrame = frame;
    feed.resultScreenshotImage = photo->GetComponent<Image>();

    // Likes: a big heart, the count, hearts rising from it.
    GameObject* likesRow = RectTransform::CreateUIObject("Likes", c);
    Rect(likesRow)->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    Rect(likesRow)->SetAnchoredPosition({0, -850});
    Rect(likesRow)->SetSizeDelta({600, 140});
    B::Icon("Heart", &likesRow->transform(), "heart", {0.5f, 0.5f}, {-120, 0}, 130);
    feed.likesText = TextOf(B::Label("LikesText", &likesRow->transform(), "", 96, Pink, {0.5f, 0.5f}, {90, 0}, {300, 130}));
    GameObject* hearts = RectTransform::CreateUIObject("Hearts", &likesRow->transform());
    // The same horizontal offset as the heart icon, a little higher, so the small hearts rise out
    // of the big one.
    Rect(hearts)->SetAnchoredPosition({-120, 30});
    auto* fountain = hearts->AddComponent<HeartsFountain>();
    fountain->heart = UiIcons::Get("heart");
    feed.heartsParticleSystem = fountain;

    // The pills are 360 wide and their positions 400 apart, which leaves 40 units between them.
    feed.moneyPanel = Pill("MoneyPanel", c, {0.5f, 1.0f}, {-200, -990}, "coin", feed.defaultMoneyText);
    feed.ticketsPanel = Pill("TicketsPanel", c, {0.5f, 1.0f}, {200, -990}, "ticket", feed.bonusTicketsText);

    BuildDial(feed, *result, s);

    // The pay buttons: the video's multiplied pay (or the free one on the first level) and the plain pay.
    auto multiplied = [&](const std::string& name, bool video, engine::Ref<Text>& multiplierText,
                          engine::Ref<Text>& moneyText) {
        // Both multiplied buttons take the same place, so no more than one of them should be
        // active at a time. Without the video icon the texts and the coin move left to stay
        // centred, for example the multiplier from -40 to -110.
        GameObject* b = B::MakeButton(name, s, {0.5f, 0.0f}, {0, 235}, {640, 180}, Green, "", 0, "");
        if (video) B::Icon("Video", &b->transform(), "video", {0.0f, 0.5f}, {80, 8}, 110);
        multiplierText = TextOf(B::Label("Multiplier", &b->transform(), "x3", 84, B::Shade(Green), {0.5f, 0.5f},
                                         {video ? -40.0f : -110.0f, 8}, {170, 120}));
        moneyText = TextOf(B::Label("Money", &b->transform(), "0", 70, B::Shade(Green), {0.5f, 0.5f},
                                    {video ? 120.0f : 60.0f, 8}, {220, 120}));
        B::Icon("Coin", &b->transform(), "coin", {0.5f, 0.5f}, {video ? 250.0f : 190.0f, 8}, 76);
        b->SetActive(false);
        return b;
    };
    engine::Ref<Text> freeMultiplier, freeMoney;
    GameObject* x2 = multiplied("Getx2Button", true, result->multiplierButtonText, result->multipliedMoneyText);
    GameObject* free = multiplied("GetFreeX2Button", false, freeMultiplier, freeMoney);
    // The free button's own labels are kept in local references because ResultScreen knows just
    // the video button's texts. The pairs are read after both buttons are built, as the builder
    // fills these references in; taking them earlier would give the duplicators empty ones.
    for (auto [from, to] : {std::pair{result->multiplierButtonText, freeMultiplier}, {result->multipliedMoneyText, freeMoney}}) {
        auto* copy = free->AddComponent<TextDuplicator>();
        copy->textReference = from;  // the live text the result panel writes
        copy->textSample = to;       // the free button's copy of it
    }
    GameObject* plain = B::MakeButton("GetButton", s, {0.5f, 0.0f}, {0, 80}, {400, 110}, Lavender, "NO, THANKS", 50);
    plain->SetActive(false);
    feed.getx2Button = x2->GetComponent<engine::ui::Button>();
    feed.getFreeX2Button = free->GetComponent<engine::ui::Button>();
    feed.getButton = plain->GetComponent<engine::ui::Button>();
    result->rewardedButton = feed.getx2Button;
    engine::Ref<ResultScreen> r(result);
    // The three buttons lead to separate ResultScreen methods, and the captured Ref is tested
    // before each call.
    feed.getx2Button->onClick.Subscribe(*result, [r] { if (r) r->GetRewardedButton(); });
    feed.getFreeX2Button->onClick.Subscribe(*result, [r] { if (r) r->GetFreeRewardedButton(); });
    feed.getButton->onClick.Subscribe(*result, [r] { if (r) r->GetDefaultButton(); });
}

void BuildOverlays(InstagramController& feed, Transform* root) {
    engine::ui::CanvasGroup* rec = Screen("RecordingScreen", root, Color(0, 0, 0, 0));
    // Screen makes its background catch taps; here that is turned off, so the recording overlay
    // does not block what lies under it.
    rec->gameObject().GetComponent<Image>()->raycastTarget = false;
    Transform* r = &rec->transform();
    const Color red(0.95f, 0.25f, 0.3f, 1.0f);
    GameObject* pill = B::Panel("Rec", r, {0.0f, 1.0f}, {190, -120}, {240, 100}, Color(0.1f, 0.06f, 0.14f, 0.7f),
                                ProceduralSprites::RoundedRect(50));
    B::Panel("Dot", &pill->transform(), {0.0f, 0.5f}, {55, 0}, {46, 46}, red, ProceduralSprites::Circle(64));
    B::Label("Text", &pill->transform(), "REC", 56, red, {0.5f, 0.5f}, {30, 0}, {140, 90});
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the high bit bottom or top. For i = 3 the
        // corner is (1, 1) and the offset (-80, -260), inwards from the top right. The two bars
        // are then shifted 40 further inwards, one along each axis, so that they meet in an L.
        const vec2 corner{i % 2 ? 1.0f : 0.0f, i / 2 ? 1.0f : 0.0f};
        const vec2 in{i % 2 ? -80.0f : 80.0f, i / 2 ? -260.0f : 260.0f};
        B::Panel("CornerH", r, corner, in + vec2(i % 2 ? -40.0f : 40.0f, 0), {100, 14}, Color::white(),
                 ProceduralSprites::RoundedRect(7));
        B::Panel("CornerV", r, corner, in + vec2(0, i / 2 ? -40.0f : 40.0f), {14, 100}, Color::white(),
                 ProceduralSprites::RoundedRect(7));
    }
    feed.recordingScreen = rec;
    // Created last, so that the white layer covers the feed, the result panel and the recording
    // marks.
    engine::ui::CanvasGroup* white = Screen("WhiteTransitionScreen", root, Color::white());
    feed.whiteTransitionScreen = white;
}
}  // namespace

InstagramController* InstagramTemplate::Build(GameObject& root) {
    // A root that already has a RectTransform keeps its own layout; a bare one is stretched over
    // its parent.
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>()->SetStretch();
    auto* feed = root.AddComponent<InstagramController>();
    BuildFeed(*feed, &root.transform());
    BuildResult(*feed, &root.transform());
    BuildOverlays(*feed, &root.transform());
    return feed;
}

void InstagramTemplate::Register() {
    // Nothing is built here: the function is stored under the hub's prefab name and runs on the
    // root object it is later given.
    engine::Prefab::Register(UIController::DefaultInstagramPrefab, [](GameObject& root) { Build(root); });
}

}  // namespace tw
