/*
 * Pins the content key table and the code that reads it. The table tests walk AllContentKeys() and
 * compare names, numbers and ranges with literals, so a key added or renumbered in the table has
 * to be matched here. The kind tests then sort the same keys into toys, textures, colours and so
 * on, and the content type tests put a fixture's own unlock rules in use before asking. The rest
 * covers the shuffle, the JSON form of a key and the lookups in ContentKeysData, which need no
 * engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/state/ContentKey.h"
#include "game/state/ContentKeysData.h"
#include "game/state/GameExtensions.h"
#include "game/state/UnlockContentSettings.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

int V(ContentKey k) {
    return static_cast<int>(k);
}
// Also makes keys for numbers that have no name, such as 999, which the negative cases below
// depend on.
ContentKey K(int v) {
    return static_cast<ContentKey>(v);
}

TEST(ContentKeyTable, HasThe325NamesWithUniqueValuesAndRoundTrips) {
    const auto& all = AllContentKeys();
    EXPECT_EQ(all.size(), 325u);
    // Sets drop duplicates, so their sizes reach 325 only if no number and no name occurs twice.
    std::set<int> values;
    std::set<std::string> names;
    for (ContentKey key : all) {
        values.insert(V(key));
        const std::string name = ContentKeyName(key);
        names.insert(name);
        // An empty result compares unequal to the key, so a name that cannot be read back fails
        // here too.
        ASSERT_EQ(ContentKeyFromName(name), key) << name;
    }
    EXPECT_EQ(values.size(), 325u);
    EXPECT_EQ(names.size(), 325u);
}

// Keys are written to JSON as plain numbers, so renumbering one would make data already written
// read back as a different item. The samples take the ends of several ranges as well as single
// keys.
TEST(ContentKeyTable, FixedValues) {
    const std::map<std::string, int> fixed = {
        {"Border", -101},
        {"Spacer", -100},
        {"None", 0},
        {"ContentType_Default", 1},
        {"ContentType_Paid", 2},
        {"ContentType_RewardedVideo", 3},
        {"Toy_Brumple", 100},
        {"Toy_Poop", 108},
        {"Toy_Cute_Dragon", 120},
        {"Toy_Bigga_Dulmex_Hupplet", 133},
        {"Toy_Boss_Mirrick", 140},
        {"Toy_Vantorp", 144},
        {"Texture_Blanket_1_Toy", 200},
        {"Texture_Solid_1_Toy", 206},
        {"Texture_Stars", 207},
        {"Color_RewardBox", 297},
        {"Color_Brown", 300},
        {"Color_Red", 306},
        {"Color_Snake_2", 326},
        {"GiftBox_Red", 601},
        {"GiftBox_Blue", 602},
        {"GiftBox_Green", 603},
        {"Accesoir_RewardBox", 605},
        {"Money", 800},
        {"Ticket", 801},
        {"PaintingCan_Brown", 3000},
        {"PaintingCan_Snake_2", 3026},
        {"Accesoir_Eyes_1", 4100},
        {"Sticker_53", 5052},
        {"BathBomb_9", 7008},
    };
    for (const auto& [name, value] : fixed) {
        const auto key = ContentKeyFromName(name);
        // Stops before the dereference below, which needs a value.
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(V(*key), value) << name;
    }
    // The same kind of check through the enumerators, so that the enum and the name table cannot
    // drift apart.
    EXPECT_EQ(V(ContentKey::Toy_Lion), 110);
    EXPECT_EQ(V(ContentKey::Texture_Hearts_1_Toy), 203);
}

// A run of names that end in a number counted from 1. For Accesoir_Eyes_ the offset is 4099, so
// Accesoir_Eyes_1 is 4100 and Accesoir_Eyes_37 is 4136.
struct Block {
    const char* prefix;
    int last;    // names prefix1 .. prefix<last>
    int offset;  // value = offset + n
    int count;   // names with the prefix in the whole table
};

TEST(ContentKeyTable, NumberedBlocksFollowTheirFormulasWithoutGaps) {
    const Block blocks[] = {
        {"Accesoir_Eyes_", 37, 4099, 37},    {"Accesoir_Mouth_", 34, 4199, 34},
        {"Accesoir_Glasses_", 18, 4299, 18}, {"Accesoir_Body_", 18, 4399, 18},
        {"Accesoir_Hat_", 36, 4499, 36},     {"Sticker_", 53, 4999, 53},
        {"BathBomb_", 9, 6999, 9},
    };
    for (const Block& b : blocks) {
        for (int n = 1; n <= b.last; ++n) {
            const std::string name = b.prefix + std::to_string(n);
            const auto key = ContentKeyFromName(name);
            ASSERT_TRUE(key.has_value()) << name;
            EXPECT_EQ(V(*key), b.offset + n) << name;
        }
        // The block must end exactly at last and start at 1: for the eyes, neither
        // Accesoir_Eyes_38 nor Accesoir_Eyes_0 may be a name, and the number 4137 must be free.
        EXPECT_FALSE(ContentKeyFromName(b.prefix + std::to_string(b.last + 1)).has_value()) << b.prefix;
        EXPECT_FALSE(ContentKeyFromName(b.prefix + std::string("0")).has_value()) << b.prefix;
        EXPECT_FALSE(IsNamedContentKey(K(b.offset + b.last + 1))) << b.prefix;
        // Counting by prefix finds names the loop over numbers never asks for, such as one after a
        // gap or one with a suffix that is not a number.
        int withPrefix = 0;
        for (ContentKey k : AllContentKeys())
            if (ContentKeyName(k).rfind(b.prefix, 0) == 0) ++withPrefix;
        EXPECT_EQ(withPrefix, b.count) << b.prefix;
    }
}

// Toys fill 100 to 144 and textures 200 to 207 with no holes; 145 and 208 are the first free
// numbers after them.
TEST(ContentKeyTable, ToysAndMaterialsFillTheirRanges) {
    for (int v = 100; v <= 144; ++v) {
        ASSERT_TRUE(IsNamedContentKey(K(v))) << v;
        EXPECT_EQ(ContentKeyName(K(v)).rfind("Toy_", 0), 0u) << v;
    }
    // No separate test for a name is needed, because an unnamed value reads as its digits and so
    // cannot start with the prefix.
    for (int v = 200; v <= 207; ++v) EXPECT_EQ(ContentKeyName(K(v)).rfind("Texture_", 0), 0u) << v;
    EXPECT_FALSE(IsNamedContentKey(K(145)));
    EXPECT_FALSE(IsNamedContentKey(K(208)));
}

// Color_Brown is 300 and its can 3000; Color_Snake_2 is 326 and its can 3026. Other code may step
// between the two by adding 2700, so both sides must keep the same order.
TEST(ContentKeyTable, EveryPaintCanIsItsColourPlus2700) {
    int cans = 0;
    for (ContentKey k : AllContentKeys()) {
        const std::string name = ContentKeyName(k);
        // The reward box has the colour prefix but no can, so it is left out here and checked on
        // its own at the end.
        if (name.rfind("Color_", 0) == 0 && k != ContentKey::Color_RewardBox) {
            // Cuts off the six characters of "Color_", leaving the part that both names share.
            const std::string suffix = name.substr(6);
            const auto can = ContentKeyFromName("PaintingCan_" + suffix);
            ASSERT_TRUE(can.has_value()) << name;
            EXPECT_EQ(V(*can), V(k) + 2700) << name;
            EXPECT_GE(V(k), 300);
            EXPECT_LE(V(k), 326);
        }
        // Cans are counted apart from the colours, so one without a matching colour shows up as a
        // 28th.
        if (name.rfind("PaintingCan_", 0) == 0) ++cans;
    }
    EXPECT_EQ(cans, 27);
    EXPECT_FALSE(IsNamedContentKey(K(V(ContentKey::Color_RewardBox) + 2700)));
}

// The numbers come from gaps and from just past the ends of blocks: 604 lies between GiftBox_Green
// and Accesoir_RewardBox, 4137 follows the last eyes and 5053 the last sticker.
TEST(ContentKeyTable, UnnamedValuesReadAsTheirNumber) {
    for (int v : {999, 2997, 145, 4137, 5053, -1, 604}) {
        EXPECT_FALSE(IsNamedContentKey(K(v))) << v;
        EXPECT_EQ(ContentKeyName(K(v)), std::to_string(v));
    }
    // The digits are for reading only: ContentKeyName gives "999" for an unnamed 999, but that
    // text is not a name to look up. Names also have to match in case.
    EXPECT_FALSE(ContentKeyFromName("999").has_value());
    EXPECT_FALSE(ContentKeyFromName("toy_brumple").has_value());
}

using KindTest = bool (*)(ContentKey);

// At most one flag is true in a row. Bath bombs, money, None and unnamed numbers fail all seven
// tests.
TEST(GameExtensionsKinds, CasesOfTheKindTests) {
    struct Case {
        ContentKey key;
        bool toy, texture, color, can, accesoir, sticker, giftBox;
    };
    const Case cases[] = {
        {ContentKey::Toy_Brumple, true, false, false, false, false, false, false},
        {ContentKey::Texture_Solid_1_Toy, false, true, false, false, false, false,
         false},  // "_Toy", not "Toy_"
        {ContentKey::Color_Red, false, false, true, false, false, false, false},
        {ContentKey::Color_RewardBox, false, false, true, false, false, false, false},
        {ContentKey::PaintingCan_Red, false, false, false, true, false, false, false},
        {ContentKey::Accesoir_RewardBox, false, false, false, false, true, false, false},
        {ContentKey::Accesoir_Hat_36, false, false, false, false, true, false, false},
        {ContentKey::Sticker_1, false, false, false, false, false, true, false},
        {ContentKey::GiftBox_Green, false, false, false, false, false, false, true},
        {ContentKey::BathBomb_1, false, false, false, false, false, false, false},
        {ContentKey::Money, false, false, false, false, false, false, false},
        {ContentKey::None, false, false, false, false, false, false, false},
        {K(999), false, false, false, false, false, false, false},
        {K(2997), false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Adds the key's name to any failure below, since the seven checks look alike in the
        // output.
        SCOPED_TRACE(ContentKeyName(c.key));
        EXPECT_EQ(GameExtensions::IsToy(c.key), c.toy);
        EXPECT_EQ(GameExtensions::IsTexture(c.key), c.texture);
        EXPECT_EQ(GameExtensions::IsColorPainter(c.key), c.color);
        EXPECT_EQ(GameExtensions::IsCanColorPainter(c.key), c.can);
        EXPECT_EQ(GameExtensions::IsAccesoir(c.key), c.accesoir);
        EXPECT_EQ(GameExtensions::IsSticker(c.key), c.sticker);
        EXPECT_EQ(GameExtensions::IsGiftBox(c.key), c.giftBox);
    }
}

// Full counts catch a test that lets in a neighbour or misses part of its block, which single
// samples may not. Accessories add up to 144, the last 1 being Accesoir_RewardBox, which stands
// outside the numbered blocks.
TEST(GameExtensionsKinds, EachKindCountsItsWholeBlock) {
    const std::pair<KindTest, int> kinds[] = {
        {GameExtensions::IsToy, 45},
        {GameExtensions::IsTexture, 8},
        {GameExtensions::IsColorPainter, 28},  // 27 colours and the reward box
        {GameExtensions::IsCanColorPainter, 27},
        {GameExtensions::IsAccesoir, 37 + 34 + 18 + 18 + 36 + 1},
        {GameExtensions::IsSticker, 53},
        {GameExtensions::IsGiftBox, 3},
    };
    for (const auto& [test, expected] : kinds) {
        int n = 0;
        for (ContentKey k : AllContentKeys()) n += test(k) ? 1 : 0;
        EXPECT_EQ(n, expected);
    }
}

// The kind sits in the name table: bath bombs have theirs too, currencies, markers and
// values without a name have none.
TEST(GameExtensionsKinds, KindsBesideTheTestsAndKeysWithoutAKind) {
    int bathBombs = 0;
    for (ContentKey k : AllContentKeys()) bathBombs += ContentKindOf(k) == ContentKind::BathBomb ? 1 : 0;
    EXPECT_EQ(bathBombs, 9);
    for (ContentKey k : {ContentKey::None, ContentKey::Money, ContentKey::Ticket, static_cast<ContentKey>(99999)})
        EXPECT_EQ(ContentKindOf(k), ContentKind::None) << ContentKeyName(k);
}

class ContentTypeTest : public ::testing::Test {
protected:
    // The tests fill settings after this call and their changes take effect, so the asset reads
    // this very object. It must therefore outlive the engine; members are destroyed in reverse
    // order, which is why t is declared after it.
    void SetUp() override { UnlockContentSettings::asset.Use(settings); }
    UnlockContentSettings settings;
    tw::test::TestEngine t;  // holds the rules in use; goes first
};

// Toy_Lion has both a price and a video entry. Its type is the video one, yet IsPaidContent still
// answers true for it, so the two calls are not interchangeable.
TEST_F(ContentTypeTest, VideoWinsOverPriceAndOthersAreDefault) {
    settings.lockedPaidContentKeys = {{ContentKey::Toy_Lion, 500}, {ContentKey::Color_Pink, 200}};
    settings.rewardedVideoTrayContentKeys = {ContentKey::Toy_Lion, ContentKey::Sticker_4};
    EXPECT_EQ(GameExtensions::GetContentType(ContentKey::Toy_Lion), ContentKey::ContentType_RewardedVideo);
    EXPECT_EQ(GameExtensions::GetContentType(ContentKey::Sticker_4), ContentKey::ContentType_RewardedVideo);
    EXPECT_EQ(GameExtensions::GetContentType(ContentKey::Color_Pink), ContentKey::ContentType_Paid);
    EXPECT_EQ(GameExtensions::GetContentType(ContentKey::Toy_Deer), ContentKey::ContentType_Default);
    EXPECT_TRUE(GameExtensions::IsPaidContent(ContentKey::Toy_Lion));
    EXPECT_FALSE(GameExtensions::IsPaidContent(ContentKey::Sticker_4));
}

TEST(GameExtensionsShuffle, KeepsTheElementsAndReachesEveryOrder) {
    std::vector<int> empty;
    EXPECT_TRUE(GameExtensions::Shuffle(empty).empty());
    std::vector<int> one{7};
    EXPECT_EQ(GameExtensions::Shuffle(one), std::vector<int>{7});

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& same = GameExtensions::Shuffle(list);
    // The list is shuffled in place and returned by reference, not copied.
    EXPECT_EQ(&same, &list);
    // A multiset ignores order but keeps repeats, so a lost or doubled element would show.
    std::multiset<int> after(list.begin(), list.end());
    EXPECT_EQ(after, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // All six orders of three elements appear (missing one in 3000 fair shuffles: < 1e-200).
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 3000; ++i) {
        // Rebuilt on each turn, so every order counted comes from a single shuffle of 1, 2, 3.
        std::vector<int> three{1, 2, 3};
        orders.insert(GameExtensions::Shuffle(three));
    }
    EXPECT_EQ(orders.size(), 6u);
}

// Numbers and names may be mixed in one array. A number is taken even when it has no name, as 999
// is, while "Toy_Lion" comes back out as 110.
TEST(ContentKeyJson, ReadsIntegersAndNamesAndWritesIntegers) {
    std::vector<ContentKey> keys;
    engine::JsonRead(nlohmann::json::parse(R"([306, "Toy_Lion", 999, -101])"), keys, "test");
    EXPECT_EQ(keys, (std::vector<ContentKey>{ContentKey::Color_Red, ContentKey::Toy_Lion, K(999),
                                             ContentKey::Border}));
    EXPECT_EQ(engine::JsonWrite(keys).dump(), "[306,110,999,-101]");

    UnlockContentSettings s;
    try {
        // The first entry is good, so the error has to point at index 1 and not merely at the
        // list.
        engine::JsonRead(nlohmann::json::parse(R"({"data": [{"key": "Toy_Lion"}, {"key": "Toy_Nobody"}]})"),
                         s, "Ingame/UnlockContentSettings.json");
        FAIL() << "an unknown name must not load";
    } catch (const engine::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Ingame/UnlockContentSettings.json"), std::string::npos) << what;
        EXPECT_NE(what.find("data[1].key"), std::string::npos) << what;
    }
    ContentKey fractional{};
    // A fraction is refused, not cut down to 1.
    EXPECT_THROW(engine::JsonRead(nlohmann::json(1.5), fractional, "test"), engine::AssetError);
}

// The list lookup goes through the asset, not the request: asked for Sticker_2 and then Sticker_1,
// it gives Star, Heart, Star again, with the repeated key kept. The lookup of one key returns the
// first match, or null if there is none.
TEST(ContentKeysDataTest, LookupsFollowTheAssetOrder) {
    ContentKeysData data;
    data.data = {{ContentKey::Sticker_1, "Star", "StickerStar"},
                 {ContentKey::Toy_Lion, "Lion", "ToyLion"},
                 {ContentKey::Sticker_2, "Heart", "StickerHeart"},
                 {ContentKey::Sticker_1, "Star again", ""}};
    const auto found = data.GetData(std::vector<ContentKey>{ContentKey::Sticker_2, ContentKey::Sticker_1});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "Star");
    EXPECT_EQ(found[1].name, "Heart");
    EXPECT_EQ(found[2].name, "Star again");
    ASSERT_NE(data.GetData(ContentKey::Sticker_1), nullptr);
    EXPECT_EQ(data.GetData(ContentKey::Sticker_1)->name, "Star");
    EXPECT_EQ(data.GetData(ContentKey::Toy_Deer), nullptr);
}

}  // namespace
