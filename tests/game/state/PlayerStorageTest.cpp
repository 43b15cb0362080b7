/*
 * Checks the static PlayerStorage record and the keys stored beside it: how the record is written
 * as JSON, read back, repaired and copied aside, and how its setters, events and save points
 * behave. The record loads lazily on the first access and is then kept in memory, so tests write
 * raw text into the preferences, call Restart to drop the loaded record, and trigger the load with
 * a getter. Posts of the social feed have keys of their own, with only their links in the record.
 * The time tests replace the engine's clock to fix both the instant and the time zone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/PlatformServices.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/harness/TestEngine.h"
#include "tests/game/state/PlayerStorageFixture.h"

using namespace tw;
using tw::test::PlayerStorageFixture;

namespace {

using Keys = std::vector<ContentKey>;

// The stored member names in the order they are written; the comparison is exact, so adding,
// renaming or moving a member in the record needs the same change here. The spelling is part of
// the save format: a name the game does not know is dropped at the next save, so correcting an odd
// one would lose the value in existing saves.
const std::vector<std::string> kStoredMembers = {
    "unlockedContentKeys",
    "obtainedContentKeys",
    "bufferContentKeys",
    "announcerContentKeys",
    "markedContentKeys",
    "instagramCellsDataLinks",
    "bubbleBonusNextContentKeyIndex",
    "bubbleBonusNextGroupIndex",
    "followers",
    "Money",
    "Tickets",
    "CollectedToysCount",
    "CurrentLevelIndex",
    "ScreenshotsCount",
    "CurrentAnalyticsLevel",
    "GiftsReceivedCount",
    "OrdersCompletedCount",
    "RepairsCompletedCount",
    "CurrentFloorLevel",
    "CurrentWallLevel",
    "CurrentInteriorLevel",
    "CurrentLikesMultiplier",
    "AllTutorialCompleted",
    "Sound",
    "Vibro",
    "TimeLeft",
    "CurrentLevelMissionCreateToy",
    "ProgressMissionCreateToy",
    "CurrentLevelMissionEarnMoney",
    "ProgressMissionEarnMoney",
    "CurrentLevelMissionBuyAccesiorForRewardVideo",
    "ProgressMissionBuyAccesiorForRewardVideo",
    "CurrentLevelMissionDayCompleted",
    "ProgressMissionDayComleted",
    "CurrentLevelMissionUpgradeInterior",
    "ProgressMissionUpgradeInterior",
    "PiggyBankIndex",
    "CurrentLevelSortIndex",
    "HighScoreLevelIndex",
    "SavedLevelSortIndex",
    "SavedScorePiggyBankIndex",
    "AllLikesAmount",
    "LikeBarIndex",
};

// The keys of the copies put aside when a record could not be fully read. Tests index into this
// list and count on the oldest copy coming first.
std::vector<std::string> RecordCopies() {
    return engine::Prefs::Keys(PlayerStorage::PLAYER_DATA_CORRUPT_PREFIX);
}

// The ordered JSON type keeps the members as they stand in the text, which the declaration-order
// test needs. Parsing throws when the key is empty or unreadable, so the calling test fails.
nlohmann::ordered_json StoredJson(const std::string& key = PlayerStorage::PLAYER_DATA_KEY) {
    return nlohmann::ordered_json::parse(engine::Prefs::GetString(key));
}

// ---- the record and its stored form ----

using SaveRecordTest = PlayerStorageFixture;

// Vibration starts on only above 2048 MB: a device with exactly 2048 gets it off, one with 2049
// gets it on. The fixture's provider reads memoryMb at the time of the call, and nothing is saved
// here, so each Restart leads to a new record made for the new amount.
TEST_F(SaveRecordTest, NewRecordDefaultsWithVibrationByDeviceMemory) {
    const std::pair<int, bool> devices[] = {{1024, false}, {2048, false}, {2049, true}, {8192, true}};
    for (const auto& [mb, vibro] : devices) {
        SCOPED_TRACE(mb);
        memoryMb = mb;
        Restart();
        EXPECT_EQ(PlayerStorage::Vibro(), vibro);
        EXPECT_TRUE(PlayerStorage::Sound());
        EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(), 1.0f);
        EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
        EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 0);
        const PlayerStorage::Data& d = PlayerStorage::LoadedData();
        EXPECT_TRUE(d.unlockedContentKeys.empty() && d.obtainedContentKeys.empty() &&
                    d.bufferContentKeys.empty() && d.announcerContentKeys.empty() &&
                    d.markedContentKeys.empty() && d.instagramCellsDataLinks.empty());
        EXPECT_TRUE(PlayerStorage::InstagramCellsData().empty());
    }
}

TEST_F(SaveRecordTest, StoredFormHasEveryMemberInDeclarationOrderAndNoDate) {
    // The date is set on purpose before the save. The exact comparison of member names below then
    // proves that it does not end up in the record.
    PlayerStorage::SetPrevDateTime(engine::platform::PlatformServices::Clock().NowUtc());
    PlayerStorage::SaveDataOnPoints();
    const auto j = StoredJson();
    std::vector<std::string> members;
    for (const auto& [name, value] : j.items()) members.push_back(name);
    EXPECT_EQ(members, kStoredMembers);
    EXPECT_TRUE(j["unlockedContentKeys"].is_array());
    EXPECT_TRUE(j["Sound"].is_boolean());
    EXPECT_TRUE(j["CurrentLikesMultiplier"].is_number());
    EXPECT_EQ(j["CurrentLikesMultiplier"].get<double>(), 1.0);
}

// Sets a spread of values through the public calls, saves, checks the raw JSON, then drops the
// memory and checks the same values again. Without the Restart, the getters would only repeat what
// the setters left in memory.
TEST_F(SaveRecordTest, RoundTripKeepsEveryValueAndStoresKeysAsIntegers) {
    PlayerStorage::UnlockContent(
        {ContentKey::Toy_Brumple, ContentKey::Color_Red, static_cast<ContentKey>(999)});
    PlayerStorage::ObtainContent({ContentKey::Color_Red});
    PlayerStorage::BufferContent({ContentKey::Toy_Lion});
    PlayerStorage::AnnouncerContentKeys().push_back(ContentKey::Sticker_3);
    PlayerStorage::MarkedContentKeys().push_back(ContentKey::Accesoir_Hat_2);
    PlayerStorage::SetMoney(1234.5f);
    PlayerStorage::SetTickets(7);
    // Going to 5 and back to 4 leaves the level and the high score different, so swapping the two
    // on the way through the file would be noticed.
    PlayerStorage::SetCurrentLevelIndex(5);
    PlayerStorage::SetCurrentLevelIndex(4);
    PlayerStorage::SetFollowers(321);
    PlayerStorage::SetCurrentLikesMultiplier(2.25f);
    PlayerStorage::SetSound(false);
    PlayerStorage::SetVibro(false);
    PlayerStorage::SetTimeLeft(3600.5f);
    PlayerStorage::SetProgressMissionDayComleted(2);
    PlayerStorage::SetCurrentLevelMissionBuyAccesiorForRewardVideo(3);
    PlayerStorage::IncrementRepairsCompletedCount(2);
    PlayerStorage::SetLikeBarIndex(6);
    // LoadedData gives access to the live record, so a field written through it is saved like one
    // that went through a setter.
    PlayerStorage::LoadedData().PiggyBankIndex = 9;
    PlayerStorage::SaveDataOnPoints();

    const auto j = StoredJson();
    // Keys are stored as the numbers of the enum. The 999 comes from a cast and must pass through
    // unchanged, so the list code may not filter keys by value.
    EXPECT_EQ(j["unlockedContentKeys"].dump(), "[100,306,999]");
    EXPECT_EQ(j["obtainedContentKeys"].dump(), "[306]");
    EXPECT_EQ(j["bufferContentKeys"].dump(), "[110]");
    // 1234.5 has an exact binary form, so the float can be compared as a double without a
    // tolerance.
    EXPECT_EQ(j["Money"].get<double>(), 1234.5);
    EXPECT_EQ(j["Sound"], false);

    Restart();
    EXPECT_EQ(PlayerStorage::UnlockContentKeys(),
              (Keys{ContentKey::Toy_Brumple, ContentKey::Color_Red, static_cast<ContentKey>(999)}));
    EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::Color_Red));
    EXPECT_EQ(PlayerStorage::BufferContentKeys(), Keys{ContentKey::Toy_Lion});
    EXPECT_EQ(PlayerStorage::AnnouncerContentKeys(), Keys{ContentKey::Sticker_3});
    EXPECT_EQ(PlayerStorage::MarkedContentKeys(), Keys{ContentKey::Accesoir_Hat_2});
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 1234.5f);
    EXPECT_EQ(PlayerStorage::Tickets(), 7);
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 4);
    EXPECT_EQ(PlayerStorage::HighScoreLevelIndex(), 5);
    EXPECT_EQ(PlayerStorage::Followers(), 321);
    EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(), 2.25f);
    EXPECT_FALSE(PlayerStorage::Sound());
    EXPECT_FALSE(PlayerStorage::Vibro());
    EXPECT_FLOAT_EQ(PlayerStorage::TimeLeft(), 3600.5f);
    EXPECT_EQ(PlayerStorage::ProgressMissionDayComleted(), 2);
    EXPECT_EQ(PlayerStorage::CurrentLevelMissionBuyAccesiorForRewardVideo(), 3);
    EXPECT_EQ(PlayerStorage::RepairsCompletedCount(), 2);
    EXPECT_EQ(PlayerStorage::LikeBarIndex(), 6);
    EXPECT_EQ(PlayerStorage::LoadedData().PiggyBankIndex, 9);
    // The same record writes the same text again.
    const std::string first = Stored();
    // Loading and saving again must reproduce the text byte for byte, so a load may not reorder
    // members or change how a number is written.
    PlayerStorage::SaveDataOnPoints();
    EXPECT_EQ(Stored(), first);
}

// One stored text and the check to run after loading it. The check is a plain function pointer, so
// the lambdas in the table cannot capture and have to read everything from PlayerStorage.
struct LoadCase {
    const char* name;
    const char* stored;
    void (*check)();
    bool copyKept = false;  // something could not be taken over, so the stored text is kept
};

TEST_F(SaveRecordTest, LoadTable) {
    memoryMb = 2048;  // a parsed record keeps its own Vibro default; only a new record looks at memory
    const LoadCase cases[] = {
        {"only money", R"({"Money": 12.5})",
         [] {
             EXPECT_FLOAT_EQ(PlayerStorage::Money(), 12.5f);
             EXPECT_TRUE(PlayerStorage::Sound());
             EXPECT_TRUE(PlayerStorage::Vibro());
             EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(), 1.0f);
         }},
        {"no marked list", R"({"unlockedContentKeys": [101], "announcerContentKeys": [5001]})",
         [] {
             // A list that is missing from the text is simply empty. It counts as an ordinary
             // default, so no copy of the record is kept for it.
             EXPECT_TRUE(PlayerStorage::MarkedContentKeys().empty());
             EXPECT_EQ(PlayerStorage::UnlockContentKeys(), Keys{ContentKey::Toy_Quindle});
             EXPECT_EQ(PlayerStorage::AnnouncerContentKeys(), Keys{ContentKey::Sticker_2});
         }},
        {"null lists",
         R"({"unlockedContentKeys": null, "obtainedContentKeys": null, "bufferContentKeys": null,
             "announcerContentKeys": null, "markedContentKeys": null, "instagramCellsDataLinks": null, "Tickets": 3})",
         [] {
             // A null list reads as an empty one and does not count as damage. A null number does:
             // the bad-member test further down expects a copy for a null Money.
             const auto& d = PlayerStorage::LoadedData();
             EXPECT_TRUE(d.unlockedContentKeys.empty() && d.obtainedContentKeys.empty() &&
                         d.bufferContentKeys.empty() && d.announcerContentKeys.empty() &&
                         d.markedContentKeys.empty() && d.instagramCellsDataLinks.empty());
             EXPECT_EQ(PlayerStorage::Tickets(), 3);
         }},
        {"any order, unknown members",
         R"({"LikeBarIndex": 3, "Bogus": {"x": 1}, "Vibro": false, "followers": 2})",
         [] {
             // The members are found by name, so their order in the text does not matter. The
             // unknown one does not disturb its neighbours, but it makes this the one row that
             // keeps a copy.
             EXPECT_EQ(PlayerStorage::LikeBarIndex(), 3);
             EXPECT_FALSE(PlayerStorage::Vibro());
             EXPECT_EQ(PlayerStorage::Followers(), 2);
         },
         true},
        {"negative level counters", R"({"CurrentLevelIndex": -4, "HighScoreLevelIndex": -1})",
         [] {
             // Negative counters are raised to 0 on load without a copy being kept. Left at -4,
             // the stage would come out as -4 % 3, which is -1 in C++ and no valid stage.
             EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 0);
             EXPECT_EQ(PlayerStorage::HighScoreLevelIndex(), 0);
             EXPECT_EQ(PlayerStorage::CurrentLocalLevelIndex(), 0);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the copies of the row before as well; otherwise the count at the end of the loop
        // would include them.
        store->DeleteAll();
        engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, c.stored);
        Restart();
        c.check();
        EXPECT_EQ(RecordCopies().size(), c.copyKept ? 1u : 0u);
    }
}

// The second write goes to the store behind the back of the loaded record and is not seen. A test
// that changes the stored text after a getter has run must call Restart first.
TEST_F(SaveRecordTest, LoadsOnFirstUseAndNeverAgainDuringTheRun) {
    engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, R"({"Tickets": 5})");
    EXPECT_EQ(PlayerStorage::Tickets(), 5);
    engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, R"({"Tickets": 9})");
    EXPECT_EQ(PlayerStorage::Tickets(), 5);
}

TEST_F(SaveRecordTest, UnreadableRecordIsKeptAsideAndANewOneStarts) {
    memoryMb = 2048;
    const char* corrupt[] = {
        "{\"Money\": 10, ",  // cut short
        "[1, 2, 3]",         // not an object
        "null",              // not an object
        "\"Money\"",         // not an object
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        store->DeleteAll();
        engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, text);
        // Commits the corrupt text so that the store starts clean. The check for a clean store
        // further down then says something about the copy and not about this write.
        store->Save();
        Restart();
        // Capturing after Restart is early enough, because the record is not read until the Money
        // call on the next line.
        engine::LogCapture logs;
        EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f);
        EXPECT_FALSE(PlayerStorage::Vibro());  // a new record on this device
        ASSERT_EQ(RecordCopies().size(), 1u);
        const std::string copy = RecordCopies()[0];
        EXPECT_EQ(Stored(copy), text);
        EXPECT_FALSE(store->IsDirty());  // the copy is committed at once
        EXPECT_TRUE(logs.Contains(copy));

        // The new record has to be usable: it is changed, saved and loaded again. The copy must
        // survive that unchanged, and loading the new, readable record must not add a second one.
        PlayerStorage::AddMoney(5.0f);
        PlayerStorage::SaveDataOnPoints();
        Restart();
        EXPECT_FLOAT_EQ(PlayerStorage::Money(), 5.0f);
        EXPECT_EQ(RecordCopies(), std::vector<std::string>{copy});
        EXPECT_EQ(Stored(copy), text);
    }
}

// A record with one bad member: every other member is kept, the bad one starts from its
// default, the stored text is kept aside and the member and value are logged.
TEST_F(SaveRecordTest, OneBadMemberKeepsEveryOtherMember) {
    // badValue is JSON text and is parsed before it goes in, so a string value needs its own
    // quotes inside the literal.
    struct Case {
        const char* member;
        const char* badValue;
        void (*check)();
    };
    // Each bad value has the wrong type or does not fit: 1e300 is beyond a float, 1e12 beyond an
    // int, and the number 1 is not a boolean. A list is judged by element, so [101, 1.5, "x",
    // 5001] keeps 101 and 5001. The expected defaults differ from the values in the base record,
    // such as Sound true against a stored false, so a value that was wrongly kept would show.
    const Case cases[] = {
        {"Money", "null", [] { EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f); }},
        {"Money", "\"lots\"", [] { EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f); }},
        {"Money", "1e300", [] { EXPECT_FLOAT_EQ(PlayerStorage::Money(), 0.0f); }},
        {"Tickets", "\"x\"", [] { EXPECT_EQ(PlayerStorage::Tickets(), 0); }},
        {"Tickets", "1e12", [] { EXPECT_EQ(PlayerStorage::Tickets(), 0); }},
        {"Sound", "1", [] { EXPECT_TRUE(PlayerStorage::Sound()); }},
        {"CurrentLikesMultiplier", "null", [] { EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(), 1.0f); }},
        {"obtainedContentKeys", "[101, 1.5, \"x\", 5001]",
         [] { EXPECT_EQ(PlayerStorage::LoadedData().obtainedContentKeys, (Keys{ContentKey::Toy_Quindle, ContentKey::Sticker_2})); }},
        {"instagramCellsDataLinks", "{}", [] { EXPECT_TRUE(PlayerStorage::LoadedData().instagramCellsDataLinks.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.badValue);
        store->DeleteAll();
        nlohmann::ordered_json good = nlohmann::ordered_json::parse(
            R"({"unlockedContentKeys": [101, 5001], "CurrentLevelIndex": 9, "HighScoreLevelIndex": 11,
                "Money": 250.5, "Tickets": 7, "Sound": false, "CurrentLikesMultiplier": 1.5,
                "followers": 40, "ProgressMissionEarnMoney": 33})");
        // Replaces the member where the base record has it and adds it where it does not, as with
        // obtainedContentKeys and instagramCellsDataLinks.
        good[c.member] = nlohmann::ordered_json::parse(c.badValue);
        const std::string text = good.dump();
        engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, text);
        Restart();
        engine::LogCapture logs;
        c.check();
        const auto& d = PlayerStorage::LoadedData();
        EXPECT_EQ(d.CurrentLevelIndex, 9);
        EXPECT_EQ(d.HighScoreLevelIndex, 11);
        EXPECT_EQ(d.followers, 40);
        EXPECT_EQ(d.ProgressMissionEarnMoney, 33);
        EXPECT_EQ(d.unlockedContentKeys, (Keys{ContentKey::Toy_Quindle, ContentKey::Sticker_2}));
        const std::string member = c.member;
        // The three members that are the bad one in some rows are compared with the base record
        // only in the rows where they are intact.
        if (member != "Money") {
            EXPECT_FLOAT_EQ(d.Money, 250.5f);
        }
        if (member != "Tickets") {
            EXPECT_EQ(d.Tickets, 7);
        }
        if (member != "Sound") {
            EXPECT_FALSE(d.Sound);
        }
        EXPECT_TRUE(logs.Contains(c.member));
        // A single line of level Error must hold both the member's name and the word value; the
        // two spread over separate lines would not count.
        bool valueLogged = false;
        for (const auto& line : logs.lines())
            valueLogged |= line.level == engine::LogLevel::Error && line.text.find(c.member) != std::string::npos &&
                           line.text.find("value") != std::string::npos;
        EXPECT_TRUE(valueLogged);
        ASSERT_EQ(RecordCopies().size(), 1u);
        EXPECT_EQ(Stored(RecordCopies()[0]), text);

        // The next save writes a clean record: no copy after the next start.
        PlayerStorage::SaveDataOnPoints();
        // Reading a missing member this way yields null too, so the check covers both a member
        // that was left out and one that was written as null.
        EXPECT_NE(StoredJson()[c.member], nullptr);
        Restart();
        EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 9);
        // The one copy is still that of the damaged text. A second would mean that the repaired
        // record was again found faulty.
        EXPECT_EQ(RecordCopies().size(), 1u);
    }
}

// Damages the record again and again under a hand-moved clock and checks which copies are left. A
// text that is already kept adds no copy, and beyond MAX_RECORD_COPIES the oldest ones go.
TEST_F(SaveRecordTest, EveryCopyIsKeptOnceAndAFewAtMost) {
    tw::test::TestEngine t;
    auto clock = std::make_shared<engine::platform::ManualWallClock>();
    t->Service<engine::platform::PlatformServices>().SetClock(clock);
    auto corruptAndStart = [&](const std::string& text) {
        engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, text);
        Restart();
        // The getter is called only for its effect: it makes the record load, and with that the
        // copy is written. The clock moves on afterwards so that the next start has a later time.
        PlayerStorage::Money();
        clock->Advance(std::chrono::seconds(1));
    };
    corruptAndStart("{broken 1");
    corruptAndStart("{broken 2");
    corruptAndStart("{broken 2");  // the same bytes again: no second copy
    ASSERT_EQ(RecordCopies().size(), 2u);
    EXPECT_EQ(Stored(RecordCopies()[0]), "{broken 1");
    EXPECT_EQ(Stored(RecordCopies()[1]), "{broken 2");

    // Two corruptions in one second get keys of their own.
    clock->Advance(std::chrono::seconds(-1));
    corruptAndStart("{broken 3");
    EXPECT_EQ(RecordCopies().size(), 3u);

    for (int i = 4; i <= 8; ++i) corruptAndStart("{broken " + std::to_string(i));
    const auto copies = RecordCopies();
    ASSERT_EQ(copies.size(), PlayerStorage::MAX_RECORD_COPIES);
    // Eight different texts have gone through by now and the survivors are expected from 4 on, so
    // copies 4 to 8 remain and the three oldest are gone. The offset of 4 fits a limit of five and
    // has to change along with MAX_RECORD_COPIES.
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(Stored(copies[i]), "{broken " + std::to_string(i + 4));
}

// The preferences hold typed values, so the record's key can carry an integer instead of a text.
// It is treated as unreadable, but its value is first kept as the text "42", because the next save
// replaces it with a proper record.
TEST_F(SaveRecordTest, ARecordStoredAsANumberIsKeptBeforeItIsReplaced) {
    engine::Prefs::SetInt(PlayerStorage::PLAYER_DATA_KEY, 42);
    engine::LogCapture logs;
    EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), 0);
    ASSERT_EQ(RecordCopies().size(), 1u);
    EXPECT_EQ(Stored(RecordCopies()[0]), "42");
    EXPECT_TRUE(logs.Contains(RecordCopies()[0]));
    PlayerStorage::SaveDataOnPoints();
    EXPECT_FALSE(Stored().empty());
}

// A flipped byte renames a member: the game does not know it, says so once, and the copy
// keeps it after the next save drops it from the record.
TEST_F(SaveRecordTest, UnknownMembersAreLoggedOnceAndKeptInTheCopy) {
    const std::string text =
        R"({"instagramCelIsDataLinks": ["instCellData_1"], "Tickets": 4, "xMoney": 3})";
    engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY, text);
    engine::LogCapture logs;
    EXPECT_EQ(PlayerStorage::Tickets(), 4);
    // The match includes both names in the order of the text, and the count of 1 rules out a
    // separate line for each.
    EXPECT_EQ(logs.Count("does not know: instagramCelIsDataLinks, xMoney"), 1) << "one line names them all";
    ASSERT_EQ(RecordCopies().size(), 1u);
    EXPECT_EQ(Stored(RecordCopies()[0]), text);
    // A save writes only the members the game knows, so from here on the renamed one exists in the
    // copy alone. The second load therefore has nothing to report and makes no further copy.
    PlayerStorage::SaveDataOnPoints();
    EXPECT_FALSE(StoredJson().contains("instagramCelIsDataLinks"));
    logs.Clear();
    Restart();
    EXPECT_EQ(PlayerStorage::Tickets(), 4);
    EXPECT_FALSE(logs.Contains("instagramCelIsDataLinks"));
    EXPECT_EQ(RecordCopies().size(), 1u);
}

// Nothing the setters take or the sums make can write a value the record cannot read back.
TEST_F(SaveRecordTest, SettersRefuseNonFiniteValuesAndSumsSaturate) {
    PlayerStorage::SetMoney(10.0f);
    PlayerStorage::SetCurrentLikesMultiplier(2.0f);
    PlayerStorage::SetTimeLeft(30.0f);
    // A refused value leaves the previous one standing and is not turned into 0, which is why the
    // three fields get distinct values first.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        PlayerStorage::SetMoney(bad);
        PlayerStorage::SetCurrentLikesMultiplier(bad);
        PlayerStorage::SetTimeLeft(bad);
    }
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 10.0f);
    EXPECT_FLOAT_EQ(PlayerStorage::CurrentLikesMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(PlayerStorage::TimeLeft(), 30.0f);

    // The first call lands on FLT_MAX, since the 10 is lost in rounding. The second would give
    // infinity and has to stop at FLT_MAX. The earn mission is an int, and converting so large a
    // float to int is undefined in C++, so it must be limited before the conversion.
    PlayerStorage::AddMoney(FLT_MAX);
    PlayerStorage::AddMoney(FLT_MAX);
    EXPECT_EQ(PlayerStorage::Money(), FLT_MAX);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), INT_MAX);
    PlayerStorage::SetMoney(-FLT_MAX);
    PlayerStorage::RemoveMoney(FLT_MAX);
    EXPECT_EQ(PlayerStorage::Money(), -FLT_MAX);

    PlayerStorage::SetTickets(INT_MAX);
    PlayerStorage::AddTickets(5);
    PlayerStorage::IncrementOrdersCompletedCount(INT_MAX);
    PlayerStorage::IncrementOrdersCompletedCount(INT_MAX);
    // The lower end is tested as well: one below INT_MIN must stay at INT_MIN and not wrap round
    // to a large positive count.
    PlayerStorage::IncrementRepairsCompletedCount(INT_MIN);
    PlayerStorage::IncrementRepairsCompletedCount(-1);
    EXPECT_EQ(PlayerStorage::Tickets(), INT_MAX);
    EXPECT_EQ(PlayerStorage::OrdersCompletedCount(), INT_MAX);
    EXPECT_EQ(PlayerStorage::RepairsCompletedCount(), INT_MIN);

    PlayerStorage::SaveDataOnPoints();
    const std::string saved = Stored();
    // The JSON library writes NaN and infinity as null. No null in the text therefore means that
    // no such number reached the record, and the load below then finds nothing to complain about.
    EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
    Restart();
    EXPECT_EQ(PlayerStorage::Money(), -FLT_MAX);
    EXPECT_TRUE(RecordCopies().empty());
}

// ---- level counter ----

using LevelCounterTest = PlayerStorageFixture;

// A row gives the high score, the level before, the level set and the high score expected. From 7,
// setting level 8 raises it to 8, while setting 5 leaves it at 7. Dropping from 6 to 2 leaves it
// at 6.
TEST_F(LevelCounterTest, SettingTheLevelOnlyEverRaisesTheHighScore) {
    struct Case {
        int high, from, to, expectedHigh;
    };
    const Case cases[] = {{7, 4, 5, 7}, {7, 4, 8, 8}, {0, 0, 3, 3}, {3, 3, 3, 3}, {6, 6, 2, 6}};
    for (const Case& c : cases) {
        PlayerStorage::SetHighScoreLevelIndex(c.high);
        // Written past the setter on purpose: SetCurrentLevelIndex would already raise the high
        // score and spoil the row's starting point.
        PlayerStorage::LoadedData().CurrentLevelIndex = c.from;
        PlayerStorage::SetCurrentLevelIndex(c.to);
        EXPECT_EQ(PlayerStorage::CurrentLevelIndex(), c.to);
        EXPECT_EQ(PlayerStorage::HighScoreLevelIndex(), c.expectedHigh) << c.high << " " << c.to;
    }
}

TEST_F(LevelCounterTest, DayAndStageSplit) {
    // Columns are level, day and stage. A day has three stages, so the day is level / 3 and the
    // stage level % 3: level 7 is day 2, stage 1.
    const int table[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 0}, {7, 2, 1}, {30, 10, 0}};
    for (const auto& row : table) {
        PlayerStorage::SetCurrentLevelIndex(row[0]);
        EXPECT_EQ(PlayerStorage::CurrentDayIndex(), row[1]) << row[0];
        EXPECT_EQ(PlayerStorage::CurrentLocalLevelIndex(), row[2]) << row[0];
    }
}

// ---- currencies ----

class CurrencyTest : public PlayerStorageFixture {
protected:
    // Counts the four currency events. The changed and the display-refresh events are counted
    // apart because SetMoney raises only the first of them, while AddMoney and RemoveMoney raise
    // both.
    void SetUp() override {
        PlayerStorageFixture::SetUp();
        subs.push_back(PlayerStorage::OnMoneyAdded.Subscribe([this] { ++moneyEvents; }));
        subs.push_back(PlayerStorage::OnTicketsAdded.Subscribe([this] { ++ticketEvents; }));
        subs.push_back(PlayerStorage::OnMoneyDisplayRefresh.Subscribe([this] { ++moneyRefreshes; }));
        subs.push_back(PlayerStorage::OnTicketsDisplayRefresh.Subscribe([this] { ++ticketRefreshes; }));
    }
    int moneyEvents = 0, ticketEvents = 0, moneyRefreshes = 0, ticketRefreshes = 0;
    // Declared after the counters, so the subscriptions are destroyed before the numbers their
    // handlers write to.
    std::vector<engine::Subscription> subs;
};

TEST_F(CurrencyTest, AddMoneyMovesTheEarnMissionByTheTruncatedAmount) {
    PlayerStorage::SetMoney(1000.0f);
    PlayerStorage::SetProgressMissionEarnMoney(500);
    // SetMoney above has already raised the event once. It raises no display refresh, so that
    // counter can stay as it is.
    moneyEvents = 0;
    PlayerStorage::AddMoney(-150.7f);
    EXPECT_NEAR(PlayerStorage::Money(), 849.3f, 1e-3);
    // The mission moves by the amount cut towards zero: -150.7 counts as -150, giving 350, where
    // rounding down would give 349. The 99.99 that follows counts as 99 and gives 449, although
    // the money itself keeps its fraction.
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 350);
    PlayerStorage::AddMoney(99.99f);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 449);
    EXPECT_EQ(moneyEvents, 2);
    EXPECT_EQ(moneyRefreshes, 2);
}

TEST_F(CurrencyTest, RemoveMoneyHasNoFloorAndNoMissionProgress) {
    PlayerStorage::SetMoney(20.0f);
    PlayerStorage::RemoveMoney(30.0f);
    // The balance may go below zero, so a caller that must not overspend has to compare the price
    // with the money first.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), -10.0f);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 0);
    // One event comes from SetMoney and one from RemoveMoney; the single display refresh comes
    // from RemoveMoney.
    EXPECT_EQ(moneyEvents, 2);
    EXPECT_EQ(moneyRefreshes, 1);
}

// A refused amount is refused as a whole: the money, the mission progress and the event count stay
// as they were, so listeners do not hear of a change that did not happen.
TEST_F(CurrencyTest, NonFiniteAmountsAreRefused) {
    PlayerStorage::SetMoney(10.0f);
    moneyEvents = 0;
    PlayerStorage::AddMoney(std::nanf(""));
    PlayerStorage::AddMoney(INFINITY);
    PlayerStorage::RemoveMoney(-INFINITY);
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 10.0f);
    EXPECT_EQ(PlayerStorage::ProgressMissionEarnMoney(), 0);
    EXPECT_EQ(moneyEvents, 0);
}

TEST_F(CurrencyTest, TicketsRaiseTheirEvents) {
    PlayerStorage::AddTickets(3);
    PlayerStorage::AddTickets(-1);
    EXPECT_EQ(PlayerStorage::Tickets(), 2);
    // The negative amount raises the events too, in spite of their names, so a listener cannot
    // take them to mean that the player gained something.
    EXPECT_EQ(ticketEvents, 2);
    EXPECT_EQ(ticketRefreshes, 2);
    EXPECT_EQ(moneyEvents, 0);
}

TEST_F(CurrencyTest, AnalyticsLevelReportsTheNextLevel) {
    std::vector<int> reported;
    auto sub =
        PlayerStorage::OnAnalyticsLevelUpdated.Subscribe([&](int level) { reported.push_back(level); });
    PlayerStorage::SetCurrentAnalyticsLevel(PlayerStorage::CurrentAnalyticsLevel() + 1);
    PlayerStorage::SetCurrentAnalyticsLevel(4);
    // The event carries the stored level plus one. A new record is at 0, so storing 1 reports 2,
    // and storing 4 reports 5 while the getter still returns 4.
    EXPECT_EQ(reported, (std::vector<int>{2, 5}));
    EXPECT_EQ(PlayerStorage::CurrentAnalyticsLevel(), 4);
}

// ---- content lists ----

using ContentListTest = PlayerStorageFixture;

// A key counts once, whether it is repeated within one call or across two, and keeps the place of
// its first appearance. Removal keeps the order of the rest.
TEST_F(ContentListTest, UnlockAndBufferAddEachKeyOnceInOrder) {
    PlayerStorage::UnlockContent({ContentKey::Toy_Lion, ContentKey::Toy_Deer, ContentKey::Toy_Lion});
    PlayerStorage::UnlockContent({ContentKey::Toy_Deer, ContentKey::Toy_Cow});
    EXPECT_EQ(PlayerStorage::UnlockContentKeys(),
              (Keys{ContentKey::Toy_Lion, ContentKey::Toy_Deer, ContentKey::Toy_Cow}));
    PlayerStorage::BufferContent({ContentKey::Toy_Cow, ContentKey::Toy_Cow});
    EXPECT_EQ(PlayerStorage::BufferContentKeys(), Keys{ContentKey::Toy_Cow});
    PlayerStorage::ClearBuffer();
    EXPECT_TRUE(PlayerStorage::BufferContentKeys().empty());

    // Works on a copy, so the added key does not reach the record. AnnouncerContentKeys and
    // MarkedContentKeys are different: the round-trip test pushes straight into what they return.
    Keys copy = PlayerStorage::UnlockContentKeys();
    copy.push_back(ContentKey::Sticker_1);
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(ContentKey::Sticker_1));

    // Sticker_9 was never unlocked; asking to remove it does nothing and does not stop the other
    // key from being removed.
    PlayerStorage::RemoveUnlockContent({ContentKey::Toy_Deer, ContentKey::Sticker_9});
    EXPECT_EQ(PlayerStorage::UnlockContentKeys(), (Keys{ContentKey::Toy_Lion, ContentKey::Toy_Cow}));
}

// Listeners get the keys just as they were passed, in the caller's order, even if each was owned
// already. The stored list does not change in that case, so a handler must not take the event as
// proof of something new.
TEST_F(ContentListTest, ObtainRaisesWithAllKeysEvenWhenNoneIsNew) {
    std::vector<Keys> raised;
    auto sub = PlayerStorage::OnContentObtained.Subscribe([&](const Keys& keys) { raised.push_back(keys); });
    PlayerStorage::ObtainContent({ContentKey::Sticker_1, ContentKey::Sticker_2});
    PlayerStorage::ObtainContent({ContentKey::Sticker_2, ContentKey::Sticker_1});
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], (Keys{ContentKey::Sticker_2, ContentKey::Sticker_1}));
    EXPECT_EQ(PlayerStorage::LoadedData().obtainedContentKeys,
              (Keys{ContentKey::Sticker_1, ContentKey::Sticker_2}));
    EXPECT_FALSE(PlayerStorage::IsContentUnlocked(ContentKey::Sticker_1));  // owning does not unlock here

    PlayerStorage::RemoveObtaintContent({ContentKey::Sticker_1});
    EXPECT_FALSE(PlayerStorage::IsContentObtained(ContentKey::Sticker_1));
    EXPECT_TRUE(PlayerStorage::IsContentObtained(ContentKey::Sticker_2));
}

// Until a test function is set the answer is false for the key asked. The function is static
// state, which the fixture clears in TearDown so that it does not reach the next test.
TEST_F(ContentListTest, ClawMachineTestIsAskedOnceSet) {
    EXPECT_FALSE(PlayerStorage::IsClawMachineContainsContent(ContentKey::Toy_Star));
    PlayerStorage::SetClawMachineContentTest([](ContentKey k) { return k == ContentKey::Toy_Star; });
    EXPECT_TRUE(PlayerStorage::IsClawMachineContainsContent(ContentKey::Toy_Star));
    EXPECT_FALSE(PlayerStorage::IsClawMachineContainsContent(ContentKey::Toy_Cow));
}

// ---- save points ----

using SavePointTest = PlayerStorageFixture;

TEST_F(SavePointTest, ListSettersSaveAndCommitAtOnce) {
    // Loads the record and commits the store before the setter runs, so the clean state seen
    // afterwards is the work of the setter itself.
    PlayerStorage::AnnouncerContentKeys();  // loaded
    store->Save();
    PlayerStorage::SetAnnouncerContentKeys({ContentKey::Toy_Cow});
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(StoredJson()["announcerContentKeys"].dump(), "[122]");
    PlayerStorage::SetMoney(3.0f);
    PlayerStorage::SetMarkedContentKeys({ContentKey::Sticker_7});
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(StoredJson()["markedContentKeys"].dump(), "[5006]");
    // The list setter writes the whole record, not only its list, so the money set just before is
    // stored with it.
    EXPECT_EQ(StoredJson()["Money"].get<double>(), 3.0);
}

// Uses a real database file, because the in-memory store cannot show the difference between what
// was written and what was committed. The process id in the name keeps parallel runs apart, and
// removing the file first gets rid of leftovers.
TEST_F(SavePointTest, AKillAfterASavePointKeepsItAndLosesOnlyWhatCameAfter) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tw_state_savepoint_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    {
        auto sqlite = std::make_shared<engine::SqlitePrefsStore>(file.string());
        engine::Prefs::Use(sqlite);
        // Drops a record that may have been loaded from the other store, so that the values below
        // start from the empty database.
        Restart();
        PlayerStorage::AddMoney(250.0f);
        PlayerStorage::UnlockContent({ContentKey::Toy_Dragon});
        PlayerStorage::SaveDataOnPoints();
        PlayerStorage::AddMoney(1000.0f);  // after the save point: lost with the process
        // The entry time has a key of its own outside the record. It is set without a commit, so
        // after the reopening the key must be missing and not merely hold an old value.
        PlayerStorage::SetLastEnterTime(engine::platform::PlatformServices::Clock().NowUtc());
        engine::Prefs::Use(nullptr);  // the store goes away without saving, as in a kill
    }
    auto reopened = std::make_shared<engine::SqlitePrefsStore>(file.string());
    engine::Prefs::Use(reopened);
    Restart();
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 250.0f);
    EXPECT_TRUE(PlayerStorage::IsContentUnlocked(ContentKey::Toy_Dragon));
    EXPECT_FALSE(engine::Prefs::HasKey(PlayerStorage::LAST_ENTER_TIME_KEY));
    // Both references to the store are given up before the file is removed, so the database is
    // closed by then.
    engine::Prefs::Use(nullptr);
    reopened.reset();
    std::filesystem::remove(file);
}

// ---- social-feed posts ----

using InstagramPostsTest = PlayerStorageFixture;

// Builds a sample post. The tests tell the posts apart by their likes, so the bytes matter only
// where a test passes its own.
InstagramCellData Post(int likes, std::vector<uint8_t> bytes = {1, 2, 3}) {
    InstagramCellData cell;
    cell.spriteBytes = std::move(bytes);
    cell.likesAmount = likes;
    return cell;
}

// A post is written under its own key as soon as it is added, but the link to it lives in the
// record. That is why the test saves the record before Restart; without the link the post would
// not be found again.
TEST_F(InstagramPostsTest, PostsAreNumberedFromOneAndStoredAtOnce) {
    PlayerStorage::AddInstagramCellData(Post(10, {0, 128, 255}));
    PlayerStorage::AddInstagramCellData(Post(20));
    PlayerStorage::AddInstagramCellData(Post(30));
    EXPECT_EQ(Stored("instCellData_1"), R"({"spriteBytes":[0,128,255],"likesAmount":10})");
    EXPECT_EQ(PlayerStorage::LoadedData().instagramCellsDataLinks,
              (std::vector<std::string>{"instCellData_1", "instCellData_2", "instCellData_3"}));
    PlayerStorage::AddInstagramCellData(Post(40));
    EXPECT_TRUE(engine::Prefs::HasKey("instCellData_4"));
    EXPECT_EQ(PlayerStorage::InstagramCellsData().size(), 4u);

    PlayerStorage::SaveDataOnPoints();
    Restart();
    const auto& posts = PlayerStorage::InstagramCellsData();
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0].spriteBytes, (std::vector<uint8_t>{0, 128, 255}));
    for (size_t i = 0; i < posts.size(); ++i) EXPECT_EQ(posts[i].likesAmount, 10 * static_cast<int>(i + 1));
}

// Of the five links, the first and the third can be read: a post without bytes is valid and gets
// an empty list. The second has 256, which does not fit in a byte, the fourth has nothing stored,
// and the fifth is not JSON.
TEST_F(InstagramPostsTest, UnreadablePostIsKeptAsideSkippedAndNumberingGoesOn) {
    engine::Prefs::SetString("instCellData_1", R"({"spriteBytes":[5],"likesAmount":1})");
    engine::Prefs::SetString("instCellData_2", R"({"spriteBytes":[256],"likesAmount":2})");
    engine::Prefs::SetString("instCellData_3", R"({"likesAmount":3})");
    engine::Prefs::SetString("instCellData_5", "not json");
    engine::Prefs::SetString(
        PlayerStorage::PLAYER_DATA_KEY,
        R"({"instagramCellsDataLinks":["instCellData_1","instCellData_2","instCellData_3",
                                 "instCellData_4","instCellData_5"]})");
    engine::LogCapture logs;
    const auto& posts = PlayerStorage::InstagramCellsData();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].likesAmount, 1);
    EXPECT_EQ(posts[1].likesAmount, 3);
    EXPECT_TRUE(posts[1].spriteBytes.empty());
    // The unreadable text is kept under the post's key with a suffix. The missing fourth post has
    // no text to keep and is only logged.
    EXPECT_EQ(Stored("instCellData_2_corrupt"), R"({"spriteBytes":[256],"likesAmount":2})");
    EXPECT_EQ(Stored("instCellData_5_corrupt"), "not json");
    EXPECT_TRUE(logs.Contains("instCellData_4"));
    // The record itself was readable, so damage in a post must not produce a copy of the record.
    EXPECT_TRUE(RecordCopies().empty());
    PlayerStorage::AddInstagramCellData(Post(6));
    // Numbering follows the highest number in use and not the count of posts that could be read:
    // two were, yet the next one is 6.
    EXPECT_EQ(PlayerStorage::LoadedData().instagramCellsDataLinks.back(), "instCellData_6");
}

// A reset record starts with no links while the old posts stay stored: new posts must not
// land on them. Numbering goes on past the highest key stored, gaps included.
TEST_F(InstagramPostsTest, NewPostsNeverOverwriteStoredOnes) {
    for (int likes : {1, 2, 3}) PlayerStorage::AddInstagramCellData(Post(likes));
    engine::Prefs::SetString("instCellData_7", R"({"likesAmount":7})");
    engine::Prefs::SetString("instCellData_9_corrupt", "x");  // not a post key
    // Deletes only the record. The posts stay in the store with nothing linking to them, as after
    // a save that was reset.
    engine::Prefs::DeleteKey(PlayerStorage::PLAYER_DATA_KEY);
    Restart();
    EXPECT_TRUE(PlayerStorage::LoadedData().instagramCellsDataLinks.empty());
    PlayerStorage::AddInstagramCellData(Post(100));
    PlayerStorage::AddInstagramCellData(Post(200));
    // The highest post key stored is 7, so the next two are 8 and 9. If the key with the suffix
    // counted as post 9, numbering would begin at 10 instead.
    EXPECT_EQ(PlayerStorage::LoadedData().instagramCellsDataLinks,
              (std::vector<std::string>{"instCellData_8", "instCellData_9"}));
    EXPECT_EQ(Stored("instCellData_1"), R"({"spriteBytes":[1,2,3],"likesAmount":1})");
    EXPECT_EQ(Stored("instCellData_7"), R"({"likesAmount":7})");
}

// Links to posts that are gone: one line with the count, and the next save drops them.
TEST_F(InstagramPostsTest, DeadLinksAreLoggedOnceAndDroppedAtTheNextSave) {
    nlohmann::json links = nlohmann::json::array();
    for (int i = 1; i <= 5000; ++i) links.push_back("instCellData_" + std::to_string(i));
    engine::Prefs::SetString("instCellData_2500", R"({"likesAmount":25})");
    engine::Prefs::SetString(PlayerStorage::PLAYER_DATA_KEY,
                             nlohmann::json{{"instagramCellsDataLinks", links}}.dump());
    engine::LogCapture logs;
    ASSERT_EQ(PlayerStorage::InstagramCellsData().size(), 1u);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.Contains("4999"));
    // The closing quote belongs to the search text: without it, instCellData_10 or
    // instCellData_1000 would match too.
    EXPECT_TRUE(logs.Contains("instCellData_1\""));
    PlayerStorage::SaveDataOnPoints();
    EXPECT_EQ(StoredJson()["instagramCellsDataLinks"], nlohmann::ordered_json::array({"instCellData_2500"}));
    logs.Clear();
    Restart();
    EXPECT_EQ(PlayerStorage::InstagramCellsData().size(), 1u);
    EXPECT_TRUE(logs.lines().empty());
    PlayerStorage::AddInstagramCellData(Post(1));
    // With the dead links gone, the highest number in use is 2500, so the next post is 2501 and
    // not 5001.
    EXPECT_EQ(PlayerStorage::LoadedData().instagramCellsDataLinks.back(), "instCellData_2501");
}

// ---- small keys ----

using PersistedKeysTest = PlayerStorageFixture;

// The returning wheel reads the engine's wall clock: a pinned instant in a zone of our choice.
class ReturningWheelClockTest : public PlayerStorageFixture {
protected:
    using Clock = engine::platform::ManualWallClock;
    // The clock carries the zone along with the instant because the entry time is stored as local
    // text. The zone decides which instant such a text stands for.
    void UseClock(engine::platform::UtcInstant now, engine::platform::UtcOffsetRule zone) {
        clock = std::make_shared<Clock>(now, std::move(zone));
        t->Service<engine::platform::PlatformServices>().SetClock(clock);
    }
    // Takes the digits of a local date and time as UTC without an offset, so expected values can
    // be written down directly in UTC.
    static engine::platform::UtcInstant Utc(int y, unsigned mo, unsigned d, int h, int mi = 0) {
        return engine::platform::UtcInstant{engine::platform::MakeLocalDateTime(y, mo, d, h, mi).time_since_epoch()};
    }
    // As a plain member the engine already exists when SetUp runs and is destroyed only after
    // TearDown.
    tw::test::TestEngine t;
    std::shared_ptr<Clock> clock;
};

TEST_F(ReturningWheelClockTest, IsDueAfterTwelveHours) {
    using namespace std::chrono;
    // The zone is five hours behind UTC. With no entry time stored, no time has passed and the
    // wheel is not due. After 11 h 59 min it is still not due, and after exactly 12 h it is, so
    // the limit itself counts.
    const auto now = Utc(2026, 6, 15, 12);
    UseClock(now, engine::platform::UtcOffsetRule::Fixed(minutes{-300}));
    EXPECT_FALSE(PlayerStorage::IsNotificationWheelReady());  // missing: reads as now
    EXPECT_EQ(PlayerStorage::LastEnterTime(), now);

    PlayerStorage::SetLastEnterTime(now - hours(11) - minutes(59));
    EXPECT_FALSE(PlayerStorage::IsNotificationWheelReady());
    PlayerStorage::SetLastEnterTime(now - hours(12));
    EXPECT_TRUE(PlayerStorage::IsNotificationWheelReady());
    EXPECT_EQ(PlayerStorage::LastEnterTime(), now - hours(12));
    // Twelve hours before noon UTC is midnight UTC on the 15th; five hours less gives 19:00 on the
    // 14th. The text is month first and carries no zone.
    EXPECT_EQ(Stored(PlayerStorage::LAST_ENTER_TIME_KEY), "06/14/2026 19:00:00");  // local, five hours behind
}

// Covers plain words, a month 13, a 30 February, text after a valid date and years outside the
// accepted range. Reading them as the present means that a damaged value delays the wheel but
// cannot make it due at once. The fixed zone of zero lets the texts be compared with UTC directly.
TEST_F(ReturningWheelClockTest, UnreadableOrOutOfRangeEntryTimesReadAsNowAndAreLogged) {
    const auto now = Utc(2026, 6, 15, 12);
    UseClock(now, engine::platform::UtcOffsetRule::Fixed(std::chrono::minutes{0}));
    for (const char* unreadable :
         {"yesterday", "13/01/2026 10:00:00", "02/30/2026 10:00:00", "06/15/2026 10:00:00 extra",
          "01/01/9999 00:00:00", "12/31/2999 23:59:59", "01/01/1677 00:00:00", "06/15/0001 10:00:00"}) {
        // A new capture for each value, so that a message about an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        engine::Prefs::SetString(PlayerStorage::LAST_ENTER_TIME_KEY, unreadable);
        EXPECT_EQ(PlayerStorage::LastEnterTime(), now) << unreadable;
        EXPECT_FALSE(PlayerStorage::IsNotificationWheelReady()) << unreadable;
        EXPECT_TRUE(log.Contains(unreadable)) << unreadable;
    }
    // The edges of what the device clock holds still read.
    engine::Prefs::SetString(PlayerStorage::LAST_ENTER_TIME_KEY, "01/01/1700 00:00:00");
    EXPECT_EQ(PlayerStorage::LastEnterTime(), Utc(1700, 1, 1, 0));
    // The year 1700 is far more than twelve hours ago, so the wheel is due. The year 2261 lies
    // ahead of the clock, so no time has passed and it is not.
    EXPECT_TRUE(PlayerStorage::IsNotificationWheelReady());
    engine::Prefs::SetString(PlayerStorage::LAST_ENTER_TIME_KEY, "12/31/2261 00:00:00");
    EXPECT_EQ(PlayerStorage::LastEnterTime(), Utc(2261, 12, 31, 0));
    EXPECT_FALSE(PlayerStorage::IsNotificationWheelReady());
}

TEST_F(ReturningWheelClockTest, TwelveHoursAreRealHoursAcrossADaylightSavingSwitch) {
    using namespace std::chrono;
    // One hour ahead of UTC, two from 01:00 UTC on the switch day: the local clock jumps 02:00 -> 03:00.
    const auto zone = engine::platform::UtcOffsetRule::Switches(minutes{60}, {{Utc(2027, 3, 28, 1), minutes{120}}});
    UseClock(Utc(2027, 3, 28, 2, 29), zone);  // 04:29 local
    // The text is converted with the offset that held at its own date, one hour, and not with the
    // two hours that hold at the current instant. Using the current offset would give 13:30 UTC
    // and make the wheel due an hour early.
    engine::Prefs::SetString(PlayerStorage::LAST_ENTER_TIME_KEY, "03/27/2027 15:30:00");  // 14:30 UTC
    EXPECT_EQ(PlayerStorage::LastEnterTime(), Utc(2027, 3, 27, 14, 30));
    EXPECT_FALSE(PlayerStorage::IsNotificationWheelReady());  // 12 h 59 min on the face, 11 h 59 min passed
    // Brings the time passed to exactly twelve hours, 14:30 to 02:30 UTC.
    clock->Advance(minutes{1});
    EXPECT_TRUE(PlayerStorage::IsNotificationWheelReady());
}

TEST_F(PersistedKeysTest, LuckyWheelFlagIsOneOrZero) {
    EXPECT_FALSE(PlayerStorage::IsNeededLuckyWheelForInstagram());
    PlayerStorage::SetIsNeededLuckyWheelForInstagram(true);
    EXPECT_EQ(engine::Prefs::GetInt("IsNeededRewardedWheelForInstagram"), 1);
    EXPECT_TRUE(PlayerStorage::IsNeededLuckyWheelForInstagram());
    PlayerStorage::SetIsNeededLuckyWheelForInstagram(false);
    // The default of 5 would come back if the key were gone, so this proves that false is stored
    // as a 0 and that the key is not deleted.
    EXPECT_EQ(engine::Prefs::GetInt("IsNeededRewardedWheelForInstagram", 5), 0);
    // Only a stored 1 reads as true; other nonzero numbers, such as this 2, do not.
    engine::Prefs::SetInt("IsNeededRewardedWheelForInstagram", 2);
    EXPECT_FALSE(PlayerStorage::IsNeededLuckyWheelForInstagram());
}

}  // namespace
