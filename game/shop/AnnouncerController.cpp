/*
 * Runs the unlock show as a chain of steps. StartCycle looks up the saved keys and fades the
 * overlay in, ShowContent builds the tiles and times their pops, Update waits for the tap, and
 * EndAnnouncerCycle fades out and calls the shop's RunLevelCycle. contentData carries the entries
 * from the first step to the second, and instantiatedContent the live tiles from ShowContent to
 * HideContent. A step is started by the previous one's tween callback or by the tap, so a broken
 * link would leave the shop waiting. The tiles animate through one shared state machine, driven by
 * triggers from AnnouncerContent.
 */
#include "game/shop/AnnouncerController.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopController.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/ContentPictures.h"
#include "game/ui/UIHubBuilder.h"
#include "game/ui/UiIcons.h"

namespace tw {

using engine::Color;
using engine::GameObject;
using engine::vec2;
using engine::vec3;
using engine::anim::AnimatedProperty;
using engine::anim::AnimationClip;
using engine::anim::AnimationCurve;
using engine::anim::AnimatorController;
namespace ui = engine::ui;

namespace {

const Color kTileColors[] = {{1.0f, 0.62f, 0.72f, 1.0f}, {0.55f, 0.78f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.36f, 1.0f},
                             {0.6f, 0.88f, 0.56f, 1.0f}, {0.78f, 0.62f, 1.0f, 1.0f}, {1.0f, 0.66f, 0.44f, 1.0f}};

// Hidden --ShowContent--> Pop (0.35 s, scale 0 -> 1.1 -> 1) --> Idle <--RotateContent--> Spin
// (a gentle rocking loop); any state --HideContent--> Out (0.15 s to scale 0).
std::shared_ptr<const AnimatorController> TileController() {
    // Built on the first call and then handed to each tile, so the graph must hold nothing that
    // belongs to a single tile.
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        using Type = AnimatorController::ParameterType;
        using Mode = AnimatorController::ConditionMode;
        c->AddParameter("ShowContent", Type::Trigger)
            .AddParameter("HideContent", Type::Trigger)
            .AddParameter("RotateContent", Type::Bool);
        auto when = [](const char* to, Mode mode, const char* parameter) {
            AnimatorController::Transition t;
            t.destination = to;
            t.conditions.push_back({mode, parameter, 0});
            return t;
        };
        // Scales the three axes alike. The empty path addresses the object that carries the
        // animator, which is the card and not the tile root.
        auto scale = [](AnimationClip& clip, AnimationCurve curve) {
            clip.Add("", AnimatedProperty::LocalScaleX, curve);
            clip.Add("", AnimatedProperty::LocalScaleY, curve);
            clip.Add("", AnimatedProperty::LocalScaleZ, curve);
        };
        AnimationClip hidden, pop, idle, spin, out;
        scale(hidden, AnimationCurve::Linear(0, 0, 0.1f, 0));
        // The overshoot peaks at 0.22 s and settles to full size in the remaining 0.13 s.
        AnimationCurve popCurve;
        popCurve.AddKey(0.0f, 0.0f);
        popCurve.AddKey(0.22f, 1.12f);
        popCurve.AddKey(0.35f, 1.0f);
        scale(pop, popCurve);
        scale(idle, AnimationCurve::Linear(0, 1, 0.1f, 1));
        // The rock swings 6 degrees to either side at an even pace: 6 degrees in 0.6 s, 12 in 1.2
        // s, 6 in 0.6 s. It starts and ends at 0, so the 2.4 s loop repeats without a jump.
        AnimationCurve rock;
        rock.AddKey(0.0f, 0.0f);
        rock.AddKey(0.6f, 6.0f);
        rock.AddKey(1.8f, -6.0f);
        rock.AddKey(2.4f, 0.0f);
        spin.Add("", AnimatedProperty::LocalEulerZ, rock);
        // The size is held at 1 for the whole length of the rocking clip, so this state does not
        // depend on what Idle left behind.
        scale(spin, AnimationCurve::Linear(0, 1, 2.4f, 1));
        scale(out, AnimationCurve::Linear(0, 1, 0.15f, 0));
        c->AddState("Hidden", hidden).transitions.push_back(when("Pop", Mode::If, "ShowContent"));
        auto& popState = c->AddState("Pop", pop);
        // This transition carries no condition: Pop is left by time alone, not by a trigger.
        AnimatorController::Transition done;
        done.destination = "Idle";
        done.hasExitTime = true;
        popState.transitions.push_back(done);
        c->AddState("Idle", idle).loop = true;
        c->FindState("Idle")->transitions.push_back(when("Spin", Mode::If, "RotateContent"));
        auto& spinState = c->AddState("Spin", spin);
        spinState.loop = true;
        spinState.transitions.push_back(when("Idle", Mode::IfNot, "RotateContent"));
        c->AddState("Out", out);
        AnimatorController::Transition hide = when("Out", Mode::If, "HideContent");
        // A second HideContent while already in Out is ignored; otherwise the clip would start
        // over and the card would jump back to full size.
        hide.canTransitionToSelf = false;
        c->layers[0].anyStateTransitions.push_back(hide);
        return c;
    }();
    return shared;
}

ui::RectTransform* RectOf(GameObject* go) { return go->GetComponent<ui::RectTransform>(); }

// Builds a tile at its full 800 units. Two scales are kept apart: ShowContent sets the tile root's
// scale to fit the grid, while the animator drives the card's scale beneath it. Were both on one
// object, the pop would overwrite the fit.
AnnouncerContent* CreateTile(engine::Transform* parent, int index) {
    GameObject* tile = ui::RectTransform::CreateUIObject("AnnouncerContent", parent);
    RectOf(tile)->SetSizeDelta({800, 800});
    auto* content = tile->AddComponent<AnnouncerContent>();
    // The 6 is the length of kTileColors and has to change with it; a seventh index would wrap to
    // the first colour.
    const Color accent = kTileColors[index % 6];
    GameObject* card = UIHubBuilder::Panel("Card", &tile->transform(), {0.5f, 0.5f}, {0, 0}, {720, 720},
                                           Color(1.0f, 0.98f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(80, 22, 0.8f));
    // The card starts at nothing, so a tile that is already laid out stays unseen until its turn
    // to pop.
    card->transform().SetLocalScale(vec3(0.0f));
    GameObject* glow = UIHubBuilder::Panel("Glow", &card->transform(), {0.5f, 0.58f}, {0, 0}, {520, 520}, accent,
                                           ui::ProceduralSprites::Circle(256));
    GameObject* ring = UIHubBuilder::Panel("Ring", &glow->transform(), {0.5f, 0.5f}, {0, 0}, {560, 560},
                                           UIHubBuilder::Shade(accent, 0.85f), ui::ProceduralSprites::Ring(256, 18));
    (void)ring;
    // Show finds this icon by the name "Star" among the glow's children, so the name and the
    // parent must stay as they are.
    UIHubBuilder::Icon("Star", &glow->transform(), "vip", {0.5f, 0.5f}, {0, 0}, 300);
    // Made after the star and under the same glow. Show relies on that parent when it goes from
    // the visual up to the glow to switch the star off.
    GameObject* visual = ui::RectTransform::CreateUIObject("Visual", &glow->transform());
    GameObject* label = UIHubBuilder::Label("Name", &card->transform(), "", 84, UIHubBuilder::Shade(accent, 0.55f),
                                            {0.5f, 0.0f}, {0, 110}, {680, 130});
    content->nameText = label->GetComponent<ui::Text>();
    // Long names wrap and shrink to stay on the card.
    content->nameText->horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
    // Text is fitted between 36 and 84, the upper end being the size the label was created with.
    content->nameText->resizeTextForBestFit = true;
    content->nameText->resizeTextMinSize = 36;
    content->nameText->resizeTextMaxSize = 84;
    content->parrentForVisual = &visual->transform();
    auto* animator = card->AddComponent<engine::anim::Animator>();
    animator->SetController(TileController());
    content->contentAnimator = animator;
    return content;
}

}  // namespace

// Fills the tile and starts its pop. A ready picture is preferred to the prefab; with neither, the
// name and the star are all that is shown. Meant for one call per tile, since a second would add
// another picture or model under the same parent.
void AnnouncerContent::Show(const DataRelatedToContentKey& data) {
    if (auto* text = nameText.get()) text->SetText(data.name);
    if (auto* parent = parrentForVisual) {
        // The item's own model, drawn into a picture; the crown stays for content without one.
        if (engine::ui::SpritePtr picture = ContentPictures::Get(data.contentKey)) {
            GameObject* shown = UIHubBuilder::Panel("Picture", parent, {0.5f, 0.5f}, {0, 0}, {470, 470},
                                                    Color::white(), picture);
            shown->GetComponent<ui::Image>()->preserveAspect = true;
            if (engine::Transform* glow = parent->parent())
                if (engine::Transform* star = glow->Find("Star")) star->gameObject().SetActive(false);
        } else if (const engine::Prefab* prefab = engine::Prefab::Find(data.visual)) {
            GameObject* shown = prefab->Instantiate(parent);
            // A negative layer means that no layer has this name; the model then keeps its own
            // layers.
            const int layer = engine::LayerMask::NameToLayer("UI");
            if (shown && layer >= 0) shown->SetLayerRecursively(layer);
        }
    }
    if (auto* a = contentAnimator.get()) {
        // Both are set at once but act in turn: the trigger leads from Hidden to Pop, while the
        // bool waits until Idle is reached and then leads on to Spin.
        a->SetTrigger("ShowContent");
        a->SetBool("RotateContent", true);
    }
}

void AnnouncerContent::Hide() {
    if (auto* a = contentAnimator.get()) {
        // The trigger works from any state, so a tile can be hidden in the middle of its pop as
        // well as while rocking.
        a->SetBool("RotateContent", false);
        a->SetTrigger("HideContent");
    }
}

// Moves the children because the grid places the tile root itself. The offset is in the tile's
// unscaled units: at scale 0.5, 450 becomes 225, which is half the 450 step between columns (400
// cell plus 50 spacing).
void AnnouncerContent::CenterVisual() {
    for (engine::Transform* child : transform().children()) {
        vec3 p = child->localPosition();
        p.x = kCenterOffset;
        child->SetLocalPosition(p);
    }
}

void AnnouncerController::StartAnnouncerCycle(ShopController& shop) {
    AnnouncerController* announcer = Instance();
    // Without an instance there is nobody to call the shop back later, so its next step is run
    // here at once.
    if (!announcer) {
        // Shutting down: take the keys as seen rather than stall the shop.
        PlayerStorage::SetAnnouncerContentKeys({});
        shop.RunLevelCycle();
        return;
    }
    announcer->StartCycle(shop);
}

void AnnouncerController::Awake() { BuildOverlay(); }

void AnnouncerController::BuildOverlay() {
    // The single instance is made on first use and kept across scene loads: it is its own
    // canvas, drawn over the shop and the hub.
    if (!GetComponent<ui::Canvas>()) {
        if (!GetComponent<ui::RectTransform>()) gameObject().AddComponent<ui::RectTransform>();
        gameObject().AddComponent<ui::CanvasScaler>();
        // Order 60 lies above the 40 that Customer::Create gives to the customers' bubble
        // canvases.
        gameObject().AddComponent<ui::Canvas>()->SetSortingOrder(60);
    }
    GameObject* overlay = ui::RectTransform::CreateUIObject("Announcer", &transform());
    RectOf(overlay)->SetStretch();
    auto* dim = overlay->AddComponent<ui::Image>();
    dim->SetColor(Color(0.36f, 0.22f, 0.5f, 0.78f));
    // Together with blocksRaycasts below, this makes the dimmed backdrop catch taps, so they do
    // not reach the shop's buttons while the overlay is up.
    dim->raycastTarget = true;
    canvasGroup = overlay->AddComponent<ui::CanvasGroup>();
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->blocksRaycasts = true;
    announcerParrent = overlay;

    GameObject* ribbon = UIHubBuilder::Panel("TitleRibbon", &overlay->transform(), {0.5f, 0.84f}, {0, 0}, {860, 210},
                                             Color(1.0f, 0.55f, 0.7f, 1.0f), ui::ProceduralSprites::RoundedRect(64, 18, 0.8f));
    GameObject* title = UIHubBuilder::Label("Title", &ribbon->transform(), "", 104, Color(0.62f, 0.2f, 0.38f, 1.0f));
    contentNameText = title->GetComponent<ui::Text>();

    GameObject* grid = ui::RectTransform::CreateUIObject("Tiles", &overlay->transform());
    auto* gridRect = RectOf(grid);
    // Equal anchors make the size delta the plain size of the area. Its height fits the fullest
    // grid exactly: three rows of 400 and two gaps of 50 make 1300.
    gridRect->SetAnchors({0.5f, 0.47f}, {0.5f, 0.47f});
    gridRect->SetSizeDelta({1000, 1300});
    contentGridLayoutGroup = grid->AddComponent<ui::GridLayoutGroup>();
    contentGridLayoutGroup->childAlignment = ui::TextAnchor::MiddleCenter;
    contentGridLayoutGroup->cellSize = {400, 400};
    announcerContentParent = &grid->transform();

    GameObject* hint = UIHubBuilder::Label("TapToContinue", &overlay->transform(), "Tap to continue", 64,
                                           Color(0.36f, 0.22f, 0.5f, 1.0f), {0.5f, 0.08f}, {0, 0}, {900, 110});
    tapToContinueVisual = hint;
    // The hint waits for ReadyForTap and the overlay for StartCycle, so building them on wake
    // shows nothing.
    hint->SetActive(false);
    overlay->SetActive(false);
}

// Multiplied by the tile's 800 units this gives cells of 800, 480 or 400. A count of 0 also gets
// 0.5, but no tile is built then.
float AnnouncerController::TileScale(size_t count) {
    if (count == 1) return 1.0f;
    if (count == 2) return 0.6f;
    return 0.5f;
}

// Keeps only a plain pointer to the shop, which must therefore live until the closing fade has
// ended. The list of old tiles is emptied here but the tiles are not destroyed; HideContent does
// that.
void AnnouncerController::StartCycle(ShopController& shop) {
    instantiatedContent.clear();
    shopController = &shop;
    // If the asset cannot be loaded the list is emptied and the cycle still runs: the overlay
    // appears without tiles, and a tap hands control back to the shop.
    if (const auto* keysData = engine::Assets::TryLoad<ContentKeysData>(ContentKeysData::ResourcePath))
        contentData = keysData->GetData(PlayerStorage::AnnouncerContentKeys());
    else
        contentData.clear();
    engine::Log::Info("Unlock announcer: {} new items", contentData.size());
    announcerParrent->SetActive(true);
    engine::tween::Sequence(gameObject())
        .Append(engine::tween::Fade(*canvasGroup, 1.0f, kFadeIn))
        .AppendCallback([this] { ShowContent(); });
}

void AnnouncerController::ShowContent() {
    contentNameText->SetText(std::string("Unlocked") + "!");
    // The count is taken before trimming and picks the layout: 8 entries give n = 8, scale 0.5 and
    // two columns, but only six tiles. Entries past the sixth get no tile, and the saved keys are
    // later cleared as a whole.
    const size_t n = contentData.size();
    if (n > static_cast<size_t>(kMaxTiles)) contentData.resize(kMaxTiles);
    auto* grid = contentGridLayoutGroup.get();
    const float s = TileScale(n);
    if (n == 1) {
        grid->constraint = ui::GridLayoutGroup::Constraint::Flexible;
        grid->spacing = {50, 50};
    } else if (n == 2) {
        // Two rows for two tiles stack them in a single column: 480 + 210 + 480 = 1170, within the
        // grid's 1300.
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 2;
        grid->spacing = {50, 210};
    } else if (n >= 3) {
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->spacing = {50, 50};
    }
    if (n > 0) grid->cellSize = vec2(800.0f * s);
    engine::tween::Sequence seq(gameObject());
    int index = 0;
    // All tiles are made now, so the grid has its final layout from the start; only their pops are
    // spread out, the first at once and each later one 0.2 s after the one before.
    for (const auto& entry : contentData) {
        AnnouncerContent* tile = CreateTile(announcerContentParent, index++);
        tile->transform().SetLocalScale(vec3(s));
        instantiatedContent.push_back(tile);
        // The entry is captured by copy because contentData is emptied at the end of this method,
        // while later callbacks are still to run. The tile is held by a Ref and skipped if it has
        // gone.
        seq.AppendCallback([tileRef = engine::Ref<AnnouncerContent>(tile), entry] {
            if (auto* t = tileRef.get()) t->Show(entry);
        });
        seq.AppendInterval(kTileInterval);
    }
    const size_t kept = instantiatedContent.size();
    // Uses the trimmed count: 3 or 5 tiles leave one alone in the last row, while 7 entries were
    // cut to 6 and need no shift. A single tile is left out because its layout already centres it.
    if (kept > 1 && kept % 2 == 1) instantiatedContent.back()->CenterVisual();
    // Comes after the last interval, so six tiles make the player wait 1.2 s before a tap counts.
    seq.AppendCallback([this] { ReadyForTap(true); });
    contentData.clear();
}

// Keeps the hint and the input flag in step; the flag is set even if the hint object has gone.
void AnnouncerController::ReadyForTap(bool isReady) {
    if (auto* hint = tapToContinueVisual.get()) hint->SetActive(isReady);
    isWaitingForInput = isReady;
}

void AnnouncerController::SetScaleAnnouncer(bool isZero) {
    if (auto* parent = announcerContentParent) parent->SetLocalScale(vec3(isZero ? 0.0f : 1.0f));
}

void AnnouncerController::Update() {
    if (!isWaitingForInput || !engine::Input::GetMouseButtonDown(0)) return;
    // Clearing the flag first lets only one tap through; another during the delay below would
    // otherwise start a second ending.
    ReadyForTap(false);
    HideContent();
    // The 0.35 s delay outlasts the tiles' 0.15 s exit, so they are gone before the overlay fades.
    // The Ref covers the announcer being destroyed in the meantime.
    engine::tween::DelayedCall(kEndDelay, [self = engine::Ref<AnnouncerController>(this)] {
        if (auto* a = self.get()) a->EndAnnouncerCycle();
    });
}

void AnnouncerController::HideContent() {
    for (auto& tile : instantiatedContent)
        if (auto* t = tile.get()) {
            t->Hide();
            // The delay equals the length of the Out clip, so a tile is removed as its card
            // reaches scale 0. Change the two together.
            engine::Destroy(&t->gameObject(), kTileDestroy);
        }
    instantiatedContent.clear();
}

void AnnouncerController::EndAnnouncerCycle() {
    // Cleared before the shop takes its next step, so that the keys just shown no longer count as
    // new.
    PlayerStorage::SetAnnouncerContentKeys({});
    engine::tween::Sequence(gameObject())
        .Append(engine::tween::Fade(*canvasGroup, 0.0f, kFadeOut))
        .AppendCallback([this] {
            contentNameText->SetText("");
            announcerParrent->SetActive(false);
            if (ShopController* shop = shopController) {
                // Forgotten before the call: if RunLevelCycle starts another announcer cycle, that
                // cycle stores its shop here, and clearing afterwards would wipe it.
                shopController = nullptr;
                shop->RunLevelCycle();
            }
        });
}

}  // namespace tw
