// PNG encoding and decoding, image/texture row order, and textures loaded by asset path.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureAssets.h"

using namespace engine;
using namespace engine::render;

namespace {

// Checks that pixels survive the trip through PNG data, files and textures without changes, and
// that bad input ends in an empty image and an error text. Pattern supplies test pixels and
// TempDir a folder that vanishes with the test. Images store the top row first and textures the
// bottom row first, so converting between them flips the rows. The asset test points the global
// asset root at the temporary folder and puts it back at the end.
Image Pattern(int w, int h) {
    Image img(w, h);
    // Each channel depends on the position in its own way, so swapped channels, rows or columns
    // show up. The casts wrap at 256: at x = 7, y = 0 red is 7 * 37 = 259, stored as 3. Alpha
    // varies too, so a lost alpha channel would be noticed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.SetPixel(x, y,
                         Color32(static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 11),
                                 static_cast<uint8_t>((x ^ y) * 5), static_cast<uint8_t>(255 - x * 3)));
    return img;
}

// Owns a folder for the length of a scope. The process id in the name keeps test processes running
// side by side apart; two objects alive in one process would share the folder, and the first to go
// would delete it.
class TempDir {
public:
    TempDir() : path_(std::filesystem::temp_directory_path() / ("tw_image_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(ImageTest, PngRoundTripKeepsEveryByte) {
    for (const ivec2 size : {ivec2(1, 1), ivec2(7, 3), ivec2(64, 65)}) {
        const Image img = Pattern(size.x, size.y);
        const std::vector<uint8_t> png = EncodePng(img);
        // A PNG starts with an 8-byte signature whose second byte is the letter P.
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png[1], 'P');
        std::string error;
        const Image back = DecodePng(png, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(back.width, size.x);
        EXPECT_EQ(back.height, size.y);
        EXPECT_EQ(back.rgba, img.rgba);
    }
}

TEST(ImageTest, FileRoundTripAndClearErrors) {
    TempDir dir;
    const Image img = Pattern(10, 4);
    std::string error;
    ASSERT_TRUE(WritePng(img, dir.File("a.png"), &error)) << error;
    EXPECT_EQ(LoadPngFile(dir.File("a.png"), &error).rgba, img.rgba);

    EXPECT_TRUE(LoadPngFile(dir.File("missing.png"), &error).empty());
    // The error names the file, so a bad path can be found from the message.
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    EXPECT_FALSE(WritePng(Image(), dir.File("empty.png"), &error));
    // WritePng does not create missing folders; it reports failure.
    EXPECT_FALSE(WritePng(img, dir.File("no/such/folder/x.png"), &error));

    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_TRUE(DecodePng(junk, &error).empty());
    EXPECT_FALSE(error.empty());
    // A null pointer with length 0 counts as bad input and gives an empty image.
    EXPECT_TRUE(DecodePng(nullptr, 0, &error).empty());
    EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(ImageTest, TexturesKeepTheBottomRowFirst) {
    Image img(2, 3, Color32(0, 0, 0, 255));
    img.SetPixel(0, 0, Color32(255, 0, 0, 255));  // top left
    const TexturePtr tex = TextureFromImage(img);
    // With three rows, the image's top row 0 is texture row 2.
    EXPECT_EQ(tex->GetPixel(0, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(tex->GetPixel(0, 0), Color32(0, 0, 0, 255));
    EXPECT_TRUE(tex->needsFullUpload());
    EXPECT_EQ(ImageFromTexture(*tex).rgba, img.rgba);
    // x = -5 becomes 0 and y = 99 becomes the last row, 2.
    EXPECT_EQ(img.GetPixel(-5, 99), img.GetPixel(0, 2)) << "reads clamp to the edges";
}

TEST(TextureAssetsTest, LoadsByAssetPathAndShowsAPlaceholderForMissingFiles) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "textures");
    Image img = Pattern(4, 4);
    ASSERT_TRUE(WritePng(img, dir.File("textures/star.png")));
    const std::string oldRoot = Assets::Root();
    Assets::SetRoot(dir.path().string());
    // Cached textures are found by path, so entries from the old root must go before the new one
    // is used.
    TextureAssets::ClearCache();

    const TexturePtr star = TextureAssets::Load("textures/star.png");
    EXPECT_EQ(star->width(), 4);
    EXPECT_EQ(ImageFromTexture(*star).rgba, img.rgba);
    // Comparing pointers proves that both calls share one texture object.
    EXPECT_EQ(TextureAssets::Load("textures/star.png"), star) << "cached";

    Log::SetQuiet(true);
    LogCapture log;
    const TexturePtr missing = TextureAssets::Load("textures/nope.png");
    EXPECT_TRUE(log.Contains("textures/nope.png"));
    ASSERT_EQ(missing->width(), 64);
    // The placeholder is a magenta and white pattern; these two pixels, 8 apart, lie in different
    // squares.
    EXPECT_EQ(missing->GetPixel(0, 0), Color32(255, 0, 255, 255));
    EXPECT_EQ(missing->GetPixel(8, 0), Color32(255, 255, 255, 255));
    EXPECT_NE(TextureAssets::Load("../outside.png"), nullptr)
        << "a path leaving the assets is an error, not a crash";

    // The root goes back first, then the cache is emptied so that no texture from the deleted
    // folder stays behind.
    Assets::SetRoot(oldRoot);
    TextureAssets::ClearCache();
}

}  // namespace
