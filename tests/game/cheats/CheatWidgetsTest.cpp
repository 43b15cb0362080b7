// Each widget from its description: slider range, clamping and texts, whole numbers, the
// dropdown's options, the colour picker's reset, and a description of the wrong kind.
#include <gtest/gtest.h>

#include <vector>

#include "game/cheats/CheatMenuWidgets.h"
#include "game/cheats/WidgetsContainer.h"

using namespace tw::cheats;

namespace {

// The first four fields describe the slider; the rest are what it should hold right after
// Initialize, with value being current after clamping to min and max.
struct SliderCase {
    const char* name;
    float min, max, current;
    float value;
    const char *minText, *maxText, *valueText;
};

class SliderStartTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderStartTest, StartsClampedWithItsTexts) {
    const SliderCase& c = GetParam();
    CheatMenuSlider slider;
    // Asserted because the checks below mean nothing if the slider refused its description. The
    // callback is null, so starting up must not depend on having one.
    ASSERT_TRUE(slider.Initialize(std::make_shared<CheatMenuSlider::Data>(nullptr, "S", c.min, c.max, c.current)));
    EXPECT_FLOAT_EQ(slider.value, c.value);
    EXPECT_EQ(slider.minText, c.minText);
    EXPECT_EQ(slider.maxText, c.maxText);
    EXPECT_EQ(slider.valueText, c.valueText);
    EXPECT_FALSE(slider.wholeNumbers);
}

// Limits are written with one decimal and the value with two, so 5 in the range 0 to 1 becomes 1
// and reads "1.00", while 0.333 is kept and reads "0.33". NaN compares false with both limits, so
// plain comparisons would let it through; it has to start at the minimum.
INSTANTIATE_TEST_SUITE_P(Cases, SliderStartTest,
                         ::testing::Values(SliderCase{"AboveTheRange", 0, 1, 5, 1, "0.0", "1.0", "1.00"},
                                           SliderCase{"BelowTheRange", 2, 10, -3, 2, "2.0", "10.0", "2.00"},
                                           SliderCase{"Inside", 0, 1, 0.333f, 0.333f, "0.0", "1.0", "0.33"},
                                           SliderCase{"NotANumber", 0, 1, std::nanf(""), 0, "0.0", "1.0", "0.00"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CheatWidgetsTest, SliderChangesUpdateTheTextAndCallBackWholeWhenAsked) {
    std::vector<float> calls;
    CheatMenuSlider slider;
    slider.Initialize(std::make_shared<CheatMenuSlider::Data>([&](float v) { calls.push_back(v); }, "S", 0, 10, 0));
    slider.SetValue(3.456f);
    EXPECT_EQ(slider.valueText, "3.46");
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value, 3.0f);
    slider.SetValue(7.6f);
    slider.SetValue(99.0f);
    EXPECT_EQ(calls, (std::vector<float>{3.456f, 3.0f, 8.0f, 10.0f}));
    EXPECT_EQ(slider.valueText, "10.00");
}

TEST(CheatWidgetsTest, DropdownOptionsAreACopyAndASelectionCallsBackWithItsIndex) {
    std::vector<std::string> names = {"red", "green", "blue"};
    std::vector<int> picked;
    CheatMenuDropdown dropdown;
    dropdown.Initialize(std::make_shared<CheatMenuDropdown::Data>([&](int i) { picked.push_back(i); }, "Colour", names));
    // Emptied after Initialize, so options that merely referred to the caller's list would now be
    // empty as well.
    names.clear();
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"red", "green", "blue"}));
    dropdown.Select(2);
    // With three options the valid indexes are 0 to 2. An index outside them neither calls back
    // nor moves the selection, which stays at 2.
    dropdown.Select(3);  // no such option
    dropdown.Select(-1);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.selected, 2);
}

TEST(CheatWidgetsTest, ColorPickerResetGoesBackToTheDefaultAndCallsBack) {
    std::vector<engine::Color> got;
    CheatMenuColorPicker picker;
    const engine::Color start(0.2f, 0.4f, 0.6f, 1.0f);
    picker.Initialize(std::make_shared<CheatMenuColorPicker::Data>([&](engine::Color c) { got.push_back(c); }, "Tint",
                                                                   start));
    // Setting the colour directly calls nothing; Apply reports it. Reset both restores the
    // starting colour and reports it, so two calls are expected: red first, then the start.
    picker.color = engine::Color::red();
    picker.Apply();
    picker.Reset();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].r, 1.0f);
    EXPECT_EQ(got[1].b, start.b);
    EXPECT_EQ(picker.color.g, start.g);
}

// Tries each of the six widgets with each of the six descriptions, and Initialize may return true
// just where the two indexes match. A new widget kind should be added to this list so that it is
// checked against the others.
TEST(CheatWidgetsTest, EachKindGetsItsOwnWidgetAndRefusesAnotherKindsDescription) {
    const WidgetsContainer container = WidgetsContainer::Default();
    const std::vector<WidgetDataPtr> all = {
        std::make_shared<CheatMenuButton::Data>(nullptr, "b"),
        std::make_shared<CheatMenuInputField::Data>(nullptr, "i"),
        std::make_shared<CheatMenuSeparator::Data>("s"),
        std::make_shared<CheatMenuSlider::Data>(nullptr, "sl", 0, 1, 0),
        std::make_shared<CheatMenuDropdown::Data>(nullptr, "d", std::vector<std::string>{}),
        std::make_shared<CheatMenuColorPicker::Data>(nullptr, "c", engine::Color::white()),
    };
    for (size_t i = 0; i < all.size(); ++i) {
        std::unique_ptr<Widget> widget = container.GetWidget(all[i]);
        ASSERT_NE(widget, nullptr) << all[i]->ToString();
        // The same widget instance meets all the descriptions in turn, so a refusal before its own
        // description must not keep it from accepting that one.
        for (size_t j = 0; j < all.size(); ++j)
            EXPECT_EQ(widget->Initialize(all[j]), i == j) << all[i]->ToString() << " with " << all[j]->ToString();
    }
    EXPECT_EQ(container.GetWidget(nullptr), nullptr);
}

}  // namespace
