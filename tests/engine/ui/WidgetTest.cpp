/*
 * Checks sliders and toggles through direct setter calls and through scripted pointer input. The
 * fixtures build widgets on the shared canvas and record change callbacks in a vector, so tests
 * compare which events were raised and in what order, as well as the final state. Pointer tests
 * add an event system, queue a script and then run frames, which play the script. One reference
 * unit is one screen pixel here, so the expected slider values follow directly from the pointer's
 * x.
 */
#include "UiTestUtil.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A horizontal slider 600 wide: background, a fill area with the fill, a handle area with a
// handle, built like a scene builder would.
class SliderTest : public tw::test::UiFixture {
protected:
    void SetUp() override {
        RectTransform* root = MakeRect("Slider", nullptr, {0, 0}, {600, 60});
        slider = root->gameObject().AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("FillArea", &root->transform(), {0, 0}, {0, 0});
        // Stretching makes the area span the root, so anchors inside it are fractions of the full
        // 600 units.
        fillArea->SetStretch();
        fill = MakeImage("Fill", &fillArea->transform(), {0, 0}, {0, 0})->GetComponent<RectTransform>();
        fill->SetStretch();
        RectTransform* handleArea = MakeRect("HandleArea", &root->transform(), {0, 0}, {0, 0});
        handleArea->SetStretch();
        handle =
            MakeImage("Handle", &handleArea->transform(), {0, 0}, {40, 80})->GetComponent<RectTransform>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->targetGraphic = handle->GetComponent<Image>();
        // Subscribed last, so changes holds nothing from the wiring above.
        slider->onValueChanged.Subscribe(bag, [this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform *fill = nullptr, *handle = nullptr;
    std::vector<float> changes;
    // Declared after changes, so it is destroyed before the vector the callback writes to.
    SubscriptionBag bag;
};

TEST_F(SliderTest, ChangeEventOnlyWhenTheClampedValueChanges) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2.0f);
    slider->SetValue(1.5f);  // still 1 after clamping
    slider->SetValue(-3.0f);
    // The value is already 0 after the clamped -3, so falling back to min raises no fourth event.
    slider->SetValue(NAN);  // min
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderTest, WholeNumbersAndRangeChangesReclamp) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // Rounds to 3 again, so no second event is recorded.
    slider->SetValue(3.2f);
    EXPECT_EQ(changes, (std::vector<float>{3.0f}));
    // Lowering the maximum below the current 3 pulls the value down to 2 and notifies, unlike
    // SetValueWithoutNotify below.
    slider->SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(changes.back(), 2.0f);
    changes.clear();
    slider->SetValueWithoutNotify(0.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    Canvas::ForceUpdateCanvases();
    // The slider's left edge is at 540 - 300 = 240, and a quarter of 600 adds 150, giving 390.
    EXPECT_NEAR(handle->ScreenRect().center().x, 540 - 300 + 150, 1e-3f);
    // Reversing the direction keeps the value but mirrors the anchors: the fill now runs from 1 -
    // 0.25 = 0.75 to 1.
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    AddEventSystem();
    // Value is (x + 300) / 600: -150 gives 0.25 and 150 gives 0.75, while 900 lies past the end
    // and clamps to 1. The y of 10 has no effect on a horizontal slider.
    input()
        .Script()
        .Press(ScreenAt({-150, 0}))
        .MoveTo(ScreenAt({150, 10}))
        .MoveTo(ScreenAt({900, 0}))
        .Release();
    eng.Frames(5);
    // The press and both moves raise one event apiece; the release adds none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.25f, 1e-4f);
    EXPECT_NEAR(changes[1], 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(changes[2], 1.0f);
}

TEST_F(SliderTest, PressingTheHandleDoesNotJumpIt) {
    AddEventSystem();
    slider->SetValue(0.5f);
    // Drops the event raised by placing the handle at 0.5.
    changes.clear();
    Canvas::ForceUpdateCanvases();
    // The handle covers -20 to 20, so 15 is on it but off its centre. Keeping that offset puts the
    // centre at 60 after the drag, or 360 / 600 = 0.6; following the finger directly would give
    // 0.625.
    input().Script().Press(ScreenAt({15, 0})).MoveTo(ScreenAt({75, 0})).Release();
    eng.Frames(4);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0.6f, 1e-4f);  // moved by the 60 the finger moved
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    AddEventSystem();
    slider->SetInteractable(false);
    // The same kind of stroke moves an interactable slider to 0.25 and then 0.75.
    input().Script().Press(ScreenAt({-150, 0})).MoveTo(ScreenAt({150, 0})).Release();
    eng.Frames(4);
    EXPECT_TRUE(changes.empty());
}

class ToggleTest : public tw::test::UiFixture {
protected:
    Toggle* MakeToggle(const std::string& name, vec2 pos) {
        Image* bg = MakeImage(name, nullptr, pos, {100, 100});
        auto* t = bg->gameObject().AddComponent<Toggle>();
        t->graphic = MakeImage(name + "Check", &bg->transform(), {0, 0}, {60, 60});
        // The name is captured by value because the callback runs after MakeToggle has returned.
        t->onValueChanged.Subscribe(bag,
                                    [this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
        return t;
    }
    std::vector<std::string> log;
    SubscriptionBag bag;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
    AddEventSystem();
    Toggle* sound = MakeToggle("Sound", {0, 0});
    eng.Frames(1);
    EXPECT_FLOAT_EQ(sound->graphic->targetTint().a, 0.0f);
    input().Script().Tap(ScreenAt({0, 0}));
    eng.Frames(3);
    EXPECT_TRUE(sound->isOn());
    EXPECT_FLOAT_EQ(sound->graphic->targetTint().a, 1.0f);
    input().Script().Tap(ScreenAt({0, 0}));
    eng.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"Sound:on", "Sound:off"}));
    // The silent set leaves nothing for SetIsOn(true) to change, so the log keeps its two entries.
    sound->SetIsOnWithoutNotify(true);
    sound->SetIsOn(true);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0});
    Toggle* b = MakeToggle("B", {0, 0});
    Toggle* c = MakeToggle("C", {200, 0});
    // Turned on before joining, so the group takes in a toggle that is already on, and joining
    // logs nothing.
    a->SetIsOn(true);
    for (Toggle* t : {a, b, c}) t->SetGroup(group);
    b->SetIsOn(true);
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"A:on", "A:off", "B:on"}));
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
