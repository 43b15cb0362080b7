// Reading and writing TW_FIELDS structs: every supported type, defaults, nulls, and errors
// that name file, member path, expected and found.
#include "engine/assets/JsonFields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <stdexcept>

// The shape designers' settings have, declared at global scope with a nested type.
struct LikeBarSettings {
    struct Bar {
        int minLikesAmount = 0;
        int maxLikesAmount = 0;
        float additionalLikesMultiplier = 0;
    };
    std::vector<Bar> likeBarsSettings;
};
TW_FIELDS(LikeBarSettings::Bar, minLikesAmount, maxLikesAmount, additionalLikesMultiplier)
TW_FIELDS(LikeBarSettings, likeBarsSettings)

// Settings the game cannot do without: the day plan and its tasks must be there.
struct DayPlan {
    struct Day {
        std::vector<int> dayTasks;
        // Not listed as required, so a day without it keeps 0.
        int bonus = 0;
    };
    Day firstDay;
    std::vector<Day> laterDays;
    float speed = 1.0f;
};
TW_FIELDS(DayPlan::Day, dayTasks, bonus)
TW_REQUIRED(DayPlan::Day, dayTasks)
TW_FIELDS(DayPlan, firstDay, laterDays, speed)
TW_REQUIRED(DayPlan, firstDay, laterDays)

namespace fixtures {

// The values have gaps, so writing a position instead of the number would show up: Angry must be
// written as 7.
enum class Mood { Happy = 1, Sad = 2, Angry = 7 };
// The underlying type sets the accepted range: 200 fits in a uint8_t, while 300 is refused with
// "from 0 to 255".
enum Size : uint8_t { Small = 0, Large = 200 };

// An odd shape with its own hooks: "min..max".
struct Range {
    int min = 0;
    int max = 0;
    bool operator==(const Range&) const = default;
};
// Splits at the first "..": for "3..7" dots is 1, so min is read from "3" and max from the text
// starting at index 3, "7".
void FromJson(const nlohmann::json& j, Range& out, engine::JsonReadContext& ctx) {
    // Given a JSON value, Fail words the message itself as "expected ..., found ..." with the kind
    // of value. The form with one argument below takes the whole message, so the bad text can be
    // quoted.
    if (!j.is_string()) ctx.Fail("range \"min..max\"", j);
    const std::string text = j.get<std::string>();
    const size_t dots = text.find("..");
    if (dots == std::string::npos) ctx.Fail("expected range \"min..max\", found \"" + text + "\"");
    out.min = std::stoi(text.substr(0, dots));  // throws std::invalid_argument on "x"
    out.max = std::stoi(text.substr(dots + 2));
}
// Must produce exactly what FromJson parses, or the round trip breaks.
nlohmann::ordered_json ToJson(const Range& r) {
    return std::to_string(r.min) + ".." + std::to_string(r.max);
}

struct Inner {
    int id = 0;
    std::string label = "none";
    bool operator==(const Inner&) const = default;
};

// Holds the supported member kinds side by side. The defaulted comparison takes in a new member by
// itself, but the member must also be added to TW_FIELDS and get a value in FullSample, or the
// round trip either fails or tests just its default.
struct Everything {
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    unsigned seed = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Mood mood = Mood::Happy;
    Size size = Small;
    std::vector<int> numbers;
    std::vector<Inner> inners;
    std::map<std::string, float> weights;
    std::map<std::string, Inner> byName;
    std::optional<int> maybe;
    std::optional<Inner> maybeInner;
    Inner inner;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    engine::Color color;
    std::vector<std::vector<float>> grid;
    std::vector<bool> bits;
    Range range;
    bool operator==(const Everything&) const = default;
};

// The defaults are deliberately not empty, so that a null clearing a member can be told from a
// member left alone.
struct Defaults {
    std::vector<int> numbers{1, 2, 3};
    std::string name = "default";
    Inner inner{5, "five"};
    std::optional<int> maybe = 4;
    std::map<std::string, int> table{{"a", 1}};
    int count = 9;
};

}  // namespace fixtures

namespace fixtures {
TW_FIELDS(Inner, id, label)
TW_FIELDS(Everything, flag, count, big, seed, ratio, precise, name, mood, size, numbers, inners, weights,
          byName, maybe, maybeInner, inner, v2, v3, v4, color, grid, bits, range)
TW_FIELDS(Defaults, numbers, name, inner, maybe, table, count)
}  // namespace fixtures

namespace engine {
namespace {

using fixtures::Everything;

// Used as a label for error messages; the JSON comes from strings in the tests and no such file is
// opened.
const char* const kFile = "assets/resources/Ingame/LikesSettings.json";

// Starts from T's member defaults and reads over them. Parsing happens before JsonRead, so the
// text must be valid JSON: a syntax error would surface as nlohmann's exception, not as an
// AssetError.
template <class T>
T Read(const std::string& text) {
    T out;
    JsonRead(nlohmann::json::parse(text), out, kFile);
    return out;
}

// Sample values picked to expose lossy conversions. Tests compare against several of them by
// value, so a change here has to be carried over to the shape tests below.
Everything FullSample() {
    Everything e;
    e.flag = true;
    e.count = -42;
    e.big = 9007199254740993LL;  // not exact as a double
    // Above 2147483647, so it fails if it passes through a signed int.
    e.seed = 4000000000u;
    e.ratio = 0.1f;
    e.precise = 1.0 / 3.0;
    // Needs escaped quotes and holds a four-byte UTF-8 character.
    e.name = "Toy \"Bear\" \xf0\x9f\xa7\xb8";
    e.mood = fixtures::Mood::Angry;
    e.size = fixtures::Large;
    // Unsorted, to show that arrays keep their order.
    e.numbers = {3, 1, 2};
    e.inners = {{1, "one"}, {2, ""}};
    e.weights = {{"zeta", 0.25f}, {"alpha", 3.0f}};
    e.byName = {{"bear", {7, "brown"}}};
    // A present zero, which must not turn into "no value"; the next member covers the truly empty
    // optional.
    e.maybe = 0;
    e.maybeInner = std::nullopt;
    e.inner = {99, "inner"};
    e.v2 = {1.5f, -2.0f};
    e.v3 = {0.1f, 0.2f, 0.3f};
    e.v4 = {1, 2, 3, 4};
    e.color = {0.2f, 0.4f, 0.6f, 0.8f};
    // Rows of different length, an empty one, and a negative zero whose sign has to survive.
    e.grid = {{1.0f, 2.5f}, {}, {-0.0f}};
    e.bits = {true, false, true};
    e.range = {3, 7};
    return e;
}

TEST(JsonFieldsTest, EverySupportedTypeRoundTripsThroughText) {
    const Everything original = FullSample();
    const std::string text = JsonWrite(original).dump(2);
    Everything back;
    JsonRead(nlohmann::json::parse(text), back, kFile);
    EXPECT_EQ(back, original) << text;
    // Equality can't see this, because -0.0f == 0.0f.
    EXPECT_TRUE(std::signbit(back.grid[2][0]));
}

TEST(JsonFieldsTest, WritesMembersInDeclarationOrder) {
    // ordered_json keeps the order of insertion; a plain nlohmann::json would sort the keys and
    // hide the declaration order.
    const nlohmann::ordered_json written = JsonWrite(FullSample());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    // clang-format off
    EXPECT_EQ(keys, (std::vector<std::string>{
        "flag", "count", "big", "seed", "ratio", "precise", "name", "mood", "size", "numbers", "inners",
        "weights", "byName", "maybe", "maybeInner", "inner", "v2", "v3", "v4", "color", "grid", "bits", "range"}));
    // clang-format on

    LikeBarSettings likes;
    // 0.1f must be written as 0.1, not as the longer digits that appear when the float is widened
    // to a double.
    likes.likeBarsSettings = {{10, 20, 0.1f}, {20, 50, 1.5f}};
    EXPECT_EQ(
        JsonWrite(likes).dump(),
        R"({"likeBarsSettings":[{"minLikesAmount":10,"maxLikesAmount":20,"additionalLikesMultiplier":0.1},)"
        R"({"minLikesAmount":20,"maxLikesAmount":50,"additionalLikesMultiplier":1.5}]})");
}

TEST(JsonFieldsTest, WrittenShapesOfEnumsVectorsColoursAndHooks) {
    const auto j = JsonWrite(FullSample());
    EXPECT_EQ(j["mood"], 7);
    // An empty optional is written as null and not left out, so the key is still there.
    EXPECT_EQ(j["maybeInner"], nullptr);
    EXPECT_EQ(j["v3"].dump(), R"({"x":0.1,"y":0.2,"z":0.3})");
    EXPECT_EQ(j["color"].dump(), R"({"r":0.2,"g":0.4,"b":0.6,"a":0.8})");
    EXPECT_EQ(j["range"], "3..7");
    // std::map iterates by key, so alpha comes first although the sample lists zeta first. The 3.0
    // keeps its decimal point and so stays a float in the text.
    EXPECT_EQ(j["weights"].dump(), R"({"alpha":3.0,"zeta":0.25})");
}

TEST(JsonFieldsTest, FloatsReadBackBitForBit) {
    // Short decimals, the extremes of the float range, the smallest normal and subnormal values,
    // 2^24 (beyond which floats skip whole numbers) and negative zero.
    const float cases[] = {0.1f,        1.0f / 3.0f, 123456.789f, 1e-30f,
                           FLT_MAX,     -FLT_MAX,    FLT_MIN,     std::numeric_limits<float>::denorm_min(),
                           16777216.0f, -0.0f,       2.5e-8f};
    for (float f : cases) {
        Everything e;
        e.ratio = f;
        const Everything back = Read<Everything>(JsonWrite(e).dump());
        // Compares the bit patterns, since == would accept 0.0 for -0.0. memcpy is the
        // well-defined way to get at them.
        uint32_t a, b;
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back.ratio, 4);
        EXPECT_EQ(a, b) << f << " written as " << JsonWrite(e)["ratio"].dump();
    }
}

TEST(JsonFieldsTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Starts from a filled object and not from defaults, so any member reset by the read would
    // show. The nested inner is also read in place: its label changes to "x" and its id stays 99.
    Everything back = FullSample();
    JsonRead(nlohmann::json::parse(R"({"count": 5, "someday": [1, 2], "inner": {"label": "x"}})"), back,
             kFile);
    Everything expected = FullSample();
    expected.count = 5;
    expected.inner.label = "x";  // id kept
    EXPECT_EQ(back, expected);
}

TEST(JsonFieldsTest, NullMeansEmptyOrDefault) {
    // Null empties lists, strings, maps and optionals. For a struct it gives the type's own
    // defaults: inner becomes {0, "none"}, not the {5, "five"} that Defaults sets. count is
    // absent, not null, and keeps 9; a null there would be an error.
    const auto d = Read<fixtures::Defaults>(
        R"({"numbers": null, "name": null, "inner": null, "maybe": null, "table": null})");
    EXPECT_TRUE(d.numbers.empty());
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.inner, (fixtures::Inner{0, "none"}));
    EXPECT_EQ(d.maybe, std::nullopt);
    EXPECT_TRUE(d.table.empty());
    EXPECT_EQ(d.count, 9);

    EXPECT_TRUE(Read<LikeBarSettings>(R"({"likeBarsSettings": null})").likeBarsSettings.empty());
    // A null element still takes up its place in the array, so the object after it is at index 1.
    EXPECT_EQ(Read<LikeBarSettings>(R"({"likeBarsSettings": [null, {"maxLikesAmount": 3}]})")
                  .likeBarsSettings.at(1)
                  .maxLikesAmount,
              3);
}

TEST(JsonFieldsTest, AcceptedAlternativeForms) {
    // Whole numbers may be written as 3.0 or 1e2 for an integer member, vectors may be arrays, and
    // colours may be hex text. A vector given as an object may leave out components: v3 has no y
    // and gets 0.
    const auto e = Read<Everything>(R"({
        "count": 3.0, "ratio": 2, "precise": 7, "big": -9223372036854775808, "mood": 2,
        "v2": [1, 2], "v3": {"x": 1, "z": 3}, "v4": [1, 2, 3, 4],
        "color": "#FF000080", "inner": {"id": 1e2}, "maybe": 12, "maybeInner": {"id": 3}
    })");
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.ratio, 2.0f);
    EXPECT_EQ(e.precise, 7.0);
    EXPECT_EQ(e.big, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(e.mood, fixtures::Mood::Sad);
    EXPECT_EQ(e.v2, glm::vec2(1, 2));
    EXPECT_EQ(e.v3, glm::vec3(1, 0, 3));
    EXPECT_EQ(e.v4, glm::vec4(1, 2, 3, 4));
    // The last hex pair is alpha: 80 is 128, so 128/255.
    EXPECT_EQ(e.color, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(e.inner.id, 100);
    EXPECT_EQ(e.maybe, 12);
    ASSERT_TRUE(e.maybeInner.has_value());
    EXPECT_EQ(*e.maybeInner, (fixtures::Inner{3, "none"}));

    // Hex 33 is 51, and 51/255 is 0.2. Without a fourth pair, alpha is 1.
    EXPECT_EQ(Read<Everything>(R"({"color": "#336699"})").color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // Channels left out of the object form keep the default colour: 0 for green and blue, 1 for
    // alpha.
    EXPECT_EQ(Read<Everything>(R"({"color": {"r": 0.5}})").color, Color(0.5f, 0.0f, 0.0f, 1.0f));
}

struct ErrorCase {
    const char* json;
    const char* message;  // what() after "<file>: "
};

// googletest finds this overload by its name and uses it to show the parameter, so a failing case
// prints its JSON instead of two pointers.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.json;
}

// "inners[2].id: ..." -> "3_inners_2_id"
std::string CaseName(const ::testing::TestParamInfo<ErrorCase>& info) {
    // googletest wants unique test names made of letters, digits and underscores. The index makes
    // them unique, since several cases share a path such as "count".
    const std::string message = info.param.message;
    const size_t colon = message.find(": ");
    std::string name = std::to_string(info.index) + "_";
    // Takes the member path before the first ": ", with one underscore for each other character:
    // "grid[1][1]" at index 13 gives "13_grid_1__1_". A message that begins with "expected" has no
    // path and leaves just the index, as in "26_". isalnum needs the cast because a negative char
    // is undefined behaviour.
    for (char c : message.substr(0, message.rfind("expected", 0) == 0 ? 0 : colon))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class JsonFieldsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonFieldsErrorTest, NamesFilePathExpectedAndFound) {
    try {
        Read<Everything>(GetParam().json);
        FAIL() << "no error for " << GetParam().json;
    } catch (const AssetError& e) {
        // Compares the whole text, so rewording a message in the reader means updating the cases
        // below.
        EXPECT_EQ(std::string(e.what()), std::string(kFile) + ": " + GetParam().message);
    }
}

// The number cases sit just past a limit: 9223372036854775808 is one more than int64_t can hold,
// and 1e300 fits a double but not a float. Messages name the full path through arrays, maps,
// optionals and structs. An error at the top level has no path, so the message follows the file
// name directly. New cases are best added at the end, because the index is part of each test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFieldsErrorTest,
    ::testing::Values(
        ErrorCase{R"({"inners": [{}, {}, {"id": "3"}]})", "inners[2].id: expected integer, found string"},
        ErrorCase{R"({"count": 2.5})", "count: expected integer, found number 2.5"},
        ErrorCase{R"({"count": null})", "count: expected integer, found null"},
        ErrorCase{R"({"count": 3000000000})",
                  "count: expected integer from -2147483648 to 2147483647, found 3000000000"},
        ErrorCase{R"({"big": 9223372036854775808})",
                  "big: expected integer from -9223372036854775808 to 9223372036854775807, found "
                  "9223372036854775808"},
        ErrorCase{R"({"seed": -1})", "seed: expected integer from 0 to 4294967295, found -1"},
        ErrorCase{R"({"size": 300})", "size: expected integer from 0 to 255, found 300"},
        ErrorCase{R"({"mood": "Happy"})", "mood: expected integer, found string"},
        ErrorCase{R"({"flag": 1})", "flag: expected boolean, found integer"},
        ErrorCase{R"({"ratio": "fast"})", "ratio: expected number, found string"},
        ErrorCase{R"({"ratio": 1e300})", "ratio: expected number within float range, found number 1e+300"},
        ErrorCase{R"({"name": 5})", "name: expected string, found integer"},
        ErrorCase{R"({"numbers": {"a": 1}})", "numbers: expected array, found object"},
        ErrorCase{R"({"grid": [[1], [2, "x"]]})", "grid[1][1]: expected number, found string"},
        ErrorCase{R"({"byName": {"bear": {"label": 3}}})",
                  "byName.bear.label: expected string, found integer"},
        ErrorCase{R"({"weights": [1]})", "weights: expected object, found array"},
        ErrorCase{R"({"inner": [1]})", "inner: expected object, found array"},
        ErrorCase{R"({"maybeInner": {"id": true}})", "maybeInner.id: expected integer, found boolean"},
        ErrorCase{R"({"v3": [1, 2]})", R"(v3: expected vec3 ({"x","y","z"} or [x, y, z]), found array of 2)"},
        ErrorCase{R"({"v2": {"y": "up"}})", "v2.y: expected number, found string"},
        ErrorCase{
            R"({"color": "blue"})",
            R"(color: expected color ("#RRGGBB", "#RRGGBBAA" or {"r","g","b","a"}), found string "blue")"},
        ErrorCase{
            R"({"color": "#12345"})",
            R"(color: expected color ("#RRGGBB", "#RRGGBBAA" or {"r","g","b","a"}), found string "#12345")"},
        ErrorCase{R"({"color": [1, 0, 0]})",
                  R"(color: expected color ("#RRGGBB", "#RRGGBBAA" or {"r","g","b","a"}), found array)"},
        ErrorCase{R"({"bits": [true, 0]})", "bits[1]: expected boolean, found integer"},
        ErrorCase{R"({"range": 5})", R"(range: expected range "min..max", found integer)"},
        ErrorCase{R"({"range": "3..x"})", "range: stoi"},  // a hook's own exception, placed by path
        ErrorCase{R"([1, 2])", "expected object, found array"}),
    CaseName);

TEST(JsonFieldsTest, RequiredMembersMustBeThere) {
    // Required means present, not filled: an empty laterDays is accepted.
    const DayPlan plan = Read<DayPlan>(R"({"firstDay": {"dayTasks": [0, 2]}, "laterDays": []})");
    EXPECT_EQ(plan.firstDay.dayTasks, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(plan.speed, 1.0f);  // not required: its default
    // Absent and null get different messages, and the rule also holds inside nested structs and
    // array elements: in the fourth case the first later day is complete, so the error points to
    // laterDays[1]. A null document is refused as well and doesn't produce a plan made of
    // defaults.
    const ErrorCase cases[] = {
        {R"({"laterDays": []})", "firstDay: required member is missing"},
        {R"({"firstDay": null, "laterDays": []})", "firstDay: required member is null"},
        {R"({"firstDay": {"bonus": 1}, "laterDays": []})", "firstDay.dayTasks: required member is missing"},
        {R"({"firstDay": {"dayTasks": []}, "laterDays": [{"dayTasks": [1]}, {}]})",
         "laterDays[1].dayTasks: required member is missing"},
        {R"({"firstDay": {"dayTasks": []}})", "laterDays: required member is missing"},
        {"null", "expected object, found null"},
    };
    for (const ErrorCase& c : cases) {
        try {
            Read<DayPlan>(c.json);
            // ADD_FAILURE doesn't return as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(kFile) + ": " + c.message);
        }
    }
}

TEST(JsonFieldsTest, LikesSettingsErrorReadsAsDesignersSeeIt) {
    try {
        // The two empty bars are valid and keep their defaults; they are there so that the
        // reported index is 2.
        Read<LikeBarSettings>(R"({"likeBarsSettings": [{}, {}, {"maxLikesAmount": "many"}]})");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(),
                     "assets/resources/Ingame/LikesSettings.json: likeBarsSettings[2].maxLikesAmount: "
                     "expected integer, found string");
    }
}

}  // namespace
}  // namespace engine
