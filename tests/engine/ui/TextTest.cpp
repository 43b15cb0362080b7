/*
 * Checks text from its bytes to its triangles. The layout tests pass a string and settings to
 * TextGenerator and examine the lines and glyphs it returns, without any canvas; the component
 * tests put a Text on a canvas, fill a draw list and count vertices, commands and colours.
 * Expected values are derived from the font's own measures, such as Advance and LineHeight,
 * instead of fixed pixel numbers, so they hold for another font of ordinary proportions.
 */
#include "UiTestUtil.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The layout tests need this file on the machine that runs them. Their first test checks that a
// real font was loaded and not the built-in one.
const char* kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    FontPtr font = Font::Load(kComfortaa);
    // Wrapping, truncation and best fit keep their defaults. Several tests rely on wrapping being
    // on by default, and those that want something else change the returned copy.
    TextSettings Settings(vec2 extents, TextAnchor a = TextAnchor::UpperLeft) {
        TextSettings s;
        s.font = font;
        s.fontSize = 40;
        s.extents = extents;
        s.alignment = a;
        return s;
    }
    // Joins the glyphs of one line. Spaces have no glyph in the layout, so "Paint the" comes back
    // as "Paintthe". The cast keeps a single byte, so this suits plain ASCII text only.
    static std::string LineText(const TextLayout& l, int line) {
        std::string out;
        for (const auto& g : l.glyphs)
            if (g.line == line) out.push_back(static_cast<char>(g.codepoint));
        return out;
    }
};

TEST_F(TextLayoutTest, TheGameFontIsATrueTypeFont) {
    ASSERT_FALSE(font->isBuiltin());
    EXPECT_GT(font->Advance('W', 40), font->Advance('i', 40));
    EXPECT_GT(font->LineHeight(40), 40.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::vector<std::string> words{"Paint", "the", "toy", "and", "make", "the", "customer", "happy"};
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    const float width = font->Advance('M', 40) * 8;
    const TextLayout l = TextGenerator::Generate(text, Settings({width, 1000}));
    ASSERT_GE(l.lines.size(), 3u);
    // Every line holds whole words, in order, and fits the width; a line but the last is as
    // full as it can be (its next word would not have fitted after a space).
    size_t next = 0;
    const float space = font->Advance(' ', 40);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        EXPECT_LE(l.lines[i].width, width + 1e-3f) << "line " << i;
        const std::string line = LineText(l, static_cast<int>(i));
        // Whole words are taken until they are at least as long as the line. If the line had been
        // broken inside a word, the last word taken would make this string longer than the line
        // and the comparison would fail.
        std::string taken;
        while (next < words.size() && taken.size() < line.size()) taken += words[next++];
        EXPECT_EQ(taken, line) << "line " << i;
        if (i + 1 < l.lines.size()) {
            // The next word is measured alone. Had it still fitted after a space, the line was
            // broken too early, which a check of the maximum width alone would not notice.
            const float nextWidth = TextGenerator::PreferredSize(words[next], Settings({0, 0})).x;
            EXPECT_GT(l.lines[i].width + space + nextWidth, width) << "line " << i;
        }
    }
    // Catches words lost at the end, which the comparison line by line cannot see.
    EXPECT_EQ(next, words.size());
}

TEST_F(TextLayoutTest, LongWordsBreakBetweenLetters) {
    const TextLayout l = TextGenerator::Generate("Supercalifragilistic", Settings({150, 1000}));
    EXPECT_GT(l.lines.size(), 1u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 150.0f + 1e-3f);
    // The word has 20 letters, so a break inside it must neither drop a letter nor add a hyphen.
    EXPECT_EQ(l.glyphs.size(), 20u);
}

TEST_F(TextLayoutTest, NewLinesAndOverflow) {
    TextSettings s = Settings({50, 1000});
    // Without wrapping the width of 50 is no limit, so the first line runs past it, while the line
    // feed still starts a new line. Heights count upwards, so the first baseline is the larger
    // one.
    s.wrap = false;
    const TextLayout l = TextGenerator::Generate("A long line\nB", s);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_GT(l.lines[0].width, 50.0f);
    EXPECT_EQ(LineText(l, 1), "B");
    EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, font->LineHeight(40), 1e-3f);
}

struct AlignCase {
    TextAnchor anchor;
    float x;  // expected start of the line, as a fraction of the free width
    float y;  // expected top of the text block, as a fraction of the free height from the bottom
};

class TextAlignTable : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTable, PlacesTheBlockInItsRectangle) {
    const vec2 box(600, 400);
    const TextLayout l = TextGenerator::Generate("Shop", Settings(box, GetParam().anchor));
    ASSERT_EQ(l.lines.size(), 1u);
    const float freeX = box.x - l.lines[0].width, freeY = box.y - l.size.y;
    EXPECT_NEAR(l.glyphs.front().pen.x, freeX * GetParam().x, 1e-3f);
    const float top = l.lines[0].baseline + font->Ascent(40);
    // Heights count from the bottom of the box. If the block were 50 high, 350 of the 400 would be
    // free: LowerRight puts its top at 50, MiddleCenter at 50 + 175 = 225 and UpperLeft at 400.
    EXPECT_NEAR(top, l.size.y + freeY * GetParam().y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTable,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0.0f, 1.0f},
                                           AlignCase{TextAnchor::UpperRight, 1.0f, 1.0f},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerCenter, 0.5f, 0.0f},
                                           AlignCase{TextAnchor::LowerRight, 1.0f, 0.0f}));

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    // Room for one and a half lines. A line that fits in part is dropped whole, so one line is
    // left, and the flag tells the caller that text is missing.
    TextSettings s = Settings({1000, font->LineHeight(40) * 1.5f});
    s.truncate = true;
    const TextLayout l = TextGenerator::Generate("One\nTwo\nThree", s);
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_TRUE(l.truncated);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Settings({300, 60});
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 120;
    s.truncate = true;
    const TextLayout l = TextGenerator::Generate("1.5K", s);
    ASSERT_GE(l.fontSize, 10.0f);
    EXPECT_LE(l.size.x, 300 + 1e-3f);
    EXPECT_LE(l.size.y, 60 + 1e-3f);
    // Fitting alone would also hold for a size that is far too small. Laying the text out one unit
    // larger must fail, which shows that the chosen size is the largest.
    TextSettings bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = l.fontSize + 1;
    const TextLayout next = TextGenerator::Generate("1.5K", bigger);
    // The truncated flag has to count as a failure to fit, because dropping lines can make the
    // measured size small enough again.
    EXPECT_TRUE(next.truncated || next.size.x > 300 || next.size.y > 60);
}

// The first string holds sequences of one, two, three and four bytes. For two bytes, the low five
// bits of 0xC3 and the low six of 0xA9 join to 0xE9.
TEST(Utf8Test, DecodesMultiByteAndReplacesBadBytes) {
    EXPECT_EQ(TextGenerator::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it. A byte that can never start a sequence and a sequence cut off by the
    // end each give one U+FFFD, and the letter between them survives.
    EXPECT_EQ(TextGenerator::DecodeUtf8("\xFF"
                                        "b\xC3"),
              (std::vector<uint32_t>{0xFFFD, 'b', 0xFFFD}));
    // The carriage return is dropped, so this ending counts as one line break.
    EXPECT_EQ(TextGenerator::DecodeUtf8("x\r\ny"), (std::vector<uint32_t>{'x', '\n', 'y'}));
}

class TextComponentTest : public tw::test::UiFixture {};

TEST_F(TextComponentTest, DrawsGlyphQuadsFromTheAtlasWithAnOutlineUnderneath) {
    RectTransform* r = MakeRect("Money", nullptr, {0, 0}, {400, 100});
    auto* text = r->gameObject().AddComponent<Text>();
    text->SetText("12.3K");
    text->SetColor(Color::white());
    text->outlineWidth = 3;
    text->outlineColor = Color(0.1f, 0.1f, 0.2f, 1.0f);
    text->alignment = TextAnchor::MiddleCenter;
    Canvas::ForceUpdateCanvases();
    render::DrawList2D list;
    canvas->FillDrawList(list);
    // Five glyphs, each an outline quad and a fill quad, in one command on the font atlas.
    ASSERT_EQ(list.commands.size(), 1u);
    // Outline and fill must share the atlas texture, since a second texture would split the text
    // into more commands.
    EXPECT_EQ(list.commands[0].texture, text->font()->atlas());
    EXPECT_EQ(list.vertices.size(), 5u * 2u * 4u);
    // The channels are rounded: 0.1 * 255 = 25.5 becomes 26, and 0.2 * 255 is 51. Outlines have to
    // come before the fills, or the outline of one letter would cover its neighbour.
    EXPECT_EQ(list.vertices.front().color, Color32(26, 26, 51, 255));  // outlines first
    EXPECT_EQ(list.vertices.back().color, Color32(255, 255, 255, 255));
    // Centred: the glyphs sit around the rectangle's centre.
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The tolerance of 6 pixels is needed because the text is centred by its advances, while these
    // are the edges of the glyph quads.
    EXPECT_NEAR((minX + maxX) * 0.5f, 540.0f, 6.0f);
    EXPECT_LT(maxX - minX, 400.0f);
}

TEST_F(TextComponentTest, MissingFontLogsItsNameAndFallsBackToTheBuiltInFont) {
    // Has to exist before the font path is set, so that the message is caught when it is written.
    LogCapture log;
    RectTransform* r = MakeRect("Label", nullptr, {0, 0}, {400, 100});
    auto* text = r->gameObject().AddComponent<Text>();
    text->SetFontPath("fonts/NoSuchFont.ttf");
    text->SetText("Play!");
    EXPECT_TRUE(log.Contains("fonts/NoSuchFont.ttf"));
    ASSERT_TRUE(text->font()->isBuiltin());
    Canvas::ForceUpdateCanvases();
    render::DrawList2D list;
    canvas->FillDrawList(list);
    // One quad for each of the five letters. No outline was asked for, so there is no second set
    // as in the test above.
    EXPECT_EQ(list.vertices.size(), 5u * 4u);  // still visible
    EXPECT_GT(text->preferredWidth(), 0.0f);
}

TEST_F(TextComponentTest, PreferredSizeGrowsWithTheText) {
    RectTransform* r = MakeRect("Label", nullptr, {0, 0}, {400, 100});
    auto* text = r->gameObject().AddComponent<Text>();
    text->SetText("Go");
    const float shortWidth = text->preferredWidth();
    text->SetText("Go shopping");
    EXPECT_GT(text->preferredWidth(), shortWidth);
    text->SetText("");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 0.0f);
}

}  // namespace

namespace {

// "<sprite=N>" takes one em box on the line and is drawn from the text's Nth picture, never
// as its letters; anything that only looks like the tag stays text.
TEST_F(TextLayoutTest, InlineSpriteTagsBecomeOneBoxEach) {
    const TextLayout l = TextGenerator::Generate("150<sprite=0>", Settings({1000, 100}));
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_TRUE(IsInlineSprite(l.glyphs[3].codepoint));
    // The picture number is carried in the code point as an offset from the base, so the layout
    // needs no extra field for it.
    EXPECT_EQ(l.glyphs[3].codepoint - kInlineSpriteBase, 0u);
    const float box = font->Ascent(40) + font->Descent(40);
    // The sprite is last on the line, so the distance from its pen to the end of the line is its
    // full width. That equals ascent plus descent, which makes the box as wide as the letters are
    // high.
    EXPECT_NEAR(l.size.x - l.glyphs[3].pen.x, box, 0.01f);
    // Near misses: no number, a letter for a number, no closing bracket, a number as large as 1000
    // and a capital letter. None of them may turn into a picture.
    for (const char* literal : {"<sprite=>", "<sprite=x>", "<sprite=3", "<sprite=1000>", "<Sprite=0>"}) {
        const TextLayout t = TextGenerator::Generate(literal, Settings({2000, 100}));
        for (const auto& g : t.glyphs) EXPECT_FALSE(IsInlineSprite(g.codepoint)) << literal;
    }
}

TEST_F(TextComponentTest, InlineSpriteIsDrawnInItsOwnColoursAfterTheLetters) {
    RectTransform* r = MakeRect("Price", nullptr, {0, 0}, {400, 100});
    auto* text = r->gameObject().AddComponent<Text>();
    text->SetText("99<sprite=0><sprite=1>");
    text->SetColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    auto picture = std::make_shared<render::Texture2D>(4, 4);
    // The text refers to pictures 0 and 1 but gets one. The missing one must add no vertices and
    // must not lead to a read past the end of the list.
    text->inlineSprites = {Sprite::Create(picture)};  // no picture 1: its space stays empty
    Canvas::ForceUpdateCanvases();
    render::DrawList2D list;
    canvas->FillDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].texture, picture);
    EXPECT_EQ(list.vertices.size(), 2u * 4u + 4u) << "two letters and one picture";
    // Of the text's red at half alpha, only the alpha reaches the picture: 0.5 * 255 = 127.5
    // rounds to 128, and the colour stays white so the picture is not tinted.
    EXPECT_EQ(list.vertices.back().color, Color32(255, 255, 255, 128)) << "white, with the text's alpha";
}

}  // namespace
