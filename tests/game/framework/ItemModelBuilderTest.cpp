// The item models from their descriptions: drawn textures show the described colours, the
// models stand on their origin at about a unit tall, and equal looks share one texture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshFilter.h"
#include "game/framework/ItemModelBuilder.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

using engine::Color;

// Compares red, green and blue as bytes after converting the colour, so rounding and slight
// blending pass; alpha is not compared.
bool Near(engine::Color32 p, Color c, int tolerance = 8) {
    const engine::Color32 q = engine::Color32::From(c);
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

TEST(ItemTexturesTest, PaintLooksShowTheirColours) {
    const Color pink{1.0f, 0.56f, 0.75f}, blue{0.5f, 0.78f, 0.96f};
    auto gradient = ItemModelBuilder::PaintTexture({"gradient", pink, blue, ""});
    // The first row carries the first colour and the last row the second, which fixes the
    // direction of the gradient as well as its ends.
    EXPECT_TRUE(Near(gradient->GetPixel(10, 0), pink));
    EXPECT_TRUE(Near(gradient->GetPixel(10, gradient->height() - 1), blue));
    // The look is built anew here, so the texture must be found by the look's contents and not by
    // its address.
    EXPECT_EQ(gradient, ItemModelBuilder::PaintTexture({"gradient", pink, blue, ""})) << "one texture per look";

    for (const std::string& pattern : ItemModelNames::Patterns()) {
        auto tex = ItemModelBuilder::PaintTexture({"pattern", Color::white(), Color::black(), pattern});
        int light = 0, dark = 0;
        for (const auto& p : tex->pixels()) {
            // White and black differ in every channel, so red alone separates them; values from 60
            // to 200 are blends and count for neither.
            if (p.r > 200) ++light;
            if (p.r < 60) ++dark;
        }
        EXPECT_GT(light, 200) << pattern;
        // The rainbow is held only to the light count, as it need not show the second colour.
        if (pattern != "rainbow") {
            EXPECT_GT(dark, 200) << pattern << " draws its second colour";
        }
    }
}

TEST(ItemTexturesTest, StickerIsItsShapeWithTheGlyphInTheMiddle) {
    const Color fill{0.18f, 0.31f, 0.71f}, glyph{1.0f, 0.85f, 0.24f};
    for (const std::string& shape : ItemModelNames::StickerShapes()) {
        auto tex = ItemModelBuilder::StickerTexture({shape, fill, Color::white(), "dot", glyph, false});
        EXPECT_EQ(tex->GetPixel(0, 0).a, 0) << shape << ": outside the shape is clear";
        EXPECT_EQ(tex->GetPixel(64, 64).a, 255) << shape;
        // The fill has a red of about 46 against the glyph's 255, far beyond the tolerance, so a
        // missing glyph cannot pass as the fill.
        EXPECT_TRUE(Near(tex->GetPixel(64, 64), glyph)) << shape << ": the glyph sits in the middle";
    }
}

TEST(ItemModelsTest, ModelsStandOnTheirOriginAboutAUnitTall) {
    tw::test::TestEngine t;
    const PaintLook paint{"plain", Color::white(), Color::white(), ""};
    // The builders take different looks, so lambdas give them one signature. They capture paint by
    // reference, so it has to outlive this table.
    const std::pair<const char*, std::function<engine::GameObject*()>> models[] = {
        {"spray", [&] { return ItemModelBuilder::SprayBottle(paint, nullptr); }},
        {"can", [&] { return ItemModelBuilder::PaintCan(paint, nullptr); }},
        {"bath", [&] { return ItemModelBuilder::BathBomb(paint, nullptr); }},
        {"sticker", [&] { return ItemModelBuilder::Sticker(StickerLook{}, nullptr); }},
        {"raised sticker", [&] { return ItemModelBuilder::Sticker(StickerLook{"star", {}, {}, "", {}, true}, nullptr); }},
        {"swatch", [&] { return ItemModelBuilder::MaterialSwatch(MaterialLook{}, nullptr); }},
    };
    for (const auto& [name, build] : models) {
        engine::GameObject* model = build();
        const engine::Bounds b = ItemModelBuilder::LocalBounds(*model);
        // The lowest point must lie within 0.05 of the origin, so a model centred on its origin
        // would fail: even at the minimum height of 0.3 it would reach down to -0.15.
        EXPECT_NEAR(b.min().y, 0.0f, 0.05f) << name;
        EXPECT_GT(b.size().y, 0.3f) << name;
        EXPECT_LT(b.size().y, 1.2f) << name;
        // The first child has a fixed name in all these models; the accessory test below counts
        // its parts under that same child position.
        EXPECT_EQ(model->transform().GetChild(0)->gameObject().name(), "Model") << name;
    }
}

TEST(ItemModelsTest, AccessoryHasOnePrimitivePerKnownPart) {
    tw::test::TestEngine t;
    // The unknown part stands between two known ones, so skipping it must not end the loop before
    // the torus is built.
    const std::vector<ModelPart> parts{{"cone", {0, 0.2f, 0}, {}, engine::vec3(0.3f), Color::white()},
                                       {"star", {}, {}, engine::vec3(1.0f), Color::white()},
                                       {"torus", {0, 0.1f, 0}, {}, engine::vec3(0.5f), Color::white()}};
    engine::GameObject* hat = ItemModelBuilder::Accessory(parts, nullptr);
    EXPECT_EQ(hat->transform().GetChild(0)->childCount(), 2u) << "the unknown 'star' part is left out";
    // A null mesh is the answer for an unknown part name, although "star" is a valid shape for a
    // sticker.
    EXPECT_EQ(ItemModelBuilder::PartMesh("star"), nullptr);
}

}  // namespace
