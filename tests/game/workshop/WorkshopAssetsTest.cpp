/*
 * Checks the shipped workshop assets, the checks themselves and the workshop's templates.
 * Registered checks run through AssetChecks::RunAll, which gives back problem texts that start
 * with the path of the asset concerned. The station list and scoring checks are also called
 * directly on hand-built data with faults planted in it. The template tests start an engine,
 * register the templates and then look them up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/framework/AssetChecks.h"
#include "game/state/LevelsData.h"
#include "game/workshop/ToyAccuracySettings.h"
#include "game/workshop/WorkshopAssets.h"
#include "game/workshop/WorkshopLevels.h"
#include "game/workshop/stations/StationTable.h"
#include "tests/game/workshop/StubSpot.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Searching backwards from position 0 can only match at the very start, so this is a prefix test.
// A path that begins another path would collect that one's problems too.
std::vector<std::string> ProblemsOf(const std::string& path) {
    std::vector<std::string> mine;
    for (const auto& p : AssetChecks::RunAll())
        if (p.rfind(path, 0) == 0) mine.push_back(p);
    return mine;
}

TEST(WorkshopAssetsTest, ShippedWorkshopAssetsPassTheirChecks) {
    engine::Log::SetQuiet(true);
    WorkshopAssets::RegisterChecks();
    for (const char* path : {ToyAccuracySettings::ResourcePath, "Ingame/ToyReferenceSettings",
                             WorkshopAssets::StationListsCheck}) {
        // Registration is tested on its own because a path without a check yields no problems, and
        // the emptiness test below would then pass without having looked at anything.
        const auto registered = AssetChecks::RegisteredPaths();
        EXPECT_NE(std::find(registered.begin(), registered.end(), path), registered.end()) << path;
        const auto problems = ProblemsOf(path);
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_TRUE(problems.empty()) << all;
    }
}

// What the asset check tool sees once the game registers the workshop's checks beside its own.
TEST(WorkshopAssetsTest, WithTheGamesChecksEveryShippedAssetIsSound) {
    engine::Log::SetQuiet(true);
    tw::test::TestEngine t;
    WorkshopLevels::RegisterTemplates();
    RegisterAssetChecks(t.engine());
    WorkshopAssets::RegisterChecks();
    const auto problems = AssetChecks::RunAll();
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(WorkshopAssetsTest, StationListsSwitchedByTheToyChoiceMustBeEquallyLong) {
    LevelsData d;
    // Five entries without stations are equally long, so the check has nothing to report.
    d.levelsData.resize(5);
    EXPECT_TRUE(WorkshopAssets::CheckStationLists(d).empty());
    d.levelsData[0].spots = {"A", "B"};
    // Entry 2 now has three stations against two in entry 0, which is the one expected problem.
    // Entry 3 has a single station and must not raise the count to two.
    d.levelsData[2].spots = {"A", "B", "C"};
    d.levelsData[3].spots = {"A"};  // repair lists are chosen before the level starts
    const auto problems = WorkshopAssets::CheckStationLists(d);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("levelsData[2].spots: 3 stations, but levelsData[0] has 2"), std::string::npos)
        << problems[0];
    // Without "C" both compared lists hold two stations. Entry 3 still has one, so its length is
    // again shown not to matter.
    d.levelsData[2].spots.pop_back();
    EXPECT_TRUE(WorkshopAssets::CheckStationLists(d).empty());
    // Entry 2 no longer exists here, and the check has to come back empty instead of comparing it.
    d.levelsData.resize(2);
    EXPECT_TRUE(WorkshopAssets::CheckStationLists(d).empty()) << "a short list is the level flow's check";
}

TEST(WorkshopAssetsTest, ScoringValuesAreChecked) {
    ToyAccuracySettings s;
    // Equal limits leave no range between them and count as one problem. With the share of 1.5 and
    // the negative money that makes exactly three, so the untouched defaults must pass.
    s.minGoodInfalteValue = 1.1f;
    s.maxGoodInfalteValue = 1.1f;
    s.colorPartGood = 1.5f;
    s.moneyForPaidSticker = -3;
    const auto problems = WorkshopAssets::CheckToyAccuracySettings(s);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_EQ(problems.size(), 3u) << all;
    EXPECT_NE(all.find("minGoodInfalteValue"), std::string::npos);
    EXPECT_NE(all.find("colorPartGood"), std::string::npos);
    EXPECT_NE(all.find("moneyForPaidSticker: negative money -3"), std::string::npos);

    // The first and the last money value of the asset, and a cap, are checked alike.
    s.moneyForDefaultToy = -1;
    // The three earlier faults are still in the settings, so the new ones are searched for by
    // their text and not counted.
    s.maxMoneyForChoosinStage = -4;
    s.maxMoneyForCanPaintingStage = -2;
    all.clear();
    for (const auto& p : WorkshopAssets::CheckToyAccuracySettings(s)) all += p + "\n";
    for (const char* field :
         {"moneyForDefaultToy: negative money -1", "maxMoneyForChoosinStage: negative money -4",
          "maxMoneyForCanPaintingStage: negative money -2"})
        EXPECT_NE(all.find(field), std::string::npos) << all;
}

TEST(WorkshopAssetsTest, TemplatesAreRegisteredUnderTheNamesTheGameConfigUses) {
    tw::test::TestEngine t;
    WorkshopLevels::RegisterTemplates();
    for (const char* name : {"WorkshopNewToyLevel", "WorkshopRepairLevel", "WinningSpot"})
        EXPECT_NE(engine::Prefab::Find(name), nullptr) << name;
}

// A line of the station table is a template under its name that builds a station; no
// name is given twice.
TEST(WorkshopAssetsTest, StationLinesBecomeTemplatesThatBuildStations) {
    tw::test::TestEngine t;
    WorkshopLevels::RegisterTemplates();
    // The lines are copied so that the stub can join them without touching the table. It goes
    // through the same registration as a real line.
    std::vector<StationEntry> lines(StationTable::Entries().begin(), StationTable::Entries().end());
    StationTable::RegisterTemplate(tw::test::StubSpotEntry);
    lines.push_back(tw::test::StubSpotEntry);
    std::set<std::string> names;
    for (const StationEntry& line : lines) {
        // The insertion reports false for a name already in the set. This is an expectation, so
        // the remaining lines are still tried, while the null checks below must stop the test
        // before the pointer is used.
        EXPECT_TRUE(names.insert(line.name).second) << line.name << " is listed twice";
        const engine::Prefab* prefab = engine::Prefab::Find(line.name);
        ASSERT_NE(prefab, nullptr) << line.name;
        engine::GameObject* built = prefab->Instantiate();
        ASSERT_NE(built, nullptr) << line.name;
        EXPECT_NE(built->GetComponent<InteractionSpot>(), nullptr) << line.name << " builds no station";
    }
}

}  // namespace
