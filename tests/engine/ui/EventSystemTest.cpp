/*
 * Drives the event system with scripted pointer input and checks who receives what. One fixture
 * counts button clicks, one logs raw pointer events on nested images, and one does the same for
 * boxes in the 3D scene. A test queues pointer steps, then runs frames so the event system can
 * work through them, usually one frame more than there are steps. Positions are mostly given from
 * the canvas centre and turned into screen pixels by ScreenAt.
 */
#include "UiTestUtil.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

#include <functional>

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

// Records every pointer event it receives.
struct PointerLog : Component,
                    IPointerEnterHandler,
                    IPointerExitHandler,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler {
    // Points to a list owned by the fixture and must be set before the first event, because Add
    // uses it unchecked. Entries look like "Item:down", so one list shows both the receiver and
    // the order across objects.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(gameObject().name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
};

class ButtonTest : public tw::test::UiFixture {
protected:
    // The buttons lie side by side: Ok covers x from -350 to -50 and Cancel from 50 to 350, both y
    // from -75 to 75. The gap around x = 0 and everything above or below is empty space for the
    // tests to use.
    void SetUp() override {
        es = AddEventSystem();
        okImage = MakeImage("Ok", nullptr, {-200, 0}, {300, 150});
        ok = okImage->gameObject().AddComponent<Button>();
        cancel = MakeImage("Cancel", nullptr, {200, 0}, {300, 150})->gameObject().AddComponent<Button>();
        ok->onClick.Subscribe(bag, [this] { ++okClicks; });
        cancel->onClick.Subscribe(bag, [this] { ++cancelClicks; });
    }
    // A tap is a press and a release, so three frames are enough for both to be handled before the
    // caller looks at the counters.
    void Tap(vec2 pos) {
        input().Script().Tap(ScreenAt(pos));
        eng.Frames(3);
    }
    EventSystem* es = nullptr;
    Image* okImage = nullptr;
    Button *ok = nullptr, *cancel = nullptr;
    int okClicks = 0, cancelClicks = 0;
    // Holds the subscriptions whose handlers capture this fixture. As a member it is destroyed
    // before the base fixture is.
    SubscriptionBag bag;
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicksIt) {
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(cancelClicks, 0);
    // Off centre but still within Ok's rectangle, so the whole area counts and not just the
    // middle.
    Tap({-100, 50});
    EXPECT_EQ(okClicks, 2);
}

TEST_F(ButtonTest, PressOnOneAndReleaseOnAnotherClicksNeither) {
    input().Script().Press(ScreenAt({-200, 0})).MoveTo(ScreenAt({200, 0})).Release();
    eng.Frames(4);
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(cancelClicks, 0);
    // The reverse case: the press starts on empty space, so the release over Cancel has no press
    // of its own to complete.
    input().Script().Press(ScreenAt({0, 400})).MoveTo(ScreenAt({200, 0})).Release();
    eng.Frames(4);
    EXPECT_EQ(cancelClicks, 0);
}

TEST_F(ButtonTest, LeavingAndComingBackBeforeReleaseStillClicks) {
    // The pointer leaves Ok for (0, 600) and is released 10 units off the press point in x and y.
    // What counts is the object under the release, not the exact spot or the path. Four steps need
    // five frames.
    input()
        .Script()
        .Press(ScreenAt({-200, 0}))
        .MoveTo(ScreenAt({0, 600}))
        .MoveTo(ScreenAt({-210, 10}))
        .Release();
    eng.Frames(5);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractable) {
    ok->SetInteractable(false);
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 0);
    // The button's own flag goes back on first, so from here on only the group on the canvas above
    // it can hold the click back.
    ok->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 0);
    EXPECT_FALSE(ok->IsInteractable());
    EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(ButtonTest, AnImageInFrontBlocksTheButton) {
    // Cover is created after the button and so lies in front of it, right over the tapped point.
    // It handles no clicks, yet it takes the hit and the button gets none.
    Image* cover = MakeImage("Cover", nullptr, {-200, 0}, {100, 100});
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 0);
    cover->raycastTarget = false;
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, ALabelOnTheButtonPassesTheTapUp) {
    // The label takes the hit but has no handler. Unlike the cover in the test above it is a child
    // of the button, so the search for a handler climbs to Ok.
    MakeImage("Label", &ok->transform(), {0, 0}, {200, 80});
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, DisabledEventSystemSendsNothing) {
    es->SetEnabled(false);
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 0);
    // The tap made while the system was off is lost, not saved up: the count after the next one is
    // 1, not 2.
    es->SetEnabled(true);
    Tap({-200, 0});
    EXPECT_EQ(okClicks, 1);
}

TEST_F(ButtonTest, TintFollowsTheState) {
    Tap({-200, 0});
    EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(es->currentSelectedGameObject(), &ok->gameObject());
    // Pressed without a release, so the button stays in the pressed state while the tint is
    // checked.
    input().Script().Press(ScreenAt({-200, 0}));
    eng.Frames(1);
    EXPECT_EQ(ok->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The target tint changes with the state at once, while the current tint fades towards it.
    // That is why the current one is compared only after half a second.
    EXPECT_EQ(okImage->targetTint(), ok->colors.pressedColor);
    eng.Seconds(0.5);  // the fade is over
    EXPECT_EQ(okImage->currentTint(), ok->colors.pressedColor);
    // No frame runs after this call, so the new target has to be set by the call itself.
    ok->SetInteractable(false);
    EXPECT_EQ(okImage->targetTint(), ok->colors.disabledColor);
    // The colour set by game code is untouched by the tint.
    EXPECT_EQ(okImage->color(), Color::white());
}

TEST_F(ButtonTest, PressOnEmptySpaceClearsTheSelection) {
    Tap({-200, 0});
    ASSERT_EQ(es->currentSelectedGameObject(), &ok->gameObject());
    // (0, 700) lies outside both buttons, and pressing there drops the selection made by the first
    // tap.
    Tap({0, 700});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

class PointerEventsTest : public tw::test::UiFixture {
protected:
    // Item covers -100 to 100 in the middle of Panel's -300 to 300, so a point such as (250, 250)
    // is over Panel alone.
    void SetUp() override {
        es = AddEventSystem();
        panel = MakeImage("Panel", nullptr, {0, 0}, {600, 600});
        item = MakeImage("Item", &panel->transform(), {0, 0}, {200, 200});
        for (Image* i : {panel, item}) i->gameObject().AddComponent<PointerLog>()->log = &log;
    }
    // The event system sends its last exits while the log still lives.
    void TearDown() override { es->SetEnabled(false); }
    EventSystem* es = nullptr;
    Image *panel = nullptr, *item = nullptr;
    Strings log;
};

TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchy) {
    input().Script().MoveTo(ScreenAt({250, 250}));
    eng.Frames(2);
    EXPECT_EQ(log, (Strings{"Panel:enter"}));
    EXPECT_TRUE(es->IsPointerOverGameObject());
    log.clear();
    // Moving onto the child adds an enter for Item but no exit for Panel, because the pointer
    // still counts as inside the parent.
    input().Script().MoveTo(ScreenAt({0, 0}));
    eng.Frames(2);
    EXPECT_EQ(log, (Strings{"Item:enter"}));
    log.clear();
    input().Script().MoveTo(ScreenAt({0, 800}));
    eng.Frames(2);
    // Leaving goes from the child outwards, the reverse of the order of entering.
    EXPECT_EQ(log, (Strings{"Item:exit", "Panel:exit"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, DownUpClickGoToTheDeepestHandler) {
    input().Script().Tap(ScreenAt({0, 0}));
    eng.Frames(3);
    // Both objects get their enter, parent first, but down, up and click go to Item only, although
    // Panel has the same handlers.
    EXPECT_EQ(log, (Strings{"Panel:enter", "Item:enter", "Item:down", "Item:up", "Item:click"}));
}

TEST_F(PointerEventsTest, PointerOverUiIsFalseWhenTheOnlyHitIsOffLayer) {
    // With both images on layer 0 the pointer rests on the same kind of images as in the hierarchy
    // test, which gets true. The layer is what turns the answer to false.
    panel->gameObject().SetLayer(0);
    item->gameObject().SetLayer(0);
    input().Script().MoveTo(ScreenAt({0, 0}));
    eng.Frames(2);
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, AnInactiveHandlerIsSkippedForItsParent) {
    // Leaf has no PointerLog, so the search starts there and climbs: first to Item, then past Item
    // to Panel once Item's component is disabled. Item itself stays active throughout.
    GameObject& leaf = MakeImage("Leaf", &item->transform(), {0, 0}, {10, 10})->gameObject();
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&leaf), &item->gameObject());
    item->GetComponent<PointerLog>()->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&leaf), &panel->gameObject());
}

}  // namespace

namespace {

// Boxes in front of the main camera take presses, releases and clicks through a physics ray
// where no UI element is in the way; hover stays with the UI.
class SceneClickTest : public tw::test::UiFixture {
protected:
    void SetUp() override {
        es = AddEventSystem();
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<render::Camera>();  // at the origin, looking along +Z
        left = MakeBox("Left", {-2, 0, 10});
        right = MakeBox("Right", {2, 0, 10});
    }
    // The logs on the boxes point to a member that is destroyed before the base fixture, so the
    // system must send its last events here.
    void TearDown() override { es->SetEnabled(false); }
    GameObject* MakeBox(const std::string& name, vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<physics::BoxCollider>();
        go->AddComponent<PointerLog>()->log = &log;
        return go;
    }
    // Projects the object's centre to screen pixels and drops the depth. It needs the camera
    // tagged in SetUp to be the main one.
    vec2 OnScreen(GameObject* go) {
        const vec3 s = render::Camera::main()->WorldToScreenPoint(go->transform().position());
        return {s.x, s.y};
    }
    EventSystem* es = nullptr;
    GameObject *left = nullptr, *right = nullptr;
    Strings log;
};

TEST_F(SceneClickTest, PressAndReleaseOverTheSameColliderClickIt) {
    input().Script().Tap(OnScreen(left));
    eng.Frames(3);
    EXPECT_EQ(log, (Strings{"Left:down", "Left:up", "Left:click"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());  // a scene object is not UI
    EXPECT_EQ(es->RaycastScene(OnScreen(right)).gameObject, right);
    // The box centre is at z = 10 and its half depth is 0.5, so a ray from the origin meets the
    // front face at 9.5.
    EXPECT_NEAR(es->RaycastScene(OnScreen(right)).worldPosition.z, 9.5f, 1e-3f);
}

TEST_F(SceneClickTest, ReleaseOverAnotherColliderOrEmptySpaceIsNoClick) {
    input().Script().Press(OnScreen(left)).MoveTo(OnScreen(right)).Release();
    eng.Frames(4);
    // (540, 1800) is in raw screen pixels, far above both boxes. In both halves the up event goes
    // to the box that was pressed, wherever the pointer is by then.
    input().Script().Press(OnScreen(right)).MoveTo({540, 1800}).Release();
    eng.Frames(4);
    EXPECT_EQ(log, (Strings{"Left:down", "Left:up", "Right:down", "Right:up"}));
}

TEST_F(SceneClickTest, ColliderOnAChildClicksTheHandlingParent) {
    GameObject* part = GameObject::Create("Part");
    // Part takes its place from Left. With Left's own collider off, the ray can only hit Part,
    // which has no handler, so the events climb to Left.
    part->transform().SetParent(&left->transform(), false);
    left->GetComponent<physics::BoxCollider>()->SetEnabled(false);
    part->AddComponent<physics::BoxCollider>();
    input().Script().Tap(OnScreen(left));
    eng.Frames(3);
    EXPECT_EQ(log, (Strings{"Left:down", "Left:up", "Left:click"}));
}

TEST_F(SceneClickTest, UiInFrontOrAnOffColliderOrAnEmptyMaskStopsTheClick) {
    // The image position is measured from the canvas centre, so the centre's screen point is
    // subtracted from the box's.
    Image* cover = MakeImage("Cover", nullptr, OnScreen(left) - ScreenAt({0, 0}), {200, 200});
    // The cases run in order and build on each other. Each one undoes the blocker before it and
    // adds its own: the cover, then the disabled collider, then the empty mask. That way a single
    // cause is at work in every round.
    const struct {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"a UI image over the box", [] {}},
        {"the box's collider off", [&] {
             cover->gameObject().SetActive(false);
             left->GetComponent<physics::BoxCollider>()->SetEnabled(false);
         }},
        {"no scene layers", [&] {
             left->GetComponent<physics::BoxCollider>()->SetEnabled(true);
             es->sceneRaycastLayerMask = 0;
         }},
    };
    for (const auto& c : cases) {
        c.setUp();
        log.clear();
        input().Script().Tap(OnScreen(left));
        eng.Frames(3);
        EXPECT_EQ(log, Strings{}) << c.what;
    }
    // With the last blocker gone the same tap clicks, which shows that the empty logs above came
    // from the blockers and not from a bad position.
    es->sceneRaycastLayerMask = ~0u;
    input().Script().Tap(OnScreen(left));
    eng.Frames(3);
    EXPECT_EQ(log, (Strings{"Left:down", "Left:up", "Left:click"}));
}

}  // namespace
