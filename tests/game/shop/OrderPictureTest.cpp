// Offscreen GL: the picture of what a customer orders is the ordered toy itself (its own
// model, as the rack and the content pictures show it) in the colour the order asks for, so
// the player builds what the bubble shows. Skipped without OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/AppHost.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/shop/CustomersSettings.h"
#include "game/shop/ReferencePictures.h"
#include "game/ui/ContentPictures.h"
#include "tests/game/ui/GameFixture.h"
#include "tests/harness/OffscreenShots.h"
#include "tests/harness/TestEngine.h"

using namespace tw;

namespace {

// Compares two generated pictures of the same toy pixel by pixel: the one drawn for an order and
// the one drawn for the content key. Both picture caches are static, so they are emptied around
// each test and the pictures are made afresh. The test builds a silhouette from each picture,
// checks how far they overlap, and then checks the hue of the order picture's toy pixels.
class OrderPictureTest : public test::OffscreenSuite<test::GameFixture> {
protected:
    OrderPictureTest() : OffscreenSuite("TW_SHOP_SCREENSHOTS") {}
    void SetUp() override {
        OffscreenSuite::SetUp();
        ReferencePictures::ClearCache();
        ContentPictures::ClearCache();
    }
    void TearDown() override {
        // Emptied before the base tears down, so no picture made in this test is left for a later
        // one.
        ReferencePictures::ClearCache();
        ContentPictures::ClearCache();
        OffscreenSuite::TearDown();
    }
    static const engine::render::Texture2D& Pixels(const engine::ui::SpritePtr& sprite) {
        return *sprite->texture;
    }
};

// Sum of the channel differences with alpha left out: 0 for equal colours, 2 between pure red and
// pure green, 3 between black and white.
float Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Every toy order of the first days, each toy in its own colour.
TEST_F(OrderPictureTest, TheOrderPictureIsTheOrderedToysOwnShapeInTheOrderedColour) {
    const CustomersSettings* customers = CustomersSettings::asset.Value();
    ASSERT_NE(customers, nullptr);
    ASSERT_GE(customers->orders.size(), 3u);
    for (size_t o = 0; o < 3; ++o) {
        const CustomersOrder& order = customers->orders[o];
        SCOPED_TRACE(order.name);
        const engine::ui::SpritePtr picture = ReferencePictures::Get(order);
        const engine::ui::SpritePtr model = ContentPictures::Get(order.toyKey);
        ASSERT_TRUE(picture && picture->texture);
        ASSERT_TRUE(model && model->texture);
        const auto& shot = Pixels(picture);
        const auto& own = Pixels(model);
        // The loop reads both pictures at the same coordinates, so their sizes must match.
        ASSERT_EQ(shot.width(), own.width());
        ASSERT_EQ(shot.height(), own.height());
        // The corner pixel stands for the background, which holds as long as the toy does not
        // reach that corner.
        const engine::Color card = shot.GetPixel(0, 0).ToColor();
        const engine::Color wanted = ReferencePictures::PaintColor(order.correctColor);
        int toy = 0, both = 0, either = 0, inColour = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const engine::Color c = shot.GetPixel(x, y).ToColor();
                // The order picture is cut out by colour: 0.01 off in each channel sums to 0.03
                // and still counts as card. The model picture is cut out by its alpha instead.
                const bool inShot = Distance(c, card) > 0.06f;
                const bool inOwn = own.GetPixel(x, y).a > 128;
                both += inShot && inOwn;
                either += inShot || inOwn;
                if (!inShot) continue;
                ++toy;
                // Dividing by the brightest channel removes shading: (0.4, 0.2, 0.1) and (0.8,
                // 0.4, 0.2) both become (1, 0.5, 0.25). The 0.01 floor keeps a black pixel from
                // dividing by zero.
                inColour += Distance(c * (1.0f / std::max({c.r, c.g, c.b, 0.01f})),
                                     wanted * (1.0f / std::max({wanted.r, wanted.g, wanted.b}))) < 0.35f;
            }
        // Also guards the ratios below: either is at least as large as toy, so neither divisor can
        // be zero.
        ASSERT_GT(toy, 2000) << "a toy fills the picture";
        // Shared pixels over pixels in either outline: 9500 of 10000 gives 0.95 and passes, while
        // a shifted or different shape lowers the one and raises the other.
        EXPECT_GT(static_cast<float>(both) / static_cast<float>(either), 0.9f)
            << "the picture's outline is the toy's own";
        EXPECT_GT(static_cast<float>(inColour) / static_cast<float>(toy), 0.5f) << "most of the toy is the wanted colour";
    }
}

}  // namespace
