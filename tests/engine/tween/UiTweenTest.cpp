/*
 * Checks the tweens that drive UI properties: fades, colour, fill amount, anchored position and
 * size. The fixture builds one panel on a test engine that advances 0.02 s a frame, so the tests
 * count time in frames and 25 of them make half a second. A parameterised test runs one table row
 * per property and compares the value half way and at the end. The other tests cover overshoot,
 * which component a tween belongs to, what ends it, and sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/harness/TestEngine.h"

using namespace engine;
using namespace engine::tween;

namespace {

// One panel: a rect transform with an image, a label and a canvas group on it.
class UiTweenTest : public ::testing::Test {
public:  // the case table below reaches the parts
    // Members are initialised in declaration order, so t has to stay first, then panel, then the
    // pointers read from panel. Any other order would call MakePanel on an engine that is not
    // constructed yet.
    tw::test::TestEngine t{0.02};
    GameObject* panel = MakePanel("Panel");
    ui::RectTransform* rect = panel->GetComponent<ui::RectTransform>();
    ui::Image* image = panel->GetComponent<ui::Image>();
    ui::CanvasGroup* group = panel->GetComponent<ui::CanvasGroup>();
    ui::Text* label = MakeLabel();

    // The text goes on a child object with a RectTransform of its own, so the label and the image
    // are components of different objects.
    ui::Text* MakeLabel() {
        GameObject* go = t.Create("Label", &panel->transform());
        go->AddComponent<ui::RectTransform>();
        return go->AddComponent<ui::Text>();
    }

    GameObject* MakePanel(const std::string& name) {
        GameObject* go = t.Create(name);
        go->AddComponent<ui::RectTransform>();
        go->AddComponent<ui::Image>();
        go->AddComponent<ui::CanvasGroup>();
        return go;
    }
};

// Each UI property, read back as four numbers so one table covers them all.
struct UiTweenCase {
    std::string name;
    std::function<void(UiTweenTest&)> prepare;  // the start value
    std::function<Tween(UiTweenTest&)> make;    // a 1 s tween
    std::function<vec4(UiTweenTest&)> read;
    // half is compared within 1e-4 but end exactly, so end must be the very value handed to the
    // tween.
    vec4 half, end;
};

class UiTweenValues : public UiTweenTest, public ::testing::WithParamInterface<UiTweenCase> {};

TEST_P(UiTweenValues, StartFromTheValueAtFirstRunAndLandExactly) {
    const UiTweenCase& c = GetParam();
    // Linear easing makes the half-way value the plain average of start and end. The anchored
    // position goes from (-100, 40) to (100, 0), so the row expects (0, 20) after 25 frames.
    Tween tw = c.make(*this).SetEase(Ease::Linear);
    c.prepare(*this);  // after the tween is made: the start is read when it first runs
    t.Frames(25);
    const vec4 mid = c.read(*this);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(mid[i], c.half[i], 1e-4f) << "component " << i;
    t.Frames(25);
    // 50 frames of 0.02 s add up to the full second. The exact comparison leaves no room for
    // rounding left over from interpolation or summed frame times.
    EXPECT_EQ(c.read(*this), c.end);
    EXPECT_FALSE(tw.IsActive());
}

vec4 ColorOf(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Single numbers are spread over four equal components and 2D values are padded with zeros, so the
// loop over four components fits every row. ImageFade also shows that a fade leaves the other
// channels alone: alpha goes 0, 0.4, 0.8 while the colour stays (1, 0.5, 0). The row name becomes
// part of the test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UiTweenValues,
    ::testing::Values(
        UiTweenCase{"ImageFade", [](UiTweenTest& f) { f.image->SetColor({1, 0.5f, 0, 0}); },
                    [](UiTweenTest& f) { return Fade(*f.image, 0.8f, 1.0f); },
                    [](UiTweenTest& f) { return ColorOf(f.image->color()); }, {1, 0.5f, 0, 0.4f},
                    {1, 0.5f, 0, 0.8f}},
        UiTweenCase{"TextFade", [](UiTweenTest& f) { f.label->SetAlpha(1.0f); },
                    [](UiTweenTest& f) { return Fade(*f.label, 0.0f, 1.0f); },
                    [](UiTweenTest& f) { return vec4(f.label->alpha()); }, vec4(0.5f), vec4(0.0f)},
        UiTweenCase{"GroupFade", [](UiTweenTest& f) { f.group->SetAlpha(0.0f); },
                    [](UiTweenTest& f) { return Fade(*f.group, 1.0f, 1.0f); },
                    [](UiTweenTest& f) { return vec4(f.group->alpha()); }, vec4(0.5f), vec4(1.0f)},
        UiTweenCase{"Colour", [](UiTweenTest& f) { f.image->SetColor({0, 0, 0, 1}); },
                    [](UiTweenTest& f) { return ColorTo(*f.image, {1, 0.5f, 0.25f, 0.5f}, 1.0f); },
                    [](UiTweenTest& f) { return ColorOf(f.image->color()); }, {0.5f, 0.25f, 0.125f, 0.75f},
                    {1, 0.5f, 0.25f, 0.5f}},
        UiTweenCase{"FillAmount", [](UiTweenTest& f) { f.image->SetFillAmount(1.0f); },
                    [](UiTweenTest& f) { return FillAmount(*f.image, 0.2f, 1.0f); },
                    [](UiTweenTest& f) { return vec4(f.image->fillAmount()); }, vec4(0.6f), vec4(0.2f)},
        UiTweenCase{"AnchoredPosition", [](UiTweenTest& f) { f.rect->SetAnchoredPosition({-100, 40}); },
                    [](UiTweenTest& f) { return AnchorPos(*f.rect, {100, 0}, 1.0f); },
                    [](UiTweenTest& f) { return vec4(f.rect->anchoredPosition(), 0, 0); }, {0, 20, 0, 0},
                    {100, 0, 0, 0}},
        UiTweenCase{"SizeDelta", [](UiTweenTest& f) { f.rect->SetSizeDelta({200, 100}); },
                    [](UiTweenTest& f) { return SizeDelta(*f.rect, {400, 50}, 1.0f); },
                    [](UiTweenTest& f) { return vec4(f.rect->sizeDelta(), 0, 0); }, {300, 75, 0, 0},
                    {400, 50, 0, 0}}),
    [](const ::testing::TestParamInfo<UiTweenCase>& testCase) { return testCase.param.name; });

TEST_F(UiTweenTest, FillOvershootIsClampedByTheImage) {
    image->SetFillAmount(0.0f);
    // OutBack runs past its target before settling, so on the way this tween asks for a fill above
    // 1.
    FillAmount(*image, 1.0f, 0.5f).SetEase(Ease::OutBack);
    // Reading after every frame is what catches the overshoot, since the end value alone would be
    // 1 with or without a clamp. The 25 frames cover the whole 0.5 s.
    float most = 0.0f;
    for (int i = 0; i < 25; ++i) {
        t.Frames(1);
        most = std::max(most, image->fillAmount());
    }
    EXPECT_EQ(most, 1.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UiTweenTest, TheElementIsTheKillTarget) {
    Tween fade = Fade(*image, 0.0f, 1.0f);
    Tween fill = FillAmount(*image, 0.0f, 1.0f);
    Tween groupFade = Fade(*group, 0.0f, 1.0f);
    Tween move = AnchorPos(*rect, {50, 50}, 1.0f);
    EXPECT_TRUE(IsTweening(*image));
    // The fade and the fill both have the image as target, hence 2. The group's fade sits on the
    // same game object but belongs to the CanvasGroup, so it carries on.
    EXPECT_EQ(Kill(*image), 2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_TRUE(groupFade.IsActive());
    // Completing puts the rect at its end value at once, with no frame run in between.
    EXPECT_EQ(Complete(*rect), 1);
    EXPECT_EQ(rect->anchoredPosition(), vec2(50, 50));
    EXPECT_EQ(Kill(*group), 1);
    EXPECT_EQ(PlayingTweens(), 0);
}

TEST_F(UiTweenTest, DiesWithItsElementAndNeverWritesAfterwards) {
    GameObject* other = MakePanel("Other");
    auto* otherImage = other->GetComponent<ui::Image>();
    int kills = 0, updates = 0;
    Fade(*image, 0.0f, 1.0f).OnKill([&] { ++kills; }).OnUpdate([&] { ++updates; });
    Tween survivor = Fade(*otherImage, 0.0f, 1.0f);
    t.Frames(10);
    const int before = updates;
    Destroy(panel);  // goes at the end of this frame
    t.Frames(10);
    EXPECT_LE(updates, before + 1);  // at most the frame of the Destroy call
    // Destruction reports through OnKill as well, and once only.
    EXPECT_EQ(kills, 1);
    // This fade is 20 frames, or 0.4 s, into its one second, so it has no reason of its own to
    // have ended.
    EXPECT_TRUE(survivor.IsActive());

    // Removing only the component ends its tweens too.
    Tween fill = FillAmount(*otherImage, 0.0f, 1.0f);
    // Only 0.44 s of the older tween will have passed at the checks below, so neither tween can
    // have ended by finishing.
    Destroy(otherImage);
    t.Frames(2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(survivor.IsActive());
}

TEST_F(UiTweenTest, SequenceFadesInAndOutWhileTheSizeGrows) {
    group->SetAlpha(0.0f);
    rect->SetSizeDelta({100, 100});
    bool done = false;
    // The timeline is: fade in from 0 to 0.2 s, growth from 0 to 0.4 s beside it, fade out from
    // 0.4 to 0.6 s, then the callback.
    Sequence(*panel)
        .Append(Fade(*group, 1.0f, 0.2f).SetEase(Ease::Linear))
        .Join(SizeDelta(*rect, {200, 200}, 0.4f).SetEase(Ease::Linear))
        .Append(Fade(*group, 0.0f, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { done = true; });
    // At 0.2 s the fade in is complete while the size is half way from 100 to 200.
    t.Frames(10);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_NEAR(rect->sizeDelta().x, 150.0f, 1e-3f);
    t.Frames(10);  // the second fade follows the longer of the joined pair
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(rect->sizeDelta(), vec2(200, 200));
    t.Frames(10);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
