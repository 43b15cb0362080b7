// The hub's widgets in the built main scene: the stage progress bar, the order's reference
// picture, the pointer-over-UI guard, and the attention pulse.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/ReferenceScaller.h"
#include "game/ui/UIBouncer.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UITest.h"
#include "game/workshop/DragController.h"
#include "tests/game/ui/HubFixture.h"

using namespace tw;

namespace {

class UIWidgetsTest : public test::HubFixture {
protected:
    UIProgressBar& Bar() { return *ui->uiProgressBar; }
    size_t Children() { return Bar().transform().childCount(); }
    // "S" for a spot, "-" for a dash, in the container's order.
    std::string Pattern() {
        std::string out;
        for (engine::Transform* child : Bar().transform().children())
            out += child->gameObject().name().find("Dash") != std::string::npos ? '-' : 'S';
        return out;
    }
};

struct BarCase {
    int spots;
    const char* pattern;
};

class ProgressBarTest : public UIWidgetsTest, public ::testing::WithParamInterface<BarCase> {};

// A bar of n spots has n - 1 dashes, so 5 spots give 9 children. A count of 0 still yields one
// spot.
TEST_P(ProgressBarTest, SpotsAlternateWithDashesAndStartIdle) {
    ui->ShowProgressBar();
    // Leaves 4 spots and 3 dashes behind. If they were still in the container after the next
    // reset, they would show up in the pattern.
    ui->ResetProgressbar(4);  // whatever was there before
    ui->ResetProgressbar(GetParam().spots);
    EXPECT_EQ(Pattern(), GetParam().pattern) << "the old bar left the container at once";
    for (int i = 0; i < Bar().SpotsCount(); ++i) EXPECT_EQ(Bar().SpotState(i), UIProgressBar::Idle) << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, ProgressBarTest,
                         ::testing::Values(BarCase{0, "S"}, BarCase{1, "S"}, BarCase{5, "S-S-S-S-S"}),
                         [](const auto& p) { return "Spots" + std::to_string(p.param.spots); });

// SelectSpot lights the spot at currentSpotID; CompleteSpot marks it done and moves the index on
// by one. Three rounds bring it to 3, past the last spot, where a further CompleteSpot must change
// nothing.
TEST_F(UIWidgetsTest, EachStationActivatesThenCompletesItsSpot) {
    ui->ShowProgressBar();
    ui->ResetProgressbar(3);
    ui->SelectSpot();
    EXPECT_EQ(Bar().SpotState(0), UIProgressBar::Active);
    EXPECT_EQ(Bar().SpotState(1), UIProgressBar::Idle);
    ui->CompleteSpot();
    ui->SelectSpot();
    EXPECT_EQ(Bar().SpotState(0), UIProgressBar::Done);
    EXPECT_EQ(Bar().SpotState(1), UIProgressBar::Active);
    ui->CompleteSpot();
    ui->SelectSpot();
    ui->CompleteSpot();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Bar().SpotState(i), UIProgressBar::Done) << i;
    ui->CompleteSpot();  // one more than the bar has: ignored
    EXPECT_EQ(Bar().currentSpotID, 3);
    t->Frames(2);
    // Three spots and two dashes. The frames before this give the old objects time to be
    // destroyed.
    EXPECT_EQ(Children(), 5u) << "the spent bars' objects are gone, the live one stays";
}

class ReferenceScallerTest : public UIWidgetsTest {
protected:
    void SetUp() override {
        UIWidgetsTest::SetUp();
        // This flag is static and a tap on the picture changes it, so it is set before the picture
        // is shown and set again in TearDown for the tests that follow.
        ReferenceScaller::isNeededScaleEveryStage = true;
        ui->ShowToyReference();
        scaller = ui->toyReference->GetComponent<ReferenceScaller>();
        ASSERT_NE(scaller, nullptr);
        t->Seconds(PulseSeconds(true));  // the pulse of showing the picture
    }
    void TearDown() override {
        ReferenceScaller::isNeededScaleEveryStage = true;
        UIWidgetsTest::TearDown();
    }
    static double PulseSeconds(bool delayed) {
        // A pulse is one step up, a hold and one step down, after the start delay if there is one.
        // The last 0.1 s is a margin so that checks read the scale at rest.
        return (delayed ? ReferenceScaller::StartDelaySeconds : 0.0) + 2 * ReferenceScaller::PulseStepSeconds +
               ReferenceScaller::PulseHoldSeconds + 0.1;
    }
    float Scale() const { return scaller->transform().localScale().x; }
    ReferenceScaller* scaller = nullptr;
};

// The same tap toggles the picture both ways, so each one is given 3 s to finish before the flag
// and the scale are read.
TEST_F(ReferenceScallerTest, TapsEnlargeAndShrinkThePicture) {
    ASSERT_TRUE(scaller->currentButton->interactable()) << "the picture takes taps after its pulse";
    Tap(ui->toyReference);
    t->Seconds(3.0);
    EXPECT_TRUE(scaller->isScaled);
    EXPECT_NEAR(Scale(), scaller->endScale, 1e-3f);
    Tap(ui->toyReference);
    t->Seconds(3.0);
    EXPECT_FALSE(scaller->isScaled);
    EXPECT_NEAR(Scale(), scaller->startScale, 1e-3f);
}

TEST_F(ReferenceScallerTest, APulseOverTheEnlargedPictureLeavesItReadyToEnlargeAgain) {
    Tap(ui->toyReference);
    t->Seconds(3.0);
    ASSERT_TRUE(scaller->isScaled);
    // The tap stopped the stations' pulses; showing the picture again still pulses it.
    scaller->PulseReference(false);
    EXPECT_TRUE(scaller->isScaled) << "a station's pulse after a tap does nothing";
    ui->HideToyReference();
    ui->ShowToyReference();
    t->Seconds(PulseSeconds(true));
    // The pulse ends at the start scale, so the flag must be cleared with it. If it stayed set,
    // the next tap would try to shrink a picture that is already small.
    EXPECT_FALSE(scaller->isScaled);
    EXPECT_NEAR(Scale(), scaller->startScale, 1e-3f);
    Tap(ui->toyReference);
    t->Seconds(3.0);
    EXPECT_TRUE(scaller->isScaled);
    EXPECT_NEAR(Scale(), scaller->endScale, 1e-3f) << "the next tap shows the picture enlarged";
}

TEST_F(UIWidgetsTest, PointerOverAButtonCountsAsUIButDecorationDoesNot) {
    UITest* guard = UITest::Instance();
    ASSERT_NE(guard, nullptr);
    ui->ShowShopPanel();
    // If this image counted as UI, the guard would answer true everywhere and the check between
    // the buttons would fail.
    ui->WhiteTransite(true);  // a full-screen image over everything, for looks only
    t->Seconds(0.5);
    // The button's screen rectangle is read below, so the layout is brought up to date first.
    engine::ui::UiService::Get().UpdateLayouts();
    auto over = [&](engine::vec2 p) {
        t->Pointer().MoveTo(p);
        t->PlayInput();
        return guard->IsPointerOverUIElement();
    };
    const auto* room = ui->goToUpgradeShopButton->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_TRUE(over(room->ScreenRect().center()));
    // The pointer has not moved since the last check, so the drag input is judged at the same spot
    // as the guard.
    EXPECT_TRUE(DragController::IsPointerOverUI()) << "the drag input leaves the press to the button";
    EXPECT_FALSE(over({270, 430})) << "the room between the buttons";
    EXPECT_FALSE(DragController::IsPointerOverUI());
}

TEST_F(UIWidgetsTest, BouncerPulsesItsCountThenRestsAtItsStartScale) {
    engine::GameObject* go = t->Create("Bouncy");
    // Kept inactive while the component is added and its timings are set, so that the bounce
    // begins with these values once the object is activated.
    go->SetActive(false);
    auto* bouncer = go->AddComponent<UIBouncer>();
    bouncer->timeBeforeScaling = 0.2f;
    bouncer->scaleTime = 0.3f;
    bouncer->scaleDelay = 0.1f;
    bouncer->scalingCount = 3;
    go->SetActive(true);
    // Halfway between rest and the peak. A pulse is counted when the scale rises through this
    // line, so the many frames spent above it count once.
    const float high = 1.0f + 0.5f * (bouncer->scaleTo - 1.0f);
    int pulses = 0;
    bool above = false;
    // The wait and the pulses take 0.2 + 3 * 0.4 = 1.4 s. The remaining second is there to catch a
    // fourth pulse and to let the scale settle at 1.
    for (int i = 0; i < 120; ++i) {  // 2.4 s: the wait and three pulses of 0.4 s, then rest
        t->Frames(1);
        const bool now = go->transform().localScale().x > high;
        if (now && !above) ++pulses;
        above = now;
    }
    EXPECT_EQ(pulses, 3);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
