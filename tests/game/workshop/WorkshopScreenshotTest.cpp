// Offscreen GL: the new-toy workshop level with a stub station and toy, drawn by the real
// backend, once open and once with the transition mask half closed. The pictures are
// written to $TW_WORKSHOP_SCREENSHOTS (default: the test temp folder). Skipped without an
// OpenGL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/AppHost.h"
#include "engine/render/Image.h"
#include "engine/render/RenderService.h"
#include "engine/paint/Percent.h"
#include "engine/paint/SpherePainter.h"
#include "engine/render/Screen.h"
#include "game/framework/CameraEffectsHolder.h"
#include "game/framework/CameraTransition.h"
#include "game/workshop/DragController.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/WinningSpot.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
#include "tests/game/workshop/WorkshopFixture.h"
#include "tests/harness/OffscreenShots.h"

using namespace tw;

namespace {

class WorkshopScreenshotTest : public test::OffscreenSuite<test::WorkshopFixture> {
protected:
    WorkshopScreenshotTest() : OffscreenSuite("TW_WORKSHOP_SCREENSHOTS") {}
    // Scales the float channels to 0..255 and rounds them before comparing: 0.45 becomes 115, so
    // with the default tolerance 109 to 121 pass. Alpha is not compared.
    static bool NearColour(engine::Color32 p, engine::Color c, int tolerance = 6) {
        return std::abs(p.r - int(c.r * 255 + 0.5f)) <= tolerance &&
               std::abs(p.g - int(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(p.b - int(c.b * 255 + 0.5f)) <= tolerance;
    }
};

TEST_F(WorkshopScreenshotTest, WorkshopLevelOpenAndWithTheTransitionMaskHalfClosed) {
    ASSERT_TRUE(StartToyOrderLevel({"StubSpot"}));
    ASSERT_TRUE(RunUntilTheToyIsPlaced());
    // The level gets time to open first, because the first picture must show no cover colour at
    // its corner.
    t->Seconds(0.6);
    CameraEffectsHolder::Instance()->ShowRandomEmotionParticle(ToyAccuracyReactionType::Good);
    t->Seconds(0.25);

    // The cover colour is read from the renderer, so the pixel tests follow a change of tint.
    const engine::Color cover = CameraTransition::Instance()->backGroundRenderer->color();
    const engine::render::Image open = Shot("workshop_level.png");
    ASSERT_EQ(open.width, 540);
    EXPECT_FALSE(NearColour(open.GetPixel(4, 4), cover)) << "no cover once open";
    EXPECT_FALSE(NearColour(open.GetPixel(270, 700), cover));

    CameraTransition::Instance()->TransitIn();
    // This stops part of the way through the closing. The limits on the mask scale confirm it, so
    // a change in the transition's timing shows up here before the pixel tests become confusing.
    t->Seconds(0.16);
    const float scale = CameraTransition::Instance()->MaskScale();
    EXPECT_GT(scale, 40.0f);
    EXPECT_LT(scale, 250.0f);
    const engine::render::Image closing = Shot("workshop_transition.png");
    // Each point lies four pixels in from the edges of the 540x960 picture: 539 - 4 = 535 and 959
    // - 4 = 955.
    for (auto [x, y] : {std::pair{4, 4}, {535, 4}, {4, 955}, {535, 955}})
        EXPECT_TRUE(NearColour(closing.GetPixel(x, y), cover)) << "corner " << x << "," << y << " is covered";
    EXPECT_FALSE(NearColour(closing.GetPixel(270, 480), cover)) << "the middle shows through the window";
}

TEST_F(WorkshopScreenshotTest, FinishedToySpinsAtTheWinningSpot) {
    ASSERT_TRUE(StartToyOrderLevel({"StubSpot"}));
    // The fixture's templates open the level with a stub of their own, so the station from the
    // list is number 1. Both levers have to be pressed before the toy is finished.
    ASSERT_TRUE(PressLeverAt(0));
    ASSERT_TRUE(PressLeverAt(1));
    GameController* controller = Controller();
    // The winning spot is looked up anew on each frame, since it may not be there yet, and the
    // wait ends only when its completion effects are switched on.
    ASSERT_TRUE(RunUntil([&] {
        WinningSpot* spot = controller->parrentForSpots->GetComponentInChildren<WinningSpot>();
        return spot && spot->levelCompletedEffects->activeSelf();
    }));
    t->Seconds(0.6);
    const engine::Color cover = CameraTransition::Instance()->backGroundRenderer->color();
    const engine::render::Image win = Shot("workshop_win.png");
    EXPECT_FALSE(NearColour(win.GetPixel(270, 480), cover));
    EXPECT_FALSE(NearColour(win.GetPixel(4, 4), cover));
}

TEST_F(WorkshopScreenshotTest, GeneratedToyOnTheConveyorWithItsHeadSprayed) {
    ASSERT_TRUE(StartToyOrderLevel({"StubSpot"}));
    ASSERT_TRUE(RunUntilTheToyIsPlaced());
    t->Seconds(0.6);
    Toy* toy = Controller()->selectedToy.get();
    ASSERT_EQ(toy->meshRenderersWithColliders.size(), 3u);  // body, head, limbs
    // Painting is activated before the part layers are used below, and a fresh toy must start with
    // no coverage at all.
    toy->ActivatePainting();
    toy->BakeMeshCollider();
    EXPECT_EQ(toy->Coverage(), 0.0);

    // A pink spray cloud over the whole head part.
    auto& head = toy->meshRenderersWithColliders[1];
    // The sphere is centred on the head's own origin, and its radius is large enough to take in
    // the whole part, as the 100 percent below confirms. Only the head's layer is handed over as
    // the target, so the body stays at 0 whatever the sphere reaches. Index 1 means the same part
    // in both lists.
    engine::paint::SpherePainter spray;
    spray.color = engine::Color(1.0f, 0.45f, 0.7f, 1.0f);
    spray.radius = 3.0f;
    const engine::paint::PaintTarget target{toy->partPaintings[1].layer.get(), head.renderer->transform().localToWorldMatrix()};
    EXPECT_GT(spray.Paint(target, head.renderer->transform().position()), 0);

    // The toy's coverage reads that part's share of all the parts' texels.
    int64_t headTotal = 0, total = 0;
    // Each counter is refreshed before its total is read. The head is fully painted and the other
    // parts are bare, so the head's total is also the painted amount.
    for (size_t p = 0; p < toy->partPaintings.size(); ++p) {
        toy->partPaintings[p].channelCounter->Refresh();
        total += toy->partPaintings[p].channelCounter->Total();
        if (p == 1) headTotal = toy->partPaintings[p].channelCounter->Total();
    }
    // Percent counts to 100 while Coverage is a fraction, hence the division: 25 percent would be
    // a coverage of 0.25.
    EXPECT_NEAR(toy->Coverage(), engine::paint::Percent(headTotal, total) / 100.0, 1e-9);
    EXPECT_GT(toy->Coverage(), 0.1);
    EXPECT_LT(toy->Coverage(), 0.6);
    EXPECT_EQ(toy->PartPercent(1), 100.0);
    EXPECT_EQ(toy->PartPercent(0), 0.0);
    Shot("workshop_toy_sprayed.png");
}

// The inflating station half way through a hold: the toy in the machine, the air running,
// the camera zoomed in.
TEST_F(WorkshopScreenshotTest, ToyFillsInTheFillingMachine) {
    // The fixture's hub has no such element, so the test adds one. It starts inactive because its
    // activation is the sign awaited below that the station is ready for the hold.
    ui->inflatinUI = engine::GameObject::Create("InflatingUI", &ui->transform());
    ui->inflatinUI->SetActive(false);
    ASSERT_TRUE(StartToyOrderLevel({ToyFiller::TemplateName}));
    // The stub's lever empties the toy and sends it along the conveyor to the middle point, so the
    // filling station receives a flat toy. This has to be set before the lever is pressed.
    Station(0)->onLeverPressed = [this] {
        Toy* toy = Controller()->selectedToy.get();
        toy->FillToy(0.0f);
        toy->StartRoutine(toy->MoveToyOnConveyor(&Controller()->middlePoint->transform()));
    };
    ASSERT_TRUE(PressLeverAt(0));
    ASSERT_TRUE(RunUntil([&] { return ui->inflatinUI->activeSelf(); }));
    auto* filler = dynamic_cast<ToyFiller*>(Controller()->interactionSpots[1].get());
    ASSERT_NE(filler, nullptr);
    // No release is queued, so the pointer is still down when the input has been played. The
    // progress and the picture are therefore taken in the middle of the hold, and the release
    // follows only after them.
    t->Pointer().Press({270.0f, 300.0f}).Wait(60);
    t->PlayInput();
    EXPECT_GT(filler->InflateProgress(), 0.4f);
    Shot("station-ToyFiller.png");
    t->Pointer().Release();
    t->PlayInput();
}

// The toy choice station of a later auction: the full rack, one toy tapped onto the belt, the
// material shelf slid in and the gift box on its table.
TEST_F(WorkshopScreenshotTest, ToyChooserWithAToyOnTheBelt) {
    // Registering without arguments replaces the fixture's stub start, so the level opens with its
    // own first station. StartToyOrderLevel cannot be used here, as it needs a stub at station 0.
    WorkshopLevels::RegisterTemplates();
    PlayerStorage::SetCurrentLevelIndex(5);
    manager->currentOrder.orderType = CustomersOrder::OrderType::AuctionInvite;
    game->LevelStarted(false);
    ASSERT_NE(Controller(), nullptr);
    ToyChooser* chooser = Controller()->GetComponentInChildren<ToyChooser>();
    ASSERT_NE(chooser, nullptr);
    ObjectHolderGroupDragger* rack = chooser->objectHolderGroupDragger.get();
    // The tap waits for both conditions: the rack may be dragged and the drag controller is
    // switched on.
    ASSERT_TRUE(RunUntil([&] { return rack->isCanDrag && DragController::Instance()->isDragging; }));
    ASSERT_GE(rack->createdToyes.size(), 3u);
    // The preview ends on the last offer; the owned toys hang right after the offers.
    Toy* toy = rack->createdToyes[static_cast<size_t>(rack->insertPosition)].get();
    // Confirms that the index really picked an owned toy and not one of the offers.
    ASSERT_TRUE(PlayerStorage::IsContentObtained(toy->GetContentKey()));
    // The collider's centre is in local space, so it is taken to world space and then to the
    // screen. Aiming at the collider instead of the toy's origin makes the tap land on what can be
    // hit.
    const engine::vec3 at = GameController::MainCamera()->WorldToScreenPoint(
        toy->capsuleCollider->transform().TransformPoint(toy->capsuleCollider->center()));
    t->Pointer().Tap(engine::vec2(at.x, at.y));
    t->PlayInput();
    ASSERT_TRUE(RunUntil([&] { return Controller()->selectedToy.get() == toy; }));
    ASSERT_TRUE(RunUntil([&] { return ui->IsNextStageButtonShown(); }));
    // A swatch from the shelf dragged onto the toy.
    MaterialHolder* swatch = nullptr;
    // Looks for the swatch by its content key. The pointer stays null if the shelf does not carry
    // it, which the assertion below catches.
    for (MaterialHolder* h : chooser->currentMaterialSystem->GetComponentsInChildren<MaterialHolder>())
        if (h->GetContentKey() == ContentKey::Texture_Fabric_1_Toy) swatch = h;
    ASSERT_NE(swatch, nullptr);
    auto screen = [](const engine::vec3& w) {
        const engine::vec3 p = GameController::MainCamera()->WorldToScreenPoint(w);
        return engine::vec2(p.x, p.y);
    };
    t->Pointer().DragOver(screen(swatch->dragCollider->transform().position()), engine::vec2(at.x, at.y), 0.4);
    t->PlayInput();
    ASSERT_TRUE(RunUntil([&] { return toy->isMaterialAdded; }));
    t->Seconds(0.5);
    const engine::render::Image shot = Shot("station-ToyChooser.png");
    EXPECT_EQ(shot.width, 540);
}

// The spray booth with a brush held over the turning toy, spraying.
TEST_F(WorkshopScreenshotTest, BrushSpraysTheToyAtTheSprayBooth) {
    PlayerStorage::SetCurrentLevelIndex(1);
    ASSERT_TRUE(StartToyOrderLevel({ToyPainter::TemplateName}));
    // Painting must be active on the toy before the booth works on it, so the stub's lever does
    // that on the way out.
    Station(0)->onLeverPressed = [this] { Controller()->selectedToy->ActivatePainting(); };
    ASSERT_TRUE(PressLeverAt(0));
    ToyPainter* painter = nullptr;
    // The size is tested first because the list may hold only the stub so far. The cast is
    // repeated on each frame, and an armed lever marks the booth as ready.
    ASSERT_TRUE(RunUntil([&] {
        auto& spots = Controller()->interactionSpots;
        painter = spots.size() > 1 ? dynamic_cast<ToyPainter*>(spots[1].get()) : nullptr;
        return painter && painter->IsLeverArmed();
    }));
    t->Frames(2);
    ASSERT_FALSE(painter->contentHolder->paintersBot.empty());
    ColorHandler* brush = painter->contentHolder->paintersBot.front().get();
    engine::render::Camera* camera = GameController::MainCamera();
    auto screen = [&](engine::vec3 p) {
        const engine::vec3 s = camera->WorldToScreenPoint(p);
        return engine::vec2(s.x, s.y);
    };
    // Both points are raised above the objects' origins, so that the pointer takes the brush by
    // its upper part and ends on the toy's body instead of at its foot.
    const engine::vec2 from = screen(brush->transform().position() + engine::vec3(0.0f, 0.45f, 0.0f));
    const engine::vec2 to = screen(Controller()->selectedToy->transform().position() + engine::vec3(0.2f, 1.2f, 0.0f));
    // The brush is pressed, moved 20 pixels and then dragged to the toy over 0.3 seconds.
    t->Pointer().Press(from).MoveTo(from + engine::vec2(0.0f, 20.0f)).DragOver(from + engine::vec2(0.0f, 20.0f), to, 0.3);
    t->PlayInput();
    // The pointer is held on the toy without a release, so the brush is still spraying when its
    // state, the coverage and the picture are taken.
    t->Pointer().Press(to).WaitSeconds(1.2);
    t->PlayInput();
    EXPECT_TRUE(brush->IsPainting());
    EXPECT_GT(Controller()->selectedToy->Coverage(), 0.02);
    Shot("station-ToyPainter.png");
    t->Pointer().Release();
    t->PlayInput();
}

}  // namespace
