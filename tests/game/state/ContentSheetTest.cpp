// Offscreen GL: one item of each kind from the shipped catalogue, owned, priced (the coin
// price), video-locked and "new", with a gift's reward view; then the priced accessory is
// bought by a tap on its tag. The picture is written to $TW_CONTENT_SHEET (default: the test
// temp folder) as content-sheet.png. Skipped without an OpenGL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/ContentItem.h"
#include "game/state/ContentItemFactory.h"
#include "game/state/ContentTemplates.h"
#include "game/state/FlowAssets.h"
#include "game/state/GiftSettings.h"
#include "game/state/PaidItem.h"
#include "game/state/RewardedVideoContent.h"
#include "game/state/StorageSettings.h"
#include "game/state/StateAssets.h"
#include "game/state/UiRewardView.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/ToyTemplates.h"
#include "tests/game/state/PlayerStorageFixture.h"
#include "tests/harness/TestEngine.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;

namespace {

using K = ContentKey;
using engine::vec3;

// The values index Row::keys, give the cell's place from left to right and bound the loops from
// Owned to New, so their order and their start at zero matter.
enum Column { Owned, Priced, Video, New };

// One line of the sheet: a kind and its key for each Column, in that order.
struct Row {
    const char* kind;
    K keys[4];  // None: the kind has no item in that state
};

// Bath bombs are never priced or video-locked.
const Row kRows[] = {
    {"toy", {K::Toy_Brumple, K::Toy_Dragon, K::Toy_Cute_Dragon, K::Toy_Pelgrin}},
    {"material", {K::Texture_Solid_1_Toy, K::Texture_Hearts_1_Toy, K::Texture_Stars, K::Texture_Fabric_2_Toy}},
    {"spray", {K::Color_Red, K::Color_Gradient_1, K::Color_Glitter_1, K::Color_Leopard_Rainbow}},
    {"can", {K::PaintingCan_Red, K::PaintingCan_Gradient_1, K::PaintingCan_Glitter_1, K::PaintingCan_Tiger}},
    {"bath", {K::BathBomb_1, K::None, K::None, K::BathBomb_5}},
    {"sticker", {K::Sticker_53, K::Sticker_20, K::Sticker_25, K::Sticker_4}},
    {"accessory", {K::Accesoir_Hat_1, K::Accesoir_Hat_2, K::Accesoir_Hat_12, K::Accesoir_Eyes_4}},
};

// The offscreen host is opened once for the whole suite, while each test gets its own engine and
// attaches the host to it.
class ContentSheetTest : public tw::test::PlayerStorageFixture {
protected:
    // If no context can be opened, host_ stays null and error_ supplies the reason shown when the
    // test is skipped.
    static void SetUpTestSuite() { host_ = test::OpenOffscreenHost(error_); }
    static void TearDownTestSuite() { host_.reset(); }
    void SetUp() override {
        // Skipping leaves SetUp here, but the test framework still calls TearDown, which therefore
        // makes the same check before it touches the host or the engine.
        if (!host_) GTEST_SKIP() << "no offscreen OpenGL context: " << error_;
        PlayerStorageFixture::SetUp();
        t = std::make_unique<tw::test::TestEngine>();
        // Sets a portrait picture size. The former size was already stored in w_ and h_ when the
        // fixture was constructed.
        engine::Screen::SetSize(540, 960);
        host_->Attach(t->engine());
        ContentTemplates::Register();
        ToyTemplates::Register();
        // The shipped rules, with a priced and a video paint can for the sheet.
        UnlockContentSettings* rules = UnlockContentSettings::asset.Mutable();  // this engine's copy
        ASSERT_NE(rules, nullptr);
        // The test expects a price in the Priced column and a video lock in the Video column for
        // the cans as well, so both rules must be in place before items are created.
        rules->lockedPaidContentKeys.push_back({K::PaintingCan_Gradient_1, 250});
        rules->rewardedVideoTrayContentKeys.push_back(K::PaintingCan_Glitter_1);
    }
    void TearDown() override {
        if (!host_) return;
        // The host lets go of the engine before the engine is destroyed, and the screen size goes
        // back for whatever test runs next.
        host_->Detach();
        engine::Screen::SetSize(w_, h_);
        t.reset();
        PlayerStorageFixture::TearDown();
    }
    // Must run before ScreenOf is used, because that asks for the main camera made here.
    void BuildStage() {
        engine::GameObject* cam = t->Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition(vec3(0.0f, 0.6f, -14.5f));
        auto* camera = cam->AddComponent<engine::render::Camera>();
        camera->SetBackgroundColor(engine::Color{0.98f, 0.92f, 0.96f});
        engine::GameObject* light = t->Create("Light");
        light->transform().SetLocalEulerAngles(vec3(40.0f, 25.0f, 0.0f));
        light->AddComponent<engine::render::Light>();
        t->Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    // Centre of a cell in world units, with rows going down. Cell(1, 7) is at x = -2.55 + 1.7 =
    // -0.85 and y = 5.9 - 10.15 = -4.25. Rows 0 to 6 hold the kinds and row 7 the gift.
    static vec3 Cell(int column, int row) { return vec3(-2.55f + 1.7f * column, 5.9f - 1.45f * row, 0.0f); }

    // Gives null when the factory makes no item for the key, which the caller checks. Position,
    // turn and scale are set before Initialize, and the marker is shown after it.
    ContentItem* Place(K key, int column, int row) {
        ContentItem* item = ContentItemFactory::Create(key, nullptr);
        if (!item) return nullptr;
        // Half a unit below the centre of the cell.
        item->transform().SetLocalPosition(Cell(column, row) - vec3(0.0f, 0.5f, 0.0f));
        item->transform().SetLocalEulerAngles(vec3(8.0f, column == New ? -20.0f : 0.0f, 0.0f));
        // Accessories are sized for the toy's slots: shown at their reward pose's scale.
        if (const auto* a = SingletonScriptableObject<StorageSettings>::Instance()->FindAccesoir(key))
            item->transform().SetLocalScale(a->pose.spawnScale);
        item->Initialize();
        if (column == New) item->ShowMarker();
        return item;
    }
    // Both anchors sit at the corner (0, 0), so the position is an offset from that corner in
    // canvas units, just as screen positions are counted in pixels.
    void Label(engine::ui::Canvas* canvas, const std::string& text, engine::vec2 at, int size) {
        engine::GameObject* go = engine::ui::RectTransform::CreateUIObject(text, &canvas->transform());
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        rt->SetAnchors(engine::vec2(0.0f), engine::vec2(0.0f));
        rt->SetSizeDelta(engine::vec2(300.0f, 70.0f));
        rt->SetAnchoredPosition(at);
        auto* label = go->AddComponent<engine::ui::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->alignment = engine::ui::TextAnchor::MiddleCenter;
        label->outlineWidth = 3.0f;
    }
    // Drops the depth and keeps the pixel position.
    engine::vec2 ScreenOf(const vec3& world) {
        const vec3 p = engine::render::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    std::unique_ptr<tw::test::TestEngine> t;
    // Initialised when the fixture is constructed, before SetUp changes the size, so TearDown can
    // restore it.
    int w_ = engine::Screen::width(), h_ = engine::Screen::height();
    static inline std::unique_ptr<engine::platform::AppHost> host_;
    static inline std::string error_;
};

TEST_F(ContentSheetTest, EveryKindInEveryStateAndAGiftView) {
    BuildStage();
    for (const Row& row : kRows) {
        // The priced and video items are unlocked but not owned, which is what leaves their tag or
        // lock on. The new item is both unlocked and owned.
        PlayerStorage::UnlockContent({row.keys[Priced], row.keys[Video], row.keys[New]});
        PlayerStorage::ObtainContent({row.keys[Owned], row.keys[New]});
    }
    // The bath row passes None for the states it lacks; removing it keeps an empty slot from
    // counting as content.
    std::erase(PlayerStorage::LoadedData().unlockedContentKeys, K::None);
    std::erase(PlayerStorage::LoadedData().obtainedContentKeys, K::None);
    // Enough for the purchase at the end, and a round number to check the remainder against.
    PlayerStorage::SetMoney(1000.0f);

    std::vector<ContentItem*> items;
    for (int r = 0; r < static_cast<int>(std::size(kRows)); ++r)
        for (int c = Owned; c <= New; ++c)
            if (kRows[r].keys[c] != K::None) {
                // The loop variables serve as row and column at once, so each item lands under its
                // own heading.
                ContentItem* item = Place(kRows[r].keys[c], c, r);
                ASSERT_NE(item, nullptr) << ContentKeyName(kRows[r].keys[c]);
                items.push_back(item);
                // Each item carries exactly what its column says: a price only in the second
                // column, a video lock only in the third.
                EXPECT_EQ(static_cast<bool>(item->paidContent), c == Priced) << ContentKeyName(item->contentKey);
                EXPECT_EQ(static_cast<bool>(item->rewardedVideoContentItem), c == Video) << ContentKeyName(item->contentKey);
            }

    // A gift's reward view: the first sequence gift, with the currency view beside it.
    const GiftSettings* gifts = GiftSettings::asset.Value();
    ASSERT_NE(gifts, nullptr);
    engine::GameObject* viewRoot = t->Create("GiftView");
    viewRoot->transform().SetLocalPosition(Cell(1, 7) + vec3(-0.6f, 0.0f, 0.0f));
    auto* view = viewRoot->AddComponent<UiRewardView>();
    engine::GameObject* contentRoot = t->Create("Content", &viewRoot->transform());
    // The content holder is connected before SetReward, whose result is then read from its
    // createdObjects.
    view->uiRewardContent = contentRoot->AddComponent<UiRewardContent>();
    // Takes the first entry, so the shipped list must not be empty. The copy lives to the end of
    // the test, past the last frame that draws the view.
    RewardContent gift = gifts->SequenceRewardContents.front();
    view->SetReward(&gift);
    ASSERT_EQ(view->uiRewardContent->createdObjects.size(), 1u);

    auto* canvas = engine::ui::Canvas::Create("Labels", 10)->GetComponent<engine::ui::Canvas>();
    const char* heads[] = {"owned", "price", "video", "new"};
    for (int c = Owned; c <= New; ++c) {
        // The point lies 0.95 above the centre of the top row. Dividing by 0.5 doubles the pixels
        // to get canvas units: x = 270 becomes 540.
        const engine::vec2 at = ScreenOf(Cell(c, 0) + vec3(0.0f, 0.95f, 0.0f)) / 0.5f;
        Label(canvas, heads[c], at, 44);
    }
    engine::GameObject* currency = engine::ui::RectTransform::CreateUIObject("Currency", &canvas->transform());
    currency->GetComponent<engine::ui::RectTransform>()->SetAnchors(engine::vec2(0.0f), engine::vec2(0.0f));
    currency->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(engine::vec2(300.0f, 90.0f));
    // To the right of the gift view, at world x = -2.55 + 3.4 + 0.3 = 1.15, and turned into canvas
    // units like the labels.
    currency->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(ScreenOf(Cell(2, 7) + vec3(0.3f, 0.0f, 0.0f)) / 0.5f);
    auto* money = currency->AddComponent<UiRewardCurrency>();
    // The text has to be connected before Set is called on the currency view.
    money->text = currency->AddComponent<engine::ui::Text>();
    money->text->SetFontSize(64);
    money->text->alignment = engine::ui::TextAnchor::MiddleCenter;
    money->text->outlineWidth = 4.0f;
    money->Set(gifts->RewardCurrency.front());
    Label(canvas, "gift", ScreenOf(Cell(0, 7) + vec3(-0.2f, 0.0f, 0.0f)) / 0.5f, 44);

    t->Frames(2);
    engine::render::Image img = test::WriteScreenshot(t->engine(), "TW_CONTENT_SHEET", "content-sheet.png");

    // The priced accessory is bought by a tap on its tag.
    ContentItem* hat = nullptr;
    // The hat is picked by key from the items placed above, so the tap meets the same object that
    // is in the picture.
    for (ContentItem* item : items)
        if (item->contentKey == K::Accesoir_Hat_2) hat = item;
    ASSERT_TRUE(hat && hat->paidContent);
    // The amount is followed by the text tag that draws the coin.
    EXPECT_EQ(hat->paidContent->moneyText->text(), "150<sprite=0>");
    // A tap takes screen pixels, so the position is not divided by 0.5 as the label positions are.
    // The input is then played and one frame run before the result is read.
    t->Pointer().Tap(ScreenOf(hat->paidContent->transform().position()));
    t->PlayInput();
    t->Frames(1);
    EXPECT_TRUE(PlayerStorage::IsContentObtained(K::Accesoir_Hat_2));
    // 1000 less the price of 150.
    EXPECT_FLOAT_EQ(PlayerStorage::Money(), 850.0f);
    // Once bought, the item can be picked up, as its drag collider is on.
    EXPECT_TRUE(hat->dragCollider->enabled());
}

}  // namespace
