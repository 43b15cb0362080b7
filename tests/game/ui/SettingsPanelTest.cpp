/*
 * Drives the settings panel by tapping the hub's buttons, then reads the panel's height, its mask
 * scale, the audio volume and the saved data. The helpers look the objects up again at every call,
 * so a check sees the state after the time last played. A tap starts a slide of 0.5 s, so the
 * tests let 0.6 s pass before they read a resting position. The restart test replaces the whole
 * engine and must fetch the hub again before using it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/SettingsButton.h"
#include "tests/game/ui/HubFixture.h"

using namespace tw;

namespace {

class SettingsPanelTest : public test::HubFixture {
protected:
    SettingsButton& Slider() { return *ui->buttonSetting; }
    float PanelY() {
        return ui->settingsPanel->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    }
    float MaskScale() { return Slider()._mask->transform().localScale().x; }
    engine::GameObject& Named(const char* name) { return *engine::GameObject::Find(name); }
};

TEST_F(SettingsPanelTest, StartsHiddenAndADoubleTapInsideTheSlideIsIgnored) {
    EXPECT_FLOAT_EQ(PanelY(), SettingsButton::HiddenY);
    EXPECT_FLOAT_EQ(MaskScale(), 0.0f);
    Tap(ui->settingsButton);
    t->Seconds(0.1);
    Tap(ui->settingsButton);  // inside the 0.5 s slide: nothing
    // 0.7 s after the first tap its slide is over. Had the second tap been queued or reversed the
    // slide, the panel would not be showing now.
    t->Seconds(0.6);
    EXPECT_TRUE(Slider().isShowing());
    EXPECT_FLOAT_EQ(PanelY(), SettingsButton::ShownY);
    EXPECT_FLOAT_EQ(MaskScale(), 1.0f);
    Tap(ui->settingsButton);
    t->Seconds(0.6);
    EXPECT_FALSE(Slider().isShowing());
    EXPECT_FLOAT_EQ(PanelY(), SettingsButton::HiddenY);
    EXPECT_FLOAT_EQ(MaskScale(), 0.0f);
}

TEST_F(SettingsPanelTest, HubReEnabledBindsTheToggleOnceAndACutSlideLeavesItWorking) {
    Tap(ui->settingsButton);
    t->Frames(2);
    ui->gameObject().SetActive(false);  // the slide is cut short
    ui->gameObject().SetActive(true);   // the hub initialises the panel again
    t->Seconds(0.6);
    // A cut slide that left the animating flag set would swallow the next tap, and the toggle
    // check below would then fail for another reason than a double binding.
    ASSERT_FALSE(Slider().isAnimating());
    Tap(ui->settingsButton);  // one toggle, not two that cancel out
    t->Seconds(0.6);
    EXPECT_TRUE(Slider().isShowing());
    EXPECT_FLOAT_EQ(PanelY(), SettingsButton::ShownY);
}

TEST_F(SettingsPanelTest, SwitchesByTapSetVolumeAndVibrationAndAreSavedAtOnce) {
    Tap(ui->settingsButton);
    t->Seconds(0.6);
    Tap(Named("SoundButton"));
    EXPECT_FALSE(PlayerStorage::Sound());
    EXPECT_FLOAT_EQ(engine::audio::AudioService::Get().masterVolume(), 0.0f);
    EXPECT_TRUE(Shown(&Named("SoundButton").transform().Find("Off")->gameObject()));
    EXPECT_FALSE(Named("SoundButton").transform().Find("On")->gameObject().activeSelf());
    Tap(Named("VibroButton"));
    EXPECT_FALSE(PlayerStorage::Vibro());
    // Written to storage without waiting for a save point.
    const std::string stored = Stored();
    EXPECT_NE(stored.find("\"Sound\":false"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"Vibro\":false"), std::string::npos) << stored;
}

TEST_F(SettingsPanelTest, SoundOffOutlivesARestart) {
    PlayerStorage::SetSound(false);
    PlayerStorage::SaveDataOnPoints();
    // A new run over the same store.
    t.reset();
    Restart();
    t = std::make_unique<test::TestEngine>();
    RegisterGame(t->engine(), {});
    PlayerStorage::Initialize();
    t->engine().scenes().LoadSceneImmediate("Main");
    t->Frames(2);
    // The earlier pointer belonged to the scene of the engine that was reset, so it is replaced
    // before Named and the checks look at the new scene.
    ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(PlayerStorage::Sound());
    // No switch is tapped in this run, so the zero volume comes from the stored setting being
    // applied at start.
    EXPECT_FLOAT_EQ(engine::audio::AudioService::Get().masterVolume(), 0.0f);
    EXPECT_FALSE(Named("SoundButton").transform().Find("On")->gameObject().activeSelf());
}

}  // namespace
