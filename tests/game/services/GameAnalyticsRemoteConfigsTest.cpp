/*
 * Checks how the text of a remote value becomes a switch, a number or a string, and when a default
 * takes its place. The fixture tests install a fake analytics service and edit its map directly,
 * so the next read sees the change. The defaults come from the DefaultRemoteConfig asset, which
 * one test replaces through a temporary asset root. The last two tests run the local service on a
 * JSON file instead, where values count only after Initialize and some pumping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <chrono>
#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "game/framework/ResourceAsset.h"
#include "game/services/DefaultRemoteConfig.h"
#include "game/services/GameAnalyticsRemoteConfigs.h"
#include "tests/game/services/ServicesGameFixture.h"

using namespace tw;

namespace {

// Remote values as the analytics service would hand them out.
class FakeAnalytics : public engine::platform::AnalyticsService {
public:
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void AddProgressionEvent(engine::platform::ProgressionStatus, const std::string&, const std::string&,
                             const std::string&) override {}
    void AddDesignEvent(const std::string&) override {}
    bool IsRemoteConfigsReady() const override { return ready; }
    // Only a missing key gives the caller's default. A stored text is returned as it is, so blank
    // or malformed text reaches the parsing that these tests are about.
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    bool ready = true;
    std::map<std::string, std::string> values;
};

class GameAnalyticsRemoteConfigsTest : public test::ServicesGameTest {
protected:
    // Members are initialised before the constructor body runs, so fake already exists here
    // although it is declared below. The fixture keeps its own pointer, which lets a test change
    // the values after the service has been installed.
    GameAnalyticsRemoteConfigsTest() { services().SetAnalytics(fake); }
    std::shared_ptr<FakeAnalytics> fake = std::make_shared<FakeAnalytics>();
};

// A switch is read as a whole number with surrounding blanks ignored: 1 is true and any other
// number is false. Text that is no whole int leaves the default standing, which covers "1.0",
// "true" and 99999999999, too large for an int. So "2" with default true gives false, while "yes"
// with default true gives true.
TEST_F(GameAnalyticsRemoteConfigsTest, SwitchesReadOneAsTrueOtherNumbersAsFalseAndTextAsTheDefault) {
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    // In the rows that parse, the default is the opposite of the expected result, so a wrong fall
    // back to it would fail. In the other rows the two are equal.
    const Case cases[] = {
        {"1", false, true},     {"0", true, false},     {"2", true, false},          {"-1", true, false},
        {"yes", true, true},    {"yes", false, false},  {"abc", false, false},       {" 1 ", false, true},
        {"\t0\n", true, false}, {"   ", true, true},    {"", false, false},          {"1.0", false, false},
        {"+1", false, true},    {"true", false, false}, {"99999999999", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' default " + (c.defaultValue ? "true" : "false"));
        fake->values["bonus_wheel"] = c.text;
        EXPECT_EQ(GameAnalyticsRemoteConfigs::GetRemoteConfigValue("bonus_wheel", c.defaultValue),
                  c.expected);
    }
}

TEST_F(GameAnalyticsRemoteConfigsTest, PropertiesReadTheirKeysOverTheAssetDefaults) {
    // The fake's map is still empty, so these five reads show the asset defaults that the values
    // below have to override.
    EXPECT_EQ(GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview(), 3);
    EXPECT_EQ(GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange(), 500);
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowFirstWheel());
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowInstagramWheel());
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowBonusWheel());

    // The assignment replaces the whole map. The "2" is a number other than 1 and turns its wheel
    // off, while "yes" is no number, so the bonus wheel keeps its default of true.
    fake->values = {{"app_review_lvl", "5"},
                    {"bid_spread_range", "250"},
                    {"welcoming_wheel", "0"},
                    {"instagram_wheel", "2"},
                    {"bonus_wheel", "yes"}};
    EXPECT_EQ(GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview(), 5);
    EXPECT_EQ(GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange(), 250);
    EXPECT_FALSE(GameAnalyticsRemoteConfigs::CanShowFirstWheel());
    EXPECT_FALSE(GameAnalyticsRemoteConfigs::CanShowInstagramWheel());
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowBonusWheel());
}

// Both readers take the same key but differ at the low end: the plain read returns the parsed
// number, while the bid range is raised to at least 1. For "-5" they give -5 and 1. When parsing
// fails both give 500, one from the argument and the other from the asset default.
TEST_F(GameAnalyticsRemoteConfigsTest, NumbersParseWholeOrGiveTheDefaultAndTheBidRangeIsAtLeastOne) {
    struct Case {
        const char* text;
        int value;  // GetRemoteConfigValue(key, 500)
        int range;  // AuctionParticipantBidSpreadRange()
    };
    // The last three rows sit at the ends of int. 2147483647 and -2147483648 still parse, while
    // 2147483648 is one too many and gives the default rather than being clamped to INT_MAX.
    const Case cases[] = {
        {"abc", 500, 500},
        {" 42 ", 42, 42},
        {"+7", 7, 7},
        {"-5", -5, 1},
        {"0", 0, 1},
        {"1", 1, 1},
        {"1.5", 500, 500},
        {"", 500, 500},
        {"99999999999", 500, 500},
        {"2147483647", INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, 1},
        {"2147483648", 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        fake->values["bid_spread_range"] = c.text;
        EXPECT_EQ(GameAnalyticsRemoteConfigs::GetRemoteConfigValue("bid_spread_range", 500), c.value);
        EXPECT_EQ(GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange(), c.range);
    }
    // Strings are neither parsed nor trimmed, so the blanks around the stored text survive, unlike
    // those around " 42 " above.
    EXPECT_EQ(GameAnalyticsRemoteConfigs::GetRemoteConfigValue("text_key", "fallback"), "fallback");
    fake->values["text_key"] = " as is ";
    EXPECT_EQ(GameAnalyticsRemoteConfigs::GetRemoteConfigValue("text_key", "fallback"), " as is ");
}

TEST_F(GameAnalyticsRemoteConfigsTest, DefaultsComeFromTheAssetWhenItSetsOthers) {
    engine::test::ServicesTempDir root;
    std::filesystem::create_directories(root.File("resources/Configs"));
    root.Write("resources/Configs/DefaultRemoteConfig.json",
               R"({"auctionParticipantBidSpreadRange": 250, "isNeededBonusWheel": false})");
    engine::Assets::SetRoot(root.path());
    // Unreadable text forces the fall back to the default, so a result of 250 can only come from
    // the file written above; the usual default is 500.
    fake->values["bid_spread_range"] = "abc";
    // The three values are read while the temporary root is set and kept in locals, because the
    // checks run after the root has been changed again.
    const int range = GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange();
    const bool bonus = GameAnalyticsRemoteConfigs::CanShowBonusWheel();
    const int review = GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview();
    engine::Assets::SetRoot("");
    EXPECT_EQ(range, 250);
    EXPECT_FALSE(bonus);
    EXPECT_EQ(review, 3);  // the field default where the asset is silent
}

TEST_F(GameAnalyticsRemoteConfigsTest, ReadyFollowsTheAnalyticsService) {
    fake->ready = false;
    EXPECT_FALSE(GameAnalyticsRemoteConfigs::IsReady());
    fake->ready = true;
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::IsReady());
}

TEST(GameAnalyticsRemoteConfigsLocalTest, TheLocalServiceServesTheFileOnceItIsReady) {
    // Declared before the engine and so destroyed after it: the directory outlives the services
    // that read the file in it.
    engine::test::ServicesTempDir dir;
    test::TestEngine t;
    auto& services = t->Service<engine::platform::PlatformServices>();
    engine::platform::ServicesSettings settings;
    settings.remoteConfigFile =
        dir.Write("remote.json", R"({"analytics":{"bonus_wheel":"0","app_review_lvl":"7"}})");
    services.SetSettings(settings);
    services.analytics().Initialize();
    // Initialize returns before the values are in. Until the service is ready the file's "0" does
    // not count, and the bonus wheel still reads as true.
    EXPECT_FALSE(GameAnalyticsRemoteConfigs::IsReady());
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowBonusWheel());  // defaults until then
    ASSERT_TRUE(engine::test::PumpServices(t, [] { return GameAnalyticsRemoteConfigs::IsReady(); }));
    EXPECT_FALSE(GameAnalyticsRemoteConfigs::CanShowBonusWheel());
    EXPECT_EQ(GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview(), 7);
    // The file has no entry for this wheel, so its default holds even when the service is ready.
    EXPECT_TRUE(GameAnalyticsRemoteConfigs::CanShowFirstWheel());
}

// Wrong-typed values in the fetched file: one warning naming each key, then its default.
TEST(GameAnalyticsRemoteConfigsLocalTest, WrongTypedValuesWarnOnceNamingTheKeyAndGiveTheDefault) {
    engine::test::ServicesTempDir dir;
    test::TestEngine t;
    auto& services = t->Service<engine::platform::PlatformServices>();
    engine::platform::ServicesSettings settings;
    // Each value fails in its own way: a number too large for an int, plain text, an object, a
    // null and an array. The second section feeds the separate remote config service a text that
    // is no boolean.
    settings.remoteConfigFile = dir.Write("remote.json", R"({"analytics": {
        "app_review_lvl": "99999999999999999999", "welcoming_wheel": "yes, please",
        "bid_spread_range": {}, "instagram_wheel": null, "bonus_wheel": [1]},
        "remote_config": {"is_review_phase_android": "yes"}})");
    services.SetSettings(settings);
    // Capturing starts before Initialize, so a warning is counted whether it is written while
    // loading or while reading.
    engine::LogCapture logs;
    services.analytics().Initialize();
    ASSERT_TRUE(engine::test::PumpServices(t, [] { return GameAnalyticsRemoteConfigs::IsReady(); }));
    const auto& defaults = DefaultRemoteConfig::Get();
    // The second pass has to give the same defaults without writing the warnings again; the count
    // at the end allows one line for each key.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(GameAnalyticsRemoteConfigs::RequiredLevelToShowInAppReview(), defaults.requiredLevelToShowInAppReview);
        EXPECT_EQ(GameAnalyticsRemoteConfigs::CanShowFirstWheel(), defaults.isNeededWelcomingWheel);
        EXPECT_EQ(GameAnalyticsRemoteConfigs::AuctionParticipantBidSpreadRange(),
                  std::max(1, defaults.auctionParticipantBidSpreadRange));
        EXPECT_EQ(GameAnalyticsRemoteConfigs::CanShowInstagramWheel(), defaults.isNeededInstagramWheel);
        EXPECT_EQ(GameAnalyticsRemoteConfigs::CanShowBonusWheel(), defaults.isNeededBonusWheel);
    }
    // The flag is set only in the activation callback, which is requested from the fetch callback,
    // so the pump below waits for both steps.
    bool fetched = false;
    // The default is true, so a true result shows that "yes" was replaced by the default and not
    // read as false.
    services.remoteConfig().SetDefaultsAsync({{"is_review_phase_android", "true"}}, nullptr);
    services.remoteConfig().FetchAsync(std::chrono::seconds(0), [&](const engine::platform::FetchTask&) {
        services.remoteConfig().ActivateAsync([&] { fetched = true; });
    });
    ASSERT_TRUE(engine::test::PumpServices(t, [&] { return fetched; }));
    EXPECT_TRUE(services.remoteConfig().GetBool("is_review_phase_android"));
    EXPECT_TRUE(services.remoteConfig().GetBool("is_review_phase_android"));
    for (const char* key : {"app_review_lvl", "welcoming_wheel", "bid_spread_range", "instagram_wheel", "bonus_wheel",
                            "is_review_phase_android"}) {
        // The key is searched for together with its quotes, so a longer name that contains it
        // would not be counted.
        int lines = 0;
        for (const auto& line : logs.lines())
            lines += line.level == engine::LogLevel::Warning && line.text.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_EQ(lines, 1) << key;
    }
}

}  // namespace
