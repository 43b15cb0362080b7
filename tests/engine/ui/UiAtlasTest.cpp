#include "UiTestUtil.h"

#include "engine/ui/Font.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiBatchingTest : public tw::test::UiFixture {};

// Panels, icons, plain images and labels mixed in draw order share one texture, so a whole
// screen of labelled buttons is one batch.
TEST_F(UiBatchingTest, LabelledButtonsSpritesAndPlainImagesDrawAsOneBatch) {
    const SpritePtr panel = ProceduralSprites::RoundedRect(16, 6);
    const SpritePtr dot = ProceduralSprites::Circle(24);
    for (int i = 0; i < 40; ++i) {
        Image* bg = MakeImage(std::string("Button").append(std::to_string(i)), nullptr, {-400.0f + 20 * i, 0}, {120, 80});
        bg->SetSprite(panel);
        bg->type = Image::Type::Sliced;
        MakeImage("Icon", &bg->transform(), {-40, 0}, {20, 20})->SetSprite(i % 2 ? dot : nullptr);
        auto* label = MakeRect("Label", &bg->transform(), {10, 0}, {80, 60})->gameObject().AddComponent<Text>();
        label->SetText(std::string("B").append(std::to_string(i)));
        label->outlineWidth = 2.0f;
    }
    Canvas::ForceUpdateCanvases();
    render::DrawList2D list;
    canvas->FillDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, UiAtlas::Shared().texture());
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
}

// A sprite in the atlas shows exactly its own pixels: its rectangle holds the picture, and
// the ring around it repeats the picture's edge, so filtering never reaches a neighbour.
TEST(UiAtlasTest, SpritesKeepTheirPixelsAndRepeatTheirEdges) {
    render::Texture2D picture(3, 2, Color32(0, 0, 0, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, Color32(static_cast<uint8_t>(10 + x), static_cast<uint8_t>(20 + y), 7, 255));
    UiAtlas& atlas = UiAtlas::Shared();
    render::IntRect r;
    ASSERT_TRUE(atlas.AddSprite(picture, r));
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    const render::Texture2D& t = *atlas.texture();
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 3; ++x)
            EXPECT_EQ(t.GetPixel(r.x + x, r.y + y), picture.GetPixel(x, y)) << x << "," << y;
    render::Texture2D huge(UiAtlas::kMaxSprite + 1, 4);
    EXPECT_FALSE(atlas.AddSprite(huge, r));  // keeps a texture of its own
}

// When glyphs fill their space they are dropped together: fonts see the generation change
// and rasterise again, sprites stay where they were.
TEST(UiAtlasTest, ClearingGlyphsKeepsSpritesAndTellsFonts) {
    UiAtlas& atlas = UiAtlas::Shared();
    const SpritePtr panel = ProceduralSprites::RoundedRect(21, 5);
    const Color32 middle = panel->texture->GetPixel(static_cast<int>(panel->rect.x + panel->rect.width / 2),
                                                    static_cast<int>(panel->rect.y + panel->rect.height / 2));
    const FontPtr font = Font::Builtin();
    const Font::Glyph before = font->GetGlyph('A', 40);
    ASSERT_FALSE(before.atlasRect.empty());
    const uint64_t generation = font->atlasGeneration();
    render::IntRect r;
    int packed = 0;
    for (int size : {200, 40, 8, 2})
        while (atlas.PackGlyph(size, size, r)) ++packed;
    EXPECT_GT(packed, 0);
    EXPECT_EQ(font->atlasGeneration(), generation);  // full, not cleared yet
    const Font::Glyph again = font->GetGlyph('B', 40);  // no room: everything starts over
    EXPECT_NE(font->atlasGeneration(), generation);
    EXPECT_FALSE(again.atlasRect.empty());
    EXPECT_FALSE(font->GetGlyph('A', 40).atlasRect.empty());
    EXPECT_EQ(panel->texture->GetPixel(static_cast<int>(panel->rect.x + panel->rect.width / 2),
                                       static_cast<int>(panel->rect.y + panel->rect.height / 2)),
              middle);
}

}  // namespace
