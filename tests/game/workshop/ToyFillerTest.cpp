// The inflating station played in a workshop level: a stub station puts a flat toy on the
// conveyor, then the player holds and lets go of the pointer (scripted input only) until the
// station raises its record.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/render/Screen.h"
#include "game/framework/HapticCustomController.h"
#include "game/workshop/SpotBonusBars.h"
#include "game/workshop/SpotBonusProgressBarBase.h"
#include "game/workshop/stations/ToyFiller/AccuracyToyInflateData.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "tests/game/workshop/WorkshopFixture.h"

using namespace tw;
using engine::platform::Haptics;
using engine::platform::RecordingHapticsBackend;

namespace {

class ToyFillerTest : public tw::test::WorkshopFixture {
protected:
    void SetUp() override {
        WorkshopFixture::SetUp();
        auto recording = std::make_unique<RecordingHapticsBackend>();
        haptics = recording.get();
        previousHaptics = Haptics::SetBackend(std::move(recording));
        Haptics::SetEnabled(true);
        HapticCustomController::triggersTime = 0.0f;
        ui->inflatinUI = engine::GameObject::Create("InflatingUI", &ui->transform());
        ui->fillerSpotProgressBar = SpotBonusBars::BuildBar(*ui->inflatinUI, SpotBonusProgressBarSettings::BarKind::Filler);
        ui->holdToInflate = engine::GameObject::Create("HoldToInflate", &ui->transform());
        ui->holdToInflate->SetActive(false);
    }
    void TearDown() override {
        WorkshopFixture::TearDown();
        Haptics::SetBackend(std::move(previousHaptics));
    }

    // Runs the level to the inflating station waiting for the first hold, the toy lying flat
    // on the conveyor as the choosing station leaves it.
    ToyFiller* ReachTheFiller() {
        SetNewToyStations({ToyFiller::TemplateName});
        manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
        game->LevelStarted(false);
        if (!Controller()) return nullptr;
        Station(0)->placesToy = true;
        Station(0)->onLeverPressed = [this] {
            Toy* toy = Controller()->selectedToy.get();
            toy->FillToy(0.0f);
            toy->StartRoutine(toy->MoveToyOnConveyor(&Controller()->middlePoint->transform()));
        };
        if (!PressLeverAt(0)) return nullptr;
        ToyFiller* filler = nullptr;
        RunUntil([&] {
            GameController* c = Controller();
            filler = c->interactionSpots.size() > 1 ? dynamic_cast<ToyFiller*>(c->interactionSpots[1].get()) : nullptr;
            return filler && ui->holdToInflate->activeSelf();
        });
        return filler;
    }
    // Holds the pointer down for `frames` frames (the press's frame included), then lets go.
    void Hold(int frames) {
        t->Pointer().Press({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}).Wait(frames - 1).Release();
        t->PlayInput();
    }
    const AccuracyToyInflateData* Record() const {
        if (manager->accuracyToyStagesData.size() < 2) return nullptr;
        return dynamic_cast<const AccuracyToyInflateData*>(manager->accuracyToyStagesData[1].get());
    }
    int Presets(engine::platform::HapticPreset preset) const {
        int n = 0;
        for (const auto& call : haptics->calls())
            if (call.kind == RecordingHapticsBackend::Call::Kind::Preset && call.preset == preset) ++n;
        return n;
    }

    RecordingHapticsBackend* haptics = nullptr;
    std::unique_ptr<engine::platform::HapticsBackend> previousHaptics;
};

// dt 0.02 s, a toy full after 2.5 s: a frame of holding adds 0.008 of full.
constexpr float kPerFrame = 0.02f / 2.5f;

TEST_F(ToyFillerTest, AShortHoldIsKeptAndTheNextOneGoesOnToTheRecord) {
    ToyFiller* filler = ReachTheFiller();
    ASSERT_NE(filler, nullptr);
    Toy* toy = Controller()->selectedToy.get();
    EXPECT_TRUE(toy->Hip()->gameObject().GetComponent<engine::physics::Rigidbody>()->isKinematic());
    EXPECT_NEAR(glm::distance(toy->Hip()->position(), filler->pointToAnimateToy->transform().position()), 0.0f, 1e-3f)
        << "the hip is held in the machine";

    Hold(123);  // 0.984 of full
    t->Frames(2);
    EXPECT_NEAR(filler->InflateProgress(), 123 * kPerFrame, 1e-4f);
    EXPECT_TRUE(ui->holdToInflate->activeSelf()) << "the hint comes back after a short hold";
    EXPECT_EQ(Record(), nullptr) << "not full: the station waits";
    EXPECT_NEAR(ui->fillerSpotProgressBar->GetComponent<SpotBonusProgressBarBase>()->currentProgress,
                123 * kPerFrame, 1e-4f);

    Hold(5);  // on from 0.984 to 1.024
    EXPECT_FALSE(ui->holdToInflate->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_NEAR(Record()->inflateValue, 128 * kPerFrame, 1e-4f);
    EXPECT_EQ(filler->context().scorer(*Record()).reactionType, ToyAccuracyReactionType::Good);
    // The window rule: released at 1.024, the bonus at 1.0 is earned, the one at 0.9 is not.
    ASSERT_EQ(manager->bonusForSpots.size(), 1u);
    EXPECT_FLOAT_EQ(manager->bonusForSpots[0].neededProgress, 1.0f);
    // Back on the conveyor, standing, with the inflated shape.
    EXPECT_NEAR(glm::distance(toy->transform().position(), Controller()->middlePoint->transform().position()), 0.0f,
                1e-3f);
    EXPECT_NEAR(toy->Hip()->localPosition().y, toy->hipPosition.y, 1e-3f);
    EXPECT_EQ(toy->meshRenderersWithColliders[0].renderer->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(ToyFillerTest, TheToyFillsEveryThirdFrameWhileTheBarFollowsEveryFrame) {
    ToyFiller* filler = ReachTheFiller();
    ASSERT_NE(filler, nullptr);
    auto* renderer = Controller()->selectedToy->meshRenderersWithColliders[0].renderer.get();
    auto* bar = ui->fillerSpotProgressBar->GetComponent<SpotBonusProgressBarBase>();
    t->Pointer().Press({100.0f, 100.0f});
    std::vector<float> weights, bars;
    for (int i = 0; i < 12; ++i) {
        t->Frames(1);
        weights.push_back(renderer->GetBlendShapeWeight(0));
        bars.push_back(bar->currentProgress);
    }
    int weightChanges = 0;
    for (size_t i = 1; i < weights.size(); ++i) {
        EXPECT_GT(bars[i], bars[i - 1]) << "frame " << i;
        if (weights[i] != weights[i - 1]) ++weightChanges;
    }
    EXPECT_EQ(weightChanges, 4) << "eleven frames hold three or four fill steps";
    EXPECT_LT(weights.back(), 100.0f);
    t->Pointer().Release();
    t->PlayInput();
}

// Overfilled past 1.1: the overflow shows while the finger is down, the overflow haptic
// runs only with the vibration setting on, and the record keeps the real fill.
TEST_F(ToyFillerTest, OverflowingUntilTheReleaseUnderBothVibrationSettings) {
    for (bool vibro : {true, false}) {
        SCOPED_TRACE(vibro ? "vibration on" : "vibration off");
        PlayerStorage::SetVibro(vibro);
        haptics->Clear();
        HapticCustomController::triggersTime = 0.0f;
        ToyFiller* filler = ReachTheFiller();
        ASSERT_NE(filler, nullptr);
        t->Pointer().Press({100.0f, 100.0f}).Wait(148);  // 1.192 of full, still down
        t->PlayInput();
        EXPECT_TRUE(filler->overflowParticle->activeSelf());
        EXPECT_EQ(HapticCustomController::triggersTime > 0.0f, vibro) << "overflow haptic";
        EXPECT_EQ(Presets(engine::platform::HapticPreset::LightImpact) > 0, vibro) << "hold pulses";
        t->Pointer().Release();
        t->PlayInput();
        EXPECT_FALSE(filler->overflowParticle->activeSelf());
        ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
        EXPECT_NEAR(Record()->inflateValue, 1.192f, 1e-4f);
        EXPECT_EQ(filler->context().scorer(*Record()).reactionType, ToyAccuracyReactionType::Bad);
        game->CurrentLevelStarted(game->shopLevel);
        t->Frames(2);
    }
}

}  // namespace
