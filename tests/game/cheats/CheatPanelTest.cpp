// The cheat panel on a bare scene: widgets built from a page's descriptions, opened and closed
// by scripted taps on their rectangles, presses it takes kept from the game, the draggable
// open button, the alpha sliders, and one panel at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenTargets.h"
#include "game/cheats/CheatMenuCanvas.h"
#include "game/cheats/CheatsManager.h"
#include "game/cheats/OpenCheatMenuButton.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

using namespace tw;
using namespace tw::cheats;
using engine::vec2;

namespace {

// A description no template knows.
struct StrangeData : IWidgetData {
    // The text returned here is what the panel's warning prints after "data=", and the first test
    // matches that line in full, so changing one means changing both.
    std::string ToString() const override { return "StrangeData"; }
};

// Stands in for a game's own page. It adds no widgets itself, so a panel opened on it shows just
// the six base items that CheatContent brings, and the widget counts in the tests rest on that
// number.
class TestPage : public CheatContent {
public:
    void OnUnlockAll() override { ++unlocks; }
    int unlocks = 0;
};

// Counts the presses the game sees.
class PressCounter : public engine::Component {
public:
    // Polls the global input once per frame as game code would, without asking whether a widget is
    // under the pointer. A press reaching this count therefore means the panel did not take it.
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) ++presses;
    }
    int presses = 0;
};

class CheatPanelTest : public test::PlayerStorageFixture {
protected:
    // The base fixture comes first and the screen size is set before anything is laid out, since
    // widget rectangles and drag limits depend on it. The scene gets its own EventSystem here so
    // that the panel has no reason to create one; the test about a missing EventSystem destroys it
    // first.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        t = std::make_unique<test::TestEngine>();
        // Names given to the pointer resolve to the centre of the matching on-screen target, so
        // the taps land wherever the layout currently puts a widget and no coordinates are written
        // into the tests.
        t->Pointer().SetFinder([](const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name); });
        // The lambda holds this fixture's address, so TearDown has to remove the sink before the
        // fixture is gone.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Warning) warnings.push_back(line);
        });
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        game = engine::GameObject::Create("Game")->AddComponent<PressCounter>();
    }
    // Undoes SetUp in reverse: the cheat manager lets go of its panel while the engine still
    // exists, then the log sink goes, then the engine, and the storage fixture last.
    void TearDown() override {
        CheatsManager::Deinitialize();
        engine::Log::RemoveSink(sink);
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    // Two frames let the new panel start and lay out its rectangles before a test looks anything
    // up by name. The returned reference lasts until Deinitialize or the next Open, because both
    // destroy the panel; use a Ref to look at it after that.
    CheatMenuCanvas& Open(std::shared_ptr<CheatContent> page) {
        CheatsManager::Initialize(std::move(page));
        t->Frames(2);
        return *CheatsManager::Panel();
    }
    // Queues the tap, plays it to its end, then runs one more frame so that whatever the tap
    // showed or hid has settled before the test checks it.
    void TapNamed(const std::string& name) {
        t->Pointer().TapNamed(name);
        t->PlayInput();
        t->Frames(1);
    }
    bool OnScreen(const std::string& name) { return engine::ui::ScreenTargets::CentreOf(name).has_value(); }
    // Counts warning lines that contain the text, not occurrences within a line: each comparison
    // adds 0 or 1. Expecting exactly 1 thus also catches a warning repeated on every frame.
    int Count(const std::string& text) {
        int n = 0;
        for (const std::string& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<test::TestEngine> t;
    std::vector<std::string> warnings;
    int sink = 0;
    // Not owned: the component belongs to the "Game" object and dies with the engine in TearDown.
    PressCounter* game = nullptr;
};

// The strange description is added before the button, so the button's presence also proves that a
// skipped description does not stop the ones after it. 6 base items + 2 added - 1 skipped gives
// the 7 widgets expected.
TEST_F(CheatPanelTest, BaseItemsComeFirstAndAnUnknownDescriptionIsSkippedWithOneWarning) {
    auto page = std::make_shared<TestPage>();
    page->AddWidget(std::make_shared<StrangeData>());
    page->AddWidget(std::make_shared<CheatMenuButton::Data>(nullptr, "No callback"));
    CheatMenuCanvas& panel = Open(page);

    ASSERT_EQ(panel.widgets.size(), 7u) << "six base items and the button; the strange one skipped";
    const std::vector<std::string> expected = {"Default", "Unlock all", "Clear progress", "Alpha cheat button",
                                               "Alpha cheat menu", "Project", "No callback"};
    EXPECT_EQ(Count("[Module.CheatMenu] No implementation for data=StrangeData"), 1);

    EXPECT_FALSE(panel.cheatPanelRootActive) << "starts closed";
    EXPECT_TRUE(OnScreen(OpenCheatMenuButton::Text));
    EXPECT_FALSE(OnScreen("Unlock all"));
    TapNamed(OpenCheatMenuButton::Text);
    ASSERT_TRUE(panel.cheatPanelRootActive);
    EXPECT_FALSE(OnScreen(OpenCheatMenuButton::Text)) << "the open button hides";
    for (const std::string& text : expected) EXPECT_TRUE(OnScreen(text)) << text;
    // This button was described with a null callback, so the tap exercises the click path that has
    // nothing to call. The tap after it shows the panel still responds.
    TapNamed("No callback");  // does nothing, and nothing breaks
    TapNamed("Unlock all");
    EXPECT_EQ(page->unlocks, 1);
}

TEST_F(CheatPanelTest, ClosingAndReopeningKeepsTheWidgetsMadeOnce) {
    CheatMenuCanvas& panel = Open(std::make_shared<TestPage>());
    // The address of the first widget is its identity: if closing or reopening rebuilt the list,
    // the size could still be 6 but this pointer would most likely differ.
    const Widget* first = panel.widgets.front().get();
    for (int i = 0; i < 2; ++i) {
        TapNamed(OpenCheatMenuButton::Text);
        EXPECT_TRUE(panel.cheatPanelRootActive);
        TapNamed(CheatMenuCanvas::CloseText);
        EXPECT_FALSE(panel.cheatPanelRootActive);
    }
    EXPECT_EQ(panel.widgets.size(), 6u);
    EXPECT_EQ(panel.widgets.front().get(), first);
}

// Three taps on the open button, a heading and the close button must leave the count at 0. The
// last tap, on bare scene, must raise it to 1, which proves the counter works and that the panel
// does not keep swallowing input once closed.
TEST_F(CheatPanelTest, PressesThePanelTakesNeverReachTheGame) {
    Open(std::make_shared<TestPage>());
    TapNamed(OpenCheatMenuButton::Text);
    TapNamed("Project");  // a heading: nothing happens, but it is the panel's
    TapNamed(CheatMenuCanvas::CloseText);
    EXPECT_EQ(game->presses, 0);
    t->Pointer().Tap({500, 20});  // below the open button, on the game
    t->PlayInput();
    EXPECT_EQ(game->presses, 1);
}

TEST_F(CheatPanelTest, AlphaSlidersSetTheButtonAndPanelAlpha) {
    CheatMenuCanvas& panel = Open(std::make_shared<TestPage>());
    TapNamed(OpenCheatMenuButton::Text);
    // A tap on a slider's middle sets it half way.
    TapNamed("Alpha cheat button");
    // The tolerance covers the difference between the centre of the named target and the exact
    // middle of the slider's track.
    EXPECT_NEAR(panel.openButtonAlpha, 0.5f, 0.05f);
    TapNamed("Alpha cheat menu");
    EXPECT_NEAR(panel.cheatPanelAlpha, 0.5f, 0.05f);
    // The page's events reach the panel until it goes.
    CheatsManager::Content()->OnShouldSetCheatPanelAlpha.Invoke(0.25f);
    EXPECT_FLOAT_EQ(panel.cheatPanelAlpha, 0.25f);
    // The page is fetched before Deinitialize so that its event can still be raised once the panel
    // is destroyed.
    auto page = CheatsManager::Content();
    CheatsManager::Deinitialize();
    t->Frames(1);
    // There is nothing to assert: the step passes if the call returns, whereas a subscription left
    // behind would run against a destroyed panel.
    page->OnShouldSetCheatPanelAlpha.Invoke(1.0f);  // no panel listens any more
}

TEST_F(CheatPanelTest, TheOpenButtonDragsWithoutOpeningAndStaysOnScreen) {
    CheatMenuCanvas& panel = Open(std::make_shared<TestPage>());
    const vec2 start = *engine::ui::ScreenTargets::CentreOf(OpenCheatMenuButton::Text);
    // The drag both begins and ends with the pointer on the button, which is the case where
    // release could be mistaken for a click.
    t->Pointer().DragOver(start, start + vec2(100, -200), 0.2);
    t->PlayInput();
    t->Frames(1);
    EXPECT_FALSE(panel.cheatPanelRootActive) << "a drag is not a click";
    EXPECT_TRUE(panel.openButton.clickable);
    const vec2 moved = *engine::ui::ScreenTargets::CentreOf(OpenCheatMenuButton::Text);
    // Twelve pixels of slack on each axis allow for movement used up before the drag is
    // recognised.
    EXPECT_NEAR(moved.x - start.x, 100.0f, 12.0f);
    EXPECT_NEAR(moved.y - start.y, -200.0f, 12.0f);

    t->Pointer().DragOver(moved, vec2(-500, -900), 0.2);  // far off the bottom-left corner
    t->PlayInput();
    t->Frames(1);
    const engine::Rect r = *panel.RectOf(OpenCheatMenuButton::Text);
    // The button's whole rectangle has to stay inside the left and bottom edges, not just its
    // centre; half a pixel is left for rounding.
    EXPECT_GE(r.x, -0.5f);
    EXPECT_GE(r.y, -0.5f);
    TapNamed(OpenCheatMenuButton::Text);
    EXPECT_TRUE(panel.cheatPanelRootActive) << "clickable again after the drag";
    EXPECT_EQ(game->presses, 0);
}

// Calls the drag handlers directly, with no engine or panel. OnDrag divides the pointer's movement
// by the canvas scale, so zero or NaN would put the button at an unusable position and a negative
// scale would move it backwards; such a step must leave the position exactly as it was. The button
// stays unclickable because OnBeginDrag had already run.
TEST(OpenCheatMenuButtonTest, ADragStepWithoutAUsableScaleIsIgnored) {
    for (float scale : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        OpenCheatMenuButton button;
        const vec2 before = button.anchoredPosition;
        button.OnBeginDrag();
        button.OnDrag(vec2(50, 50), scale, vec2(540, 960));
        EXPECT_EQ(button.anchoredPosition, before) << scale;
        EXPECT_FALSE(button.clickable);
    }
    OpenCheatMenuButton button;
    button.anchoredPosition = vec2(100, 100);
    // (50, -20) / 0.5 is (100, -40), which added to (100, 100) gives (200, 60).
    button.OnDrag(vec2(50, -20), 0.5f, vec2(540, 960));
    EXPECT_EQ(button.anchoredPosition, vec2(200, 60)) << "pointer pixels over the canvas scale";
    // The limit is in canvas units too: 540x960 pixels at scale 0.5 is 1080x1920, and the button's
    // size is taken off so that its far corner, not its origin, meets the edge.
    button.OnDrag(vec2(5000, 5000), 0.5f, vec2(540, 960));
    EXPECT_EQ(button.anchoredPosition, vec2(1080, 1920) - button.size) << "kept on screen";
}

TEST_F(CheatPanelTest, ASecondOpeningReplacesThePanel) {
    Open(std::make_shared<TestPage>());
    // A Ref turns false when its object is destroyed, so the first panel can be tested after the
    // second Open; the reference Open returned could not.
    engine::Ref<CheatMenuCanvas> first = CheatsManager::Panel();
    Open(std::make_shared<TestPage>());
    EXPECT_FALSE(first) << "the first panel is gone";
    int panels = 0;
    for (auto* p : engine::FindObjectsOfType<CheatMenuCanvas>(true)) panels += p != nullptr;
    EXPECT_EQ(panels, 1);
    TapNamed(OpenCheatMenuButton::Text);
    EXPECT_TRUE(CheatsManager::Panel()->cheatPanelRootActive);
}

TEST_F(CheatPanelTest, AnEventSystemIsMadeWhenTheSceneHasNoneAndGoesWithThePanel) {
    // Must happen before Open, because the panel looks for an EventSystem while it is being set
    // up.
    engine::DestroyImmediate(engine::GameObject::Find("EventSystem"));
    CheatMenuCanvas& panel = Open(std::make_shared<TestPage>());
    EXPECT_EQ(Count("[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created"), 1);
    // Copied out of the panel now, since the panel itself is gone after Deinitialize. The frame
    // run afterwards gives the destruction time to take effect.
    engine::Ref<engine::GameObject> made = panel.createdEventSystem;
    ASSERT_TRUE(made);
    EXPECT_NE(made->GetComponent<engine::ui::EventSystem>(), nullptr);
    CheatsManager::Deinitialize();
    t->Frames(1);
    EXPECT_FALSE(made);
}

// Leaves two kinds of data behind, a loose key and the saved player record, so an empty key list
// shows that the button wipes everything and not just the record.
TEST_F(CheatPanelTest, ClearProgressDeletesEveryKeyAndQuits) {
    engine::Prefs::SetInt("some_key", 3);
    PlayerStorage::SaveDataOnPoints();
    Open(std::make_shared<TestPage>());
    TapNamed(OpenCheatMenuButton::Text);
    EXPECT_FALSE(t->engine().quitRequested());
    TapNamed("Clear progress");
    EXPECT_TRUE(engine::Prefs::Keys().empty());
    EXPECT_TRUE(t->engine().quitRequested());
}

TEST_F(CheatPanelTest, AnInputFieldAppliesWhatWasTyped) {
    auto page = std::make_shared<TestPage>();
    std::vector<std::string> applied;
    page->AddWidget(std::make_shared<CheatMenuInputField::Data>(
        [&](const std::string& text) { applied.push_back(text); }, "Name"));
    Open(page);
    TapNamed(OpenCheatMenuButton::Text);
    // This tap gives the field the focus; the typed characters go to whichever field has it.
    // Typing alone does not call back: the text is delivered by the separate "Name Apply" target,
    // once and with its space intact.
    TapNamed("Name");
    t->Pointer().Type("4 2");
    t->PlayInput();
    t->Frames(1);
    TapNamed("Name Apply");
    EXPECT_EQ(applied, (std::vector<std::string>{"4 2"}));
}

}  // namespace
