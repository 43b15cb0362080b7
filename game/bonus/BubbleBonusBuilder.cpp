/*
 * Builds in code what the bonus bubbles need: the band they fly in, its spawn points, two bubble
 * templates and the offer screen with its two panels. BuildScreens puts these together and links
 * them through the references of BubbleBonusController and BubbleBonusUIController. The templates
 * are functions kept by the controller, so MakeBubble runs anew for each spawned bubble, while the
 * bubbles share one animator controller. Sibling order decides what covers what, so the order in
 * which objects are created matters.
 */
#include "game/bonus/BubbleBonusBuilder.h"

#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BubbleBonusController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::vec2;
namespace ui = engine::ui;
using namespace engine::anim;

// Hidden -Show-> Appear -> Idle (a soft pulse); from anywhere: Hide (shrinks away), Pop
// (swells and bursts), Pop_2 (a little jump, then rests on the offer panel).
std::shared_ptr<const AnimatorController> BubbleController() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* p : {"Show", "Hide", "Pop", "Pop_2"}) c->AddParameter(p, AnimatorController::ParameterType::Trigger);
        // The curves drive the child named Body, so that name must match the one MakeBubble gives
        // it. The root's scale and position stay free for the bouncer and the offer screen, and
        // the money label beside Body does not shrink with it.
        auto scale = [](AnimationClip& clip, AnimationCurve curve) {
            for (auto prop : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
                clip.Add("Body", prop, curve);
        };
        auto curve = [](std::initializer_list<std::pair<float, float>> keys) {
            AnimationCurve k;
            for (auto [t, v] : keys) k.AddKey(t, v);
            return k;
        };
        AnimationClip hidden, appear, idle, hide, pop, pop2;
        scale(hidden, curve({{0, 0}, {0.1f, 0}}));
        scale(appear, curve({{0, 0}, {0.25f, 1.15f}, {0.4f, 1.0f}}));
        // Starts and ends at 1, so the 1.6 second loop closes without a jump.
        scale(idle, curve({{0, 1}, {0.8f, 1.05f}, {1.6f, 1}}));
        scale(hide, curve({{0, 1}, {0.4f, 0}}));
        scale(pop, curve({{0, 1}, {0.15f, 1.35f}, {0.3f, 0}}));
        // Ends at 1 where Pop ends at 0: the bubble swells to 1.2 and is still there afterwards.
        scale(pop2, curve({{0, 1}, {0.15f, 1.2f}, {0.3f, 1}}));
        // A trigger move does not enter the state it is already in, so a repeated trigger does not
        // restart a clip that is playing.
        auto on = [](const char* to, const char* trigger) {
            AnimatorController::Transition t;
            t.destination = to;
            t.conditions.push_back({AnimatorController::ConditionMode::If, trigger, 0});
            t.canTransitionToSelf = false;
            return t;
        };
        c->AddState("Hidden", hidden).transitions.push_back(on("Appear", "Show"));
        AnimatorController::Transition done;
        done.destination = "Idle";
        done.hasExitTime = true;
        c->AddState("Appear", appear).transitions.push_back(done);
        c->AddState("Idle", idle).loop = true;
        c->AddState("Hide", hide);
        c->AddState("Pop", pop);
        c->AddState("Pop2", pop2);
        // The state is Pop2 but its trigger is Pop_2, hence the pairs. Hide, Pop and Pop2 have no
        // way out of their own, so the bubble rests there until another of these triggers comes.
        for (auto [state, trigger] : {std::pair{"Hide", "Hide"}, {"Pop", "Pop"}, {"Pop2", "Pop_2"}})
            c->layers[0].anyStateTransitions.push_back(on(state, trigger));
        return c;
    }();
    return shared;
}

// The root carries size and movement, Body the picture and the scale animation. A rewarded bubble
// differs in name, tint and the play badge.
BubbleBonus* MakeBubble(Transform& parent, bool rewarded) {
    GameObject* go = ui::RectTransform::CreateUIObject(rewarded ? "RewardedBubbleBonus" : "FreeBubbleBonus", &parent);
    go->GetComponent<ui::RectTransform>()->SetSizeDelta({230, 230});
    auto* bubble = go->AddComponent<BubbleBonus>();
    GameObject* body = ui::RectTransform::CreateUIObject("Body", &go->transform());
    body->GetComponent<ui::RectTransform>()->SetStretch();
    body->transform().SetLocalScale(engine::vec3(0.0f));
    const Color tint = rewarded ? Color(1.0f, 0.78f, 0.95f, 0.55f) : Color(0.72f, 0.9f, 1.0f, 0.55f);
    GameObject* ball = UIHubBuilder::Panel("Bubble", &body->transform(), {0.5f, 0.5f}, {0, 0}, {230, 230}, tint,
                                           ui::ProceduralSprites::Circle(128), true);
    bubble->bubbleImage = ball->GetComponent<ui::Image>();
    UIHubBuilder::Panel("Rim", &body->transform(), {0.5f, 0.5f}, {0, 0}, {230, 230}, Color(1, 1, 1, 0.9f),
                        ui::ProceduralSprites::Ring(128, 7));
    GameObject* visual = UIHubBuilder::Panel("Visual", &body->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140}, Color(1, 1, 1, 1));
    bubble->parrentForBonusInsideBubble = visual->GetComponent<ui::Image>();
    GameObject* shine = UIHubBuilder::Panel("Shine", &body->transform(), {0.5f, 0.5f}, {-52, 56}, {64, 40},
                                            Color(1, 1, 1, 0.85f), ui::ProceduralSprites::Circle(64));
    shine->transform().SetLocalEulerAngles({0, 0, 35});
    if (rewarded) {
        GameObject* badge = UIHubBuilder::Panel("VideoBadge", &body->transform(), {0.5f, 0.5f}, {72, -72}, {76, 76},
                                                Color(1.0f, 0.5f, 0.35f, 1), ui::ProceduralSprites::Circle(64));
        UIHubBuilder::Icon("Play", &badge->transform(), "play", {0.5f, 0.5f}, {2, 0}, 46);
    }
    // Hangs on the root, not on Body, so it can still be read when Pop has shrunk Body to 0. It
    // starts transparent and lets taps through, as at 400 by 90 it is wider than the 230 bubble.
    GameObject* toaster = UIHubBuilder::Label("MoneyToaster", &go->transform(), "", 64, Color(0.8f, 0.55f, 0.1f, 1),
                                              {0.5f, 0.5f}, {0, -100}, {400, 90});
    auto* group = toaster->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    bubble->textTransform = toaster;
    bubble->canvasGroup = group;
    bubble->moneyText = toaster->GetComponent<ui::Text>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(BubbleController());
    bubble->bubbleAnimator = animator;
    auto* bouncer = go->AddComponent<BubbleBonusBouncer>();
    bouncer->speed = 140.0f;
    bouncer->amplitude = 70.0f;
    bouncer->frequency = 2.2f;
    bouncer->currentRectTransfrom = go->GetComponent<ui::RectTransform>();
    // Starts disabled: the bounds are not known here and come with Initialize.
    bouncer->SetEnabled(false);
    bubble->bubbleBouncer = bouncer;
    return bubble;
}
}  // namespace

void BubbleBonusBuilder::BuildScreens(UIController& hub) {
    // The layer becomes a sibling of the shop panel so that it can be ordered against it below;
    // without that panel it hangs beside the hub's own children.
    Transform* root = hub.shopPanel ? hub.shopPanel->transform().parent() : &hub.transform();
    GameObject* layer = ui::RectTransform::CreateUIObject("BubblesParent", root);
    auto* rect = layer->GetComponent<ui::RectTransform>();
    // The bubbles fly in a band under the top bar, above the customer's head at the counter and
    // above the toy at the accessory table: never over a face or the toy being dressed, nor over
    // the side and bottom buttons.
    rect->SetStretch();
    // Narrows the stretched rectangle to the band between 72% and 93% of the parent's height. With
    // a parent 1920 high that is about 403, which leaves a 230 bubble some 173 to move up and
    // down.
    rect->SetAnchors({0.0f, 0.72f}, {1.0f, 0.93f});
    // Just after the shop panel: the bubbles draw over it, while siblings further on still cover
    // them.
    if (hub.shopPanel) layer->transform().SetSiblingIndex(hub.shopPanel->transform().GetSiblingIndex() + 1);
    auto* controller = layer->AddComponent<BubbleBonusController>();
    controller->bubblesParent = rect;
    // SpawnBubble picks the template by isRewarded, so false and true must stay with these two
    // slots. Neither function captures anything, so both can outlive this call.
    controller->freeBubbleBonusPrefab = [](Transform& p) { return MakeBubble(p, false); };
    controller->rewardedBubbleBonusPrefab = [](Transform& p) { return MakeBubble(p, true); };
    // SpawnBubble copies a point's anchored position to the bubble as it is; this works because
    // both are children of this layer made with the same default anchors.
    const vec2 points[] = {{-400, 60}, {400, -50}, {-180, -70}, {220, 80}, {-20, 40}};
    for (vec2 p : points) {
        GameObject* point = ui::RectTransform::CreateUIObject("SpawnPoint", &layer->transform());
        point->GetComponent<ui::RectTransform>()->SetAnchoredPosition(p);
        controller->spawnPoints.emplace_back(point->GetComponent<ui::RectTransform>());
    }

    // The offer for a rewarded bubble, over everything.
    const Color pink(1.0f, 0.45f, 0.64f, 1.0f), green(0.36f, 0.8f, 0.42f, 1.0f), video(1.0f, 0.5f, 0.35f, 1.0f);
    GameObject* screen = ui::RectTransform::CreateUIObject("BubbleBonusScreen", &hub.transform());
    screen->GetComponent<ui::RectTransform>()->SetStretch();
    auto* dim = screen->AddComponent<ui::Image>();
    dim->SetColor(Color(0.16f, 0.1f, 0.22f, 0.6f));
    dim->raycastTarget = true;
    auto* offerUi = screen->AddComponent<BubbleBonusUIController>();
    controller->bubbleBonusUIController = offerUi;
    // Both panels have the same size and place, so only one should show at a time;
    // ShowRewardScreen hides the offer before it shows the reward.
    auto card = [&](const char* name) {
        return UIHubBuilder::Panel(name, &screen->transform(), {0.5f, 0.5f}, {0, 0}, {860, 1000},
                                   Color(1.0f, 0.97f, 0.99f, 1.0f), ui::ProceduralSprites::RoundedRect(64, 18, 0.82f), true);
    };
    GameObject* offer = card("OfferPanel");
    offerUi->headerText = UIHubBuilder::Label("Header", &offer->transform(), "", 70, pink, {0.5f, 1.0f}, {0, -150},
                                              {800, 200})
                              ->GetComponent<ui::Text>();
    GameObject* get = UIHubBuilder::MakeButton("RewardedVideoGetButton", &offer->transform(), {0.5f, 0.0f}, {0, 290},
                                               {520, 180}, video, "GET IT", 76, "play");
    offerUi->rewardedVideoGetButton = get->GetComponent<ui::Button>();
    offerUi->refuseButton = UIHubBuilder::MakeButton("RefuseButton", &offer->transform(), {0.5f, 0.0f}, {0, 110},
                                                     {400, 120}, Color(0.55f, 0.6f, 0.9f, 1.0f), "NO THANKS", 50)
                                ->GetComponent<ui::Button>();
    GameObject* reward = card("RewardPanel");
    offerUi->rewardHeaderText = UIHubBuilder::Label("Header", &reward->transform(), "", 76, green, {0.5f, 1.0f},
                                                    {0, -150}, {800, 220})
                                    ->GetComponent<ui::Text>();
    offerUi->claimButton = UIHubBuilder::MakeButton("ClaimButton", &reward->transform(), {0.5f, 0.0f}, {0, 200},
                                                    {520, 180}, green, "CLAIM", 84)
                               ->GetComponent<ui::Button>();
    // The tapped bubble rests over both panels.
    GameObject* holder = ui::RectTransform::CreateUIObject("ParentForBubble", &screen->transform());
    holder->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 60});
    // ShowOfferScreen sets the bubble's own scale to 1, so its size here comes from the holder:
    // 230 * 1.4 = 322.
    holder->transform().SetLocalScale(engine::vec3(1.4f));
    offerUi->parentForBubble = holder;
    offerUi->screen = screen;
    offerUi->offerPanel = offer;
    offerUi->rewardPanel = reward;
    // Must follow the assignments above: ResetUI skips empty references, so an earlier call would
    // leave the screen and panels showing.
    offerUi->ResetUI();  // as the screen comes into being
}

}  // namespace tw
