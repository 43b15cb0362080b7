// The station bonus bars: each bar's progress from its kind of value, the threshold and
// window rules of GetReward, the markers lighting once on the way up and dimming (re-armed)
// on the way down, the icon punch, and bars and scalers that cannot reach past their data.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/workshop/AccesoiringSpotBonusProgressBar.h"
#include "game/workshop/FillerSpotBonusProgressBar.h"
#include "game/workshop/PaintingSpotBonusProgressBar.h"
#include "game/workshop/SpotBonusBars.h"
#include "game/workshop/SpotBonusScaler.h"
#include "game/workshop/StickeringSpotBonusProgressBar.h"
#include "tests/game/workshop/WorkshopFixture.h"

using namespace tw;
using Kind = SpotBonusProgressBarSettings::BarKind;

namespace {

// The tests vary only the threshold, which is given in the bar's own progress units and may exceed
// 1 for accessories. The value is a filler.
SpotBonus Money(float need, int value = 5) {
    return {need, SpotBonus::BonusType::Money, value};
}

// Makes identical accessories, because the accessory bar's progress follows from their number
// alone, 0.2 for each.
std::vector<AccesoirData> Worn(int count) {
    std::vector<AccesoirData> list;
    for (int i = 0; i < count; ++i) list.emplace_back(AccesoirLocation::TopHead, ToyAccuracyStageData::ItemType::Default,
                                                       ContentKey{});
    return list;
}

// A test writes bonuses into the settings, builds a bar from them, feeds it a value and then asks
// for the reward, which lands in the manager's bonusForSpots. The list has to be written before
// the bar is built, since the markers are bound to its entries.
class SpotBonusBarsTest : public tw::test::WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        settings = SpotBonusProgressBarSettings::asset.Mutable();
        ASSERT_NE(settings, nullptr);
        canvas = engine::ui::Canvas::Create("BarsCanvas", 10);
    }
    SpotBonusProgressBarBase* Bar(Kind kind) { return SpotBonusBars::BuildBar(*canvas, kind); }
    // Returns the settings' own list and not a copy, so assigning to the result changes what the
    // next bar is built from.
    std::vector<SpotBonus>& ListOf(Kind kind) {
        switch (kind) {
            case Kind::Filler: return settings->FillerSpotBonuses;
            case Kind::Painting: return settings->PaintingSpotBonuses;
            case Kind::PaintingCan: return settings->PaintingCanSpotBonuses;
            case Kind::Accesoiring: return settings->AccesoiringSpotBonuses;
            // Leaves the switch for the return at the end, so that every path through the function
            // returns a list.
            case Kind::Stickering: break;
        }
        return settings->StickeringSpotBonuses;
    }
    // Keeps only the thresholds, in the order they were won. They are copied unchanged from the
    // settings, so an exact comparison of the floats holds.
    std::vector<float> Won() const {
        std::vector<float> needs;
        for (const SpotBonus& b : manager->bonusForSpots) needs.push_back(b.neededProgress);
        return needs;
    }

    SpotBonusProgressBarSettings* settings = nullptr;
    engine::GameObject* canvas = nullptr;
};

struct RewardCase {
    const char* name;
    Kind kind;
    std::vector<float> needs;
    // The type of the value chooses its meaning: a float is coverage or inflation, an int counts
    // stickers and a list holds the worn accessories.
    SpotBonusProgressBarBase::Value value;
    float progress;
    std::vector<float> won;
};

TEST_F(SpotBonusBarsTest, EachBarTurnsItsValueIntoProgressAndEarnsByItsRule) {
    const std::vector<RewardCase> cases = {
        {"coverage under the second mark", Kind::Painting, {0.3f, 0.6f}, 0.59f, 0.59f, {0.3f}},
        {"coverage exactly on the second mark", Kind::Painting, {0.3f, 0.6f}, 0.6f, 0.6f, {0.3f, 0.6f}},
        {"can coverage past every mark", Kind::PaintingCan, {0.35f, 0.7f, 0.95f}, 1.0f, 1.0f, {0.35f, 0.7f, 0.95f}},
        {"inflation released just short of the mark", Kind::Filler, {0.75f}, 0.72f, 0.72f, {0.75f}},
        {"inflation released well past the mark", Kind::Filler, {0.75f}, 0.85f, 0.85f, {}},
        {"inflation released well short of the mark", Kind::Filler, {0.75f}, 0.5f, 0.5f, {}},
        {"six accessories run past a full bar", Kind::Accesoiring, {0.4f, 0.8f, 1.2f}, Worn(6), 1.2f,
         {0.4f, 0.8f, 1.2f}},
        {"two accessories", Kind::Accesoiring, {0.4f, 0.8f, 1.2f}, Worn(2), 0.4f, {0.4f}},
        {"four stickers fill the bar and stop there", Kind::Stickering, {0.3f, 0.6f, 0.9f}, 4, 1.0f,
         {0.3f, 0.6f, 0.9f}},
        {"one sticker", Kind::Stickering, {0.3f, 0.6f, 0.9f}, 1, 1.0f / 3.0f, {0.3f}},
        {"nothing reached", Kind::Painting, {0.3f, 0.6f}, 0.1f, 0.1f, {}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpotBonus> list;
        for (float need : c.needs) list.push_back(Money(need));
        ListOf(c.kind) = list;
        // Rewards pile up in the manager, so the previous case's winnings have to go before the
        // next one is counted.
        manager->bonusForSpots.clear();
        SpotBonusProgressBarBase* bar = Bar(c.kind);
        // Sets the progress that GetReward reads, so it has to come first.
        bar->UpdateSliderValue(c.value);
        EXPECT_FLOAT_EQ(bar->currentProgress, c.progress);
        bar->GetReward();
        EXPECT_EQ(Won(), c.won);
    }
}

// The sticker bar takes only a count. A float or an accessory list is logged and dropped, and both
// the progress and the slider stay at the 2/3 set before.
TEST_F(SpotBonusBarsTest, AValueOfAnotherKindIsLoggedAndChangesNothing) {
    SpotBonusProgressBarBase* stickers = Bar(Kind::Stickering);
    stickers->UpdateSliderValue(2);
    engine::LogCapture log;
    stickers->UpdateSliderValue(0.9f);
    stickers->UpdateSliderValue(Worn(5));
    EXPECT_EQ(log.Count("a bar value of the wrong kind"), 2);
    EXPECT_FLOAT_EQ(stickers->currentProgress, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(stickers->slider->value(), 2.0f / 3.0f);

    // The hub's reset gives each bar its own empty value.
    SpotBonusProgressBarBase* accessories = Bar(Kind::Accesoiring);
    accessories->UpdateSliderValue(Worn(3));
    // The two messages from above would otherwise still match the search that follows the resets.
    log.Clear();
    stickers->ResetBar();
    accessories->ResetBar();
    EXPECT_FALSE(log.Contains("wrong kind"));
    EXPECT_EQ(stickers->currentProgress, 0.0f);
    EXPECT_EQ(accessories->currentProgress, 0.0f);
}

// A marker that counts its animations.
class CountingMarker : public UIBaseProgressBarBonus {
public:
    int in = 0, out = 0;
    // Counts first and then runs the real animation, so the marker under test behaves as an
    // ordinary one.
    void AnimateIn() override {
        ++in;
        UIBaseProgressBarBonus::AnimateIn();
    }
    void AnimateOut() override {
        ++out;
        UIBaseProgressBarBonus::AnimateOut();
    }
};

// The mark is 0.5. Two changes below it dim twice, the climb to 0.9 lights once, and falling to
// 0.2 dims a third time and arms the marker for another lighting at 0.6.
TEST_F(SpotBonusBarsTest, AMarkerLightsOnceGoingUpAndDimsAndReArmsGoingDown) {
    auto* slider = t->Create("Slider", &canvas->transform())->AddComponent<engine::ui::Slider>();
    auto* marker = t->Create("Marker", &canvas->transform())->AddComponent<CountingMarker>();
    engine::GameObject* particle = t->Create("Particle", &marker->transform());
    // Starts switched off, so finding it active later can only come from the marker lighting.
    particle->SetActive(false);
    marker->particle = particle;
    // From here on the marker hears every change of the slider, so its fields are filled in
    // beforehand.
    marker->Initialize(Money(0.5f), slider);

    slider->SetValue(0.3f);  // below: dims (every change below, not only a crossing)
    slider->SetValue(0.4f);
    EXPECT_EQ(marker->out, 2);
    // Landing exactly on the mark already counts as reached: the dim count is still 2 after this
    // climb, since the drop to 0.2 brings it to just 3.
    slider->SetValue(0.5f);
    slider->SetValue(0.7f);
    slider->SetValue(0.9f);
    EXPECT_EQ(marker->in, 1) << "lights once on the way up";
    EXPECT_TRUE(particle->activeSelf()) << "its particle restarted";
    slider->SetValue(0.2f);  // an undo
    EXPECT_EQ(marker->out, 3);
    EXPECT_TRUE(marker->isNeededAnimation) << "re-armed";
    slider->SetValue(0.6f);
    EXPECT_EQ(marker->in, 2);

    marker->Deinitialize();
    slider->SetValue(0.1f);
    EXPECT_EQ(marker->out, 3) << "an unbound marker no longer listens";
}

// Runs the same rule through a complete bar, reading each marker's Active flag and the scale of
// its top image.
TEST_F(SpotBonusBarsTest, AnUndoDimsTheLitMarkerOfABuiltBar) {
    settings->StickeringSpotBonuses = {Money(0.3f), Money(0.6f), Money(0.9f)};
    SpotBonusProgressBarBase* bar = Bar(Kind::Stickering);
    ASSERT_EQ(bar->visualRelatedSpotBonus.size(), 3u);
    auto active = [&](size_t i) {
        return bar->visualRelatedSpotBonus[i]->GetComponent<engine::anim::Animator>()->GetBool("Active");
    };
    auto topScale = [&](size_t i) { return bar->visualRelatedSpotBonus[i]->topImage->transform().localScale().x; };
    // Two stickers make 0.67, which passes the marks at 0.3 and 0.6 but not 0.9. The half second
    // after it lets the pop-in animation finish before the scale is read.
    bar->UpdateSliderValue(2);  // 0.67
    t->Seconds(0.5);
    EXPECT_TRUE(active(0));
    EXPECT_TRUE(active(1));
    EXPECT_FALSE(active(2));
    EXPECT_NEAR(topScale(1), 1.0f, 0.05f) << "the lit marker's star has popped in";
    EXPECT_NEAR(topScale(2), 0.0f, 1e-4f);

    // One sticker makes 0.33, still above the first mark, so only the second marker has to dim.
    bar->UpdateSliderValue(1);  // undo: 0.33
    t->Seconds(0.5);
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(active(1));
    EXPECT_NEAR(topScale(1), 0.0f, 0.05f) << "dimmed again";
    EXPECT_TRUE(bar->visualRelatedSpotBonus[1]->isNeededAnimation);
}

TEST_F(SpotBonusBarsTest, MarkersAndScalersNeverReachPastTheirData) {
    // More bonuses than the bar's art has markers: the check says so, and the bar binds only
    // the markers it has.
    settings->PaintingSpotBonuses = {Money(0.2f), Money(0.4f), Money(0.6f), Money(0.8f)};
    const auto problems = SpotBonusBars::CheckMarkers(*settings);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PaintingSpotBonuses: 4 bonuses"), std::string::npos) << problems[0];
    SpotBonusProgressBarBase* bar = Bar(Kind::Painting);
    EXPECT_EQ(bar->visualRelatedSpotBonus.size(), SpotBonusBars::MarkersPerBar);
    bar->visualRelatedSpotBonus.pop_back();  // a bar authored with too few markers
    // Switching the bar off and on makes it bind again, this time with fewer markers than there
    // are bonuses.
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    bar->UpdateSliderValue(1.0f);
    // A full bar is past all the marks, so a marker that was bound has used up its flag. One that
    // was left unbound would still be waiting.
    for (const auto& marker : bar->visualRelatedSpotBonus) EXPECT_FALSE(marker->isNeededAnimation);
    bar->GetReward();
    EXPECT_EQ(manager->bonusForSpots.size(), 4u) << "the reward still reads the whole list";

    // Scalers: entry bonusIndex of their type's list, none outside it.
    settings->StickeringSpotBonuses = {Money(0.3f), Money(0.6f)};
    auto* slider = t->Create("Slider", &canvas->transform())->AddComponent<engine::ui::Slider>();
    struct ScalerCase {
        SpotBonusScaler::SpotType type;
        int index;
        bool hasBonus;
    };
    // The list has two entries, so index 1 is the last valid one and 2 is just past the end. The
    // negative index and the type without a list must also leave the scaler with no bonus.
    for (ScalerCase c : {ScalerCase{SpotBonusScaler::SpotType::StickeringSpot, 1, true},
                         ScalerCase{SpotBonusScaler::SpotType::StickeringSpot, 2, false},
                         ScalerCase{SpotBonusScaler::SpotType::StickeringSpot, -1, false},
                         ScalerCase{static_cast<SpotBonusScaler::SpotType>(7), 0, false}}) {
        auto* scaler = t->Create("Icon", &canvas->transform())->AddComponent<SpotBonusScaler>();
        scaler->progressBar = slider;
        scaler->currentSpotType = c.type;
        scaler->bonusIndex = c.index;
        // The scaler looks up its bonus during this frame, so slider, type and index are all set
        // before it.
        t->Frames(1);
        EXPECT_EQ(scaler->spotBonus.has_value(), c.hasBonus) << "index " << c.index;
    }
}

// The icon follows the second bonus, at 0.8, so passing the first one at 0.4 must not move it.
TEST_F(SpotBonusBarsTest, TheIconPunchesOnceWhenItsBonusIsReached) {
    settings->AccesoiringSpotBonuses = {Money(0.4f), Money(0.8f)};
    auto* slider = t->Create("Slider", &canvas->transform())->AddComponent<engine::ui::Slider>();
    // Accessory progress can run past 1, and the slider's range is widened to match.
    slider->SetMaxValue(1.2f);
    auto* scaler = t->Create("Icon", &canvas->transform())->AddComponent<SpotBonusScaler>();
    // A size other than 1 shows that the punch returns to the icon's own scale. It is set before
    // the frame in which startScale is taken.
    scaler->transform().SetLocalScale(engine::vec3(0.8f));
    scaler->progressBar = slider;
    scaler->currentSpotType = SpotBonusScaler::SpotType::AccesoiringSpot;
    scaler->bonusIndex = 1;
    t->Frames(1);
    ASSERT_TRUE(scaler->spotBonus);
    EXPECT_FLOAT_EQ(scaler->startScale, 0.8f);

    slider->SetValue(0.6f);
    t->Seconds(0.1);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 0.8f) << "not reached yet";
    // Reaching the mark exactly is enough. A tenth of a second later the punch is still under way,
    // so the icon is caught larger than its resting 0.8.
    slider->SetValue(0.8f);
    t->Seconds(0.1);
    EXPECT_GT(scaler->transform().localScale().x, 0.85f) << "punched out";
    slider->SetValue(1.0f);  // still above: no second punch
    t->Seconds(0.4);
    EXPECT_NEAR(scaler->transform().localScale().x, 0.8f, 1e-3f) << "settled back";
    EXPECT_FALSE(scaler->isNeededAnimation);
    // The flag is set back during the change itself, so no frame is needed before the check.
    slider->SetValue(0.2f);
    EXPECT_TRUE(scaler->isNeededAnimation) << "re-armed below its mark";
}

}  // namespace
