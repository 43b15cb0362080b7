// A fresh in-memory preference store and an unloaded save record for every test, on a
// device with a chosen amount of memory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/state/PlayerStorage.h"

namespace tw::test {

class PlayerStorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::Prefs::Use(store);
        PlayerStorage::SetSystemMemoryProvider([this] { return memoryMb; });
        PlayerStorage::ResetForTests();
    }
    void TearDown() override {
        PlayerStorage::ResetForTests();
        PlayerStorage::SetSystemMemoryProvider(nullptr);
        PlayerStorage::SetClawMachineContentTest(nullptr);
        engine::Prefs::Use(nullptr);
    }
    // As a new run of the game over the same store.
    static void Restart() { PlayerStorage::ResetForTests(); }
    static std::string Stored(const std::string& key = PlayerStorage::PLAYER_DATA_KEY) {
        return engine::Prefs::GetString(key);
    }

    int memoryMb = 4096;
    std::shared_ptr<engine::MemoryPrefsStore> store;
};

}  // namespace tw::test
