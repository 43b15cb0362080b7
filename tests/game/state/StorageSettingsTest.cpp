// Catalogue lookups: the first entry with the key wins, a miss logs its own text naming the
// key and the catalogue, and the rack scale of an unknown toy keeps the toy its size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "game/state/StorageSettings.h"

using namespace tw;

namespace {

// These tests fill a small StorageSettings by hand and look up keys that are present, doubled or
// absent. The parameterised test walks a table of misses, checking both what the lookup returns
// and the text captured from the log. The plain test covers the hits, the doubled keys and the toy
// list. Each test builds its own catalogue, so no case depends on another.
StorageSettings Catalogue() {
    StorageSettings s;
    // The two Toy_Cow rows differ in name and offset, so a lookup that returned the later row
    // would fail the first-entry checks.
    s.allToysData = {{ContentKey::Toy_Cow, "Toy_Cow", 1, {0.0f, 0.1f, 0.0f}, {0.9f, 0.9f, 0.9f}, {}},
                     {ContentKey::Toy_Lion, "Toy_Lion", 2, {}, {1.1f, 1.1f, 1.1f}, {}},
                     {ContentKey::Toy_Cow, "Toy_Cow_Second", 1, {}, {}, {}}};
    // The hat key is doubled too, told apart by location: TopHead has to come back, not Body.
    s.allAccesoirer = {{ContentKey::Accesoir_Hat_1, AccesoirLocation::TopHead, {}, {}},
                       {ContentKey::Accesoir_Hat_1, AccesoirLocation::Body, {}, {}}};
    s.allPainters = {{ContentKey::Color_Red, {}, {}}};
    s.allCanPainters = {{ContentKey::PaintingCan_Red, {}}};
    s.allBathBombs = {{ContentKey::BathBomb_1, {}}};
    s.allSticker = {{ContentKey::Sticker_1, {}}};
    s.toyMaterials = {{ContentKey::Texture_Stars, {}}};
    return s;
}

struct MissCase {
    const char* name;
    // True when the lookup gave its miss result. Reducing each finder to a bool lets one table
    // hold finders with different return types.
    std::function<bool(const StorageSettings&)> findsNothing;
    const char* message;
};

class CatalogueMissTest : public ::testing::TestWithParam<MissCase> {};

TEST_P(CatalogueMissTest, MissLogsItsText) {
    engine::Log::SetQuiet(true);
    const StorageSettings s = Catalogue();
    // The capture has to be open before the lookup in the next statement, or the message would be
    // logged with nothing collecting it.
    engine::LogCapture log;
    EXPECT_TRUE(GetParam().findsNothing(s));
    // On failure the last captured line is printed; the empty check guards back(), which is
    // undefined on an empty container.
    EXPECT_TRUE(log.Contains(GetParam().message)) << (log.lines().empty() ? "" : log.lines().back().text);
}

// Painter and CanPainter expect the same wording, so only the key in the text separates them. A
// zero vector could also be a stored offset, so for ChooseSpotOffset it is the message that proves
// the miss.
INSTANTIATE_TEST_SUITE_P(
    Lookups, CatalogueMissTest,
    ::testing::Values(
        MissCase{"Accesoir", [](const StorageSettings& s) { return !s.FindAccesoir(ContentKey::Accesoir_Hat_2); },
                 "No accesoir found with key =Accesoir_Hat_2 in StorageSettings"},
        MissCase{"Painter", [](const StorageSettings& s) { return !s.FindPainter(ContentKey::Color_Pink); },
                 "No painter found with key =Color_Pink in StorageSettings"},
        MissCase{"CanPainter", [](const StorageSettings& s) { return !s.FindCanPainter(ContentKey::PaintingCan_Pink); },
                 "No painter found with key =PaintingCan_Pink in StorageSettings"},
        MissCase{"BathBomb", [](const StorageSettings& s) { return !s.FindBathBomb(ContentKey::BathBomb_2); },
                 "No bathbomb found with key =BathBomb_2 in StorageSettings"},
        MissCase{"Sticker", [](const StorageSettings& s) { return !s.FindSticker(ContentKey::Sticker_2); },
                 "No sticker found with key =Sticker_2 in StorageSettings"},
        MissCase{"Material", [](const StorageSettings& s) { return !s.FindMaterial(ContentKey::Texture_Solid_1_Toy); },
                 "No material found with key =Texture_Solid_1_Toy in StorageSettings"},
        MissCase{"ChooseSpotOffset",
                 [](const StorageSettings& s) { return s.FindChooseSpotOffset(ContentKey::Toy_Deer) == engine::vec3(0.0f); },
                 "No data found with key =Toy_Deer in StorageSettings"},
        // A zero scale would collapse the toy and its colliders on the rack.
        MissCase{"ChooseSpotScaleKeepsUnitSize",
                 [](const StorageSettings& s) { return s.FindChooseSpotScale(ContentKey::Toy_Deer) == engine::vec3(1.0f); },
                 "No data found with key =Toy_Deer in StorageSettings"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CatalogueTest, FirstEntryWinsAndToysKeepTheirOrder) {
    const StorageSettings s = Catalogue();
    EXPECT_EQ(s.FindToy(ContentKey::Toy_Cow)->toy, "Toy_Cow");
    EXPECT_EQ(s.FindAccesoir(ContentKey::Accesoir_Hat_1)->location, AccesoirLocation::TopHead);
    EXPECT_EQ(s.FindChooseSpotScale(ContentKey::Toy_Lion), engine::vec3(1.1f));
    EXPECT_EQ(s.FindChooseSpotOffset(ContentKey::Toy_Cow), engine::vec3(0.0f, 0.1f, 0.0f));
    // The list follows row order and is not reduced by key: both Toy_Cow rows appear.
    EXPECT_EQ(s.AllToys(), (std::vector<std::string>{"Toy_Cow", "Toy_Lion", "Toy_Cow_Second"}));
    EXPECT_EQ(StorageSettings::ToyData{}.chooseSpotScale, engine::vec3(1.0f)) << "a new row keeps the toy's size";
}

}  // namespace
