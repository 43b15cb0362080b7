// The game registered over a fresh save, headless, on a 540x960 screen: the ground of the
// suites that load the game's own scenes, with the set-ups they share.
#pragma once

#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "game/boot/GameBoot.h"
#include "game/state/PlayerStorage.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

class GameFixture : public PlayerStorageFixture {
protected:
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        t = std::make_unique<TestEngine>(FrameTime());
        RegisterGame(t->engine(), {});
        PlayerStorage::Initialize();
    }
    void TearDown() override {
        t.reset();
        engine::Screen::SetSize(screenW_, screenH_);
        PlayerStorageFixture::TearDown();
    }
    // The seconds of game time in each of the engine's frames.
    virtual double FrameTime() const { return 0.02; }

    // A player who has played before (the shop stays up: a brand-new one is sent straight
    // into the first order), now at `levelIndex` with `analyticsLevel` levels counted.
    static void ReturningPlayerAt(int levelIndex, int analyticsLevel) {
        engine::Prefs::SetInt(PlayerStorage::SEND_INACTIVITY_ON_FIRST_OPEN_STARTED_EVENT_KEY, 1);
        PlayerStorage::SetCurrentLevelIndex(levelIndex);
        PlayerStorage::SetCurrentAnalyticsLevel(analyticsLevel);
    }
    // The main scene loaded and played for `seconds`.
    void OpenMain(double seconds) {
        t->engine().scenes().LoadSceneImmediate("Main");
        t->Seconds(seconds);
    }

    std::unique_ptr<TestEngine> t;

private:
    int screenW_ = engine::Screen::width(), screenH_ = engine::Screen::height();
};

}  // namespace tw::test
