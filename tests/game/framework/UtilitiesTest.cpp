/*
 * Runs the framework's free helpers against fixed inputs: the seeded random generator, whole-word
 * replacement, path cutting, list clean-up, text and number formatting, and the quaternion and
 * layer-mask functions. Where a test loops over cases, the input is streamed into the assertion,
 * so a failure names its row. The tests need no running engine and share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/CRandom.h"
#include "game/framework/CoreExt.h"
#include "game/framework/EngineExt.h"
#include "game/framework/FloatToUiExtension.h"
#include "game/framework/NotImplementedException.h"

using namespace tw;

namespace {

TEST(CRandomTest, SeedsGiveTheirFixedSequences) {
    struct Case {
        int seed;
        std::vector<int> first;
    };
    // The exact outputs are pinned, not just their repeatability. A change to the generator's
    // arithmetic or to how it spreads the seed fails here, even if the new numbers are just as
    // random.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
    };
    for (const Case& c : cases) {
        Utility::CRandom r(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.first.size(); ++i) got.push_back(r.Next());
        EXPECT_EQ(got, c.first) << "seed " << c.seed;
        // Read after five draws, so Seed() has to return the number passed in and not the state
        // that moves on with each draw.
        EXPECT_EQ(r.Seed(), c.seed);
    }
}

TEST(CRandomTest, RangesStayInsideTheirBoundsAndReseedReplays) {
    // Both generators start from the same seed, and b repeats each call of a in the same order.
    // Their next draws can only be relied on to match if equal calls use up equal amounts of the
    // sequence.
    Utility::CRandom a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const int n = a.Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        // The width of this range is 4294967295, which does not fit in an int, so computing max -
        // min in int would overflow. The result needs no check beyond the call itself.
        const int wide = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        (void)wide;
        const float f = a.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        // The float range may return its upper end, while the int range above must stay below it.
        EXPECT_LE(f, 2.0f);
        b.Range(-3, 4);
        b.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        b.Range(1.0f, 2.0f);
    }
    EXPECT_EQ(a.Next(), b.Next());
    // After thousands of draws, reseeding has to drop all earlier state: the next number is the
    // first one of the seed 0 row above.
    a.SetSeed(0);
    EXPECT_EQ(a.Next(), 1559595546);
}

TEST(ReplaceWholeWordTest, TakesTheWordAndReplacementLiterally) {
    struct Case {
        const char* text;
        const char* word;
        const char* replacement;
        const char* expected;
    };
    // The sprite row shows that text between the tags is left alone while the same word on both
    // sides is replaced. The "Cat" row shows that case counts unless the fourth argument says
    // otherwise.
    const Case cases[] = {
        {"a.b and axb", "a.b", "X", "X and axb"},        // '.' is no wildcard
        {"x( here", "x(", "Y", "x( here"},                // a pattern character does not throw
        {"cat catalog cat", "cat", "$1", "$1 catalog $1"},  // "$1" is inserted as is
        {"cat <sprite>cat</sprite> cat", "cat", "dog", "dog <sprite>cat</sprite> dog"},
        {"Cat", "cat", "dog", "Cat"},
        {"", "cat", "dog", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::CoreExt::ReplaceWholeWord(c.text, c.word, c.replacement), c.expected) << c.text;
    EXPECT_EQ(Utility::CoreExt::ReplaceWholeWord("Cat cat", "cat", "dog", true), "dog dog");
}

TEST(GetRightPartOfPathTest, TakesThePartsAfterTheNamedOneAndNeverACountBelowZero) {
    using Utility::CoreExt::GetRightPartOfPath;
    // The number is an offset from the named part, and the file name at the end is dropped. Offset
    // 1 from "Game" starts at "Toys" and gives "Toys/Bear"; offset 0 keeps "Game" itself.
    EXPECT_EQ(GetRightPartOfPath("Assets/Game/Toys/Bear/bear.json", "Game", 1), std::optional<std::string>("Toys/Bear"));
    EXPECT_EQ(GetRightPartOfPath("Assets/Game/Toys/bear.json", "Game", 0), std::optional<std::string>("Game/Toys"));
    EXPECT_EQ(GetRightPartOfPath("Assets/Game/bear.json", "Missing", 0), std::nullopt);
    EXPECT_EQ(GetRightPartOfPath("Assets/Game/bear.json", "bear.json", 3), std::nullopt);  // negative count
    // An offset of -5 from part 1 would start before the path, so there is no result.
    EXPECT_EQ(GetRightPartOfPath("Assets/Game/bear.json", "Game", -5), std::nullopt);
}

TEST(CoreExtTest, ListCleanupRemovesEveryNullAndAddsNone) {
    int a = 1, b = 2;
    // The nulls come in pairs on purpose: a loop that erases an entry and still steps forward
    // would skip the second of each pair.
    std::vector<int*> nulls{nullptr, nullptr, &a, nullptr, nullptr, &b};
    EXPECT_TRUE(Utility::CoreExt::RemoveNullEntries(nulls));
    EXPECT_EQ(nulls, (std::vector<int*>{&a, &b}));
    // The return value tells whether something was removed, so a second pass over the cleaned list
    // gives false.
    EXPECT_FALSE(Utility::CoreExt::RemoveNullEntries(nulls));

    std::vector<int*> dups{&a, &b, &a, &b};
    Utility::CoreExt::RemoveDuplicates(dups, false);
    EXPECT_EQ(dups, (std::vector<int*>{&a, &b}));
    std::vector<int*> withNull{&a, nullptr, &a, nullptr};
    // With false, null is treated as a value like the others and its first occurrence stays. With
    // true, that one goes as well.
    Utility::CoreExt::RemoveDuplicates(withNull, false);
    EXPECT_EQ(withNull, (std::vector<int*>{&a, nullptr}));
    Utility::CoreExt::RemoveDuplicates(withNull, true);
    EXPECT_EQ(withNull, (std::vector<int*>{&a}));
}

TEST(CoreExtTest, TextHelpersEdgeCases) {
    using namespace Utility::CoreExt;
    // An empty text holds no character that is not a letter, so the answer is true.
    EXPECT_TRUE(IsAllLetters(""));
    EXPECT_FALSE(IsAllLetters("ab1"));
    EXPECT_EQ(ToUpperFirstChar("1abc"), "1abc");
    EXPECT_EQ(ToUpperFirstChar("abc"), "Abc");
    EXPECT_EQ(ToLowerFirstChar("ABC"), "aBC");
    EXPECT_EQ(ToLowerFirstChar(""), "");
    // The cut goes towards zero. Rounding or taking the floor would both give -1.24.
    EXPECT_DOUBLE_EQ(Truncate(-1.239, 2), -1.23);
    EXPECT_TRUE(NullEmpty(nullptr));
}

TEST(ToUiFormatTest, SuffixTableAndOutOfRangeValues) {
    using Module::Utils::FloatToUiExtension::ToUiFormat;
    EXPECT_EQ(ToUiFormat(1000.0f), "1K");
    EXPECT_EQ(ToUiFormat(1500.0f), "1.5K");
    EXPECT_EQ(ToUiFormat(2.5e6f), "2.5M");
    EXPECT_EQ(ToUiFormat(1234.0f), "1.23K");
    EXPECT_EQ(ToUiFormat(3e12f), "3T");
    // One value for each way out of the table: below the first suffix, negative, too large,
    // infinite and NaN. NaN compares false with every bound, so range checks have to be written so
    // that it does not slip through.
    for (float bad : {999.0f, -5000.0f, 2e15f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(ToUiFormat(bad), NotImplementedException) << bad;
}

}  // namespace

namespace {

TEST(EngineExtTest, ClampXAxisAndLayerMasksHaveNoUndefinedCases) {
    using namespace tw::Utility::EngineExt;
    const engine::quat ninety = glm::angleAxis(glm::radians(90.0f), engine::vec3(1, 0, 0));
    const engine::quat clamped = glm::normalize(ClampXAxis(ninety, -30.0f, 45.0f));
    // For a turn about x alone, x is the sine and w the cosine of half the angle, so twice
    // atan2(x, w) gives the angle back. The 90 degrees end at the upper limit of 45.
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(clamped.x, clamped.w)), 45.0f, 1e-3f);
    // A half turn about x. Dividing by w to get the tangent of the half angle would divide by zero
    // here, yet the result must still be finite and land on the upper limit.
    const engine::quat halfTurn(0.0f, 1.0f, 0.0f, 0.0f);  // w = 0
    const engine::quat fromHalf = ClampXAxis(halfTurn, -30.0f, 45.0f);
    EXPECT_FALSE(std::isnan(fromHalf.x) || std::isinf(fromHalf.x));
    EXPECT_NEAR(glm::degrees(2.0f * std::atan2(fromHalf.x, fromHalf.w)), 45.0f, 1e-3f);

    EXPECT_EQ(MaskToLayer(0), -1);
    EXPECT_EQ(MaskToLayer(1 << 8), 8);
    // With several bits set the highest one wins: bits 3 and 5 give layer 5.
    EXPECT_EQ(MaskToLayer((1 << 3) | (1 << 5)), 5);
    // Bit 31 makes the int negative. A signed right shift would keep filling in ones and never
    // reach zero.
    EXPECT_EQ(MaskToLayer(static_cast<int>(0x80000000u)), 31);
    EXPECT_TRUE(Contains(1 << 4, 4));
    // Layer 40 lies outside a 32-bit mask, and shifting by that much is undefined in C++, so it
    // has to be answered without the shift.
    EXPECT_FALSE(Contains(1 << 4, 40));
}

}  // namespace
