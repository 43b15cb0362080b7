/*
 * Fills whole layers without any projection and checks which texels and channels change. The
 * layer's mask decides where paint may land, its UVs decide where a texture is sampled, and the
 * blend decides which channels are written.
 */
#include <gtest/gtest.h>

#include "PaintTestUtil.h"
#include "engine/paint/FillPainter.h"

using namespace painttest;

namespace {

TEST(FillPainter, FillsMaskInsideTexelsOnly) {
    const PaintLayerPtr layer = QuadLayer(8);
    std::vector<uint8_t> mask(64, 0);
    // Marks indices 0, 3, ... 63, which is 22 of 64 texels. The value 200 counts as inside
    // although it is not full.
    for (int i = 0; i < 64; i += 3) mask[i] = 200;
    layer->SetMask(mask);
    FillPainter fill;
    fill.color = Color::red();
    EXPECT_EQ(fill.Paint(*layer), layer->MaskTexelCount());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(layer->texture()->pixels()[i],
                  i % 3 == 0 ? Color32(255, 0, 0, 255) : Color32(255, 255, 255, 0));
    EXPECT_EQ(fill.Paint(*layer), 0) << "a second fill changes nothing";
}

TEST(FillPainter, TextureIsSampledAtTheLayersUvs) {
    const PaintLayerPtr layer = QuadLayer(8);
    auto texture = std::make_shared<render::Texture2D>(1, 2);
    texture->SetPixel(0, 0, Color32(255, 255, 0));
    texture->SetPixel(0, 1, Color32(0, 255, 255));
    FillPainter fill;
    fill.texture = texture;
    // The colour multiplies the texture, so a green of 255 * 0.5 = 127.5 is stored as 128.
    fill.color = Color(1, 0.5f, 1, 1);
    fill.Paint(*layer);
    EXPECT_EQ(layer->texture()->GetPixel(2, 1), Color32(255, 128, 0, 255));
    EXPECT_EQ(layer->texture()->GetPixel(2, 6), Color32(0, 128, 255, 255));
}

TEST(FillPainter, ReplaceCustomWithAChannelMask) {
    const PaintLayerPtr layer = QuadLayer(4, Color(0, 0, 0, 1));
    FillPainter fill;
    // Green and alpha are replaced by 1 and 0, while red and blue keep the layer's 0 despite the
    // white replacement.
    fill.blend = PaintBlend::ReplaceCustom(Color(1, 1, 1, 0), nullptr, vec4(0, 1, 0, 1));
    fill.Paint(*layer);
    EXPECT_EQ(layer->texture()->GetPixel(1, 1), Color32(0, 255, 0, 0));
}

TEST(FillPainter, EmptyMaskPaintsNothing) {
    PaintLayer layer(render::Mesh{}, 8, 8);
    FillPainter fill;
    EXPECT_EQ(fill.Paint(layer), 0);
    EXPECT_EQ(PaintedCount(layer), 0);
}

}  // namespace
