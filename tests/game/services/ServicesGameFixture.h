// A headless engine with the platform services, a fresh preference store, a wall clock set
// to 2024-05-01 14:00 and the services' settings assets registered.
#pragma once

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/EventLog.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/WallClock.h"
#include "game/services/ServicesAssets.h"
#include "tests/engine/services/ServicesTestSupport.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

// The engine t, the preference store and the clock last for one test, since googletest builds a
// new fixture object for each.
class ServicesGameTest : public ::testing::Test {
protected:
    ServicesGameTest() {
        engine::Prefs::Use(store);
        services().SetClock(clock);
    }
    // This body runs before the members are destroyed, so the preferences let go of store while t
    // is still alive.
    ~ServicesGameTest() override { engine::Prefs::Use(nullptr); }

    engine::platform::PlatformServices& services() {
        return t->Service<engine::platform::PlatformServices>();
    }
    engine::platform::EventLog& events() { return services().events(); }
    template <class Done>
    bool Pump(Done done, int maxFrames = 20) {
        return engine::test::PumpServices(t, done, maxFrames);
    }

    // Declaration order matters: store and clock come before t, so they exist when the engine is
    // built and, as members are destroyed in reverse, are released by the fixture only after it
    // has gone.
    std::shared_ptr<engine::MemoryPrefsStore> store = std::make_shared<engine::MemoryPrefsStore>();
    std::shared_ptr<engine::platform::ManualWallClock> clock =
        std::make_shared<engine::platform::ManualWallClock>(
            engine::platform::MakeLocalDateTime(2024, 5, 1, 14, 0, 0));
    TestEngine t;
};

}  // namespace tw::test
