// The spray-painting station played in a workshop level with the real UI hub: a stub station
// puts a toy on the conveyor, then brushes are dragged from the tray over the turning toy,
// the radius slider is moved and the lever tapped, all by scripted pointer input.
#include <gtest/gtest.h>

#include "game/ui/PaintingSlider.h"
#include "engine/physics/BoxCollider.h"
#include "game/workshop/PainterDragController.h"
#include "game/workshop/RayPainter.h"
#include "game/workshop/ToyAccuracy.h"
#include "game/workshop/stations/ToyPainter/AccuracyToyPaintingData.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
#include "tests/game/workshop/StationFlowFixture.h"

using namespace tw;

namespace {

class ToyPainterTest : public tw::test::StationFlowFixture {
protected:
    // Runs the level to the spray station with its lever up; the toy stands on the conveyor
    // with its parts paintable, as the choosing and inflating stations leave it.
    ToyPainter* ReachThePainter(ContentKey correctColor = ContentKey::Color_Red) {
        SetNewToyStations({ToyPainter::TemplateName});
        manager->currentOrder.orderType = CustomersOrder::OrderType::ToyOrder;
        manager->currentOrder.correctColor = correctColor;
        game->LevelStarted(false);
        if (!Controller()) return nullptr;
        Station(0)->placesToy = true;
        Station(0)->onLeverPressed = [this] { Controller()->selectedToy->ActivatePainting(); };
        if (!TapNextStage()) return nullptr;
        ToyPainter* painter = nullptr;
        RunUntil([&] {
            GameController* c = Controller();
            painter = c->interactionSpots.size() > 1 ? dynamic_cast<ToyPainter*>(c->interactionSpots[1].get()) : nullptr;
            return painter && painter->IsLeverArmed();
        });
        t->Frames(2);  // the tray has laid its brushes out
        return painter;
    }
    ColorHandler* TrayBrush(ToyPainter& painter, ContentKey key) const {
        for (const auto* row : {&painter.contentHolder->paintersTop, &painter.contentHolder->paintersBot})
            for (const auto& b : *row)
                if (b && b->contentKey == key) return b.get();
        return nullptr;
    }
    Toy* TheToy() const { return Controller()->selectedToy.get(); }
    // Drags the brush up from the tray over the toy and holds it there, spraying, then lets go.
    void Spray(ColorHandler& brush, double seconds) {
        const engine::vec2 from = OnScreen(brush.transform().position() + engine::vec3(0.0f, 0.45f, 0.0f));
        const engine::vec2 to = OnScreen(TheToy()->transform().position() + engine::vec3(0.0f, 0.7f, 0.0f));
        t->Pointer().Press(from).MoveTo(from + engine::vec2(0.0f, 40.0f)).DragOver(from + engine::vec2(0.0f, 40.0f), to, 0.3);
        t->PlayInput();
        t->Pointer().Press(to).WaitSeconds(seconds).Release();
        t->PlayInput();
        t->Frames(1);  // the drag input lets go of the brush at the start of the next frame
    }
    const AccuracyToyPaintingData* Record() const {
        if (manager->accuracyToyStagesData.size() < 2) return nullptr;
        return dynamic_cast<const AccuracyToyPaintingData*>(manager->accuracyToyStagesData[1].get());
    }
};

TEST_F(ToyPainterTest, TheLeverAtOnceRecordsNothingPaintedAndIsBadUnderBothRules) {
    ToyPainter* painter = ReachThePainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(ui->paintingUI->activeSelf());
    ASSERT_TRUE(TapNextStage());
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_FALSE(ui->paintingUI->activeSelf());
    EXPECT_EQ(Record()->paintedPart, 0.0f);
    EXPECT_FALSE(Record()->hasCorrectColor);
    EXPECT_FALSE(Record()->isUsedDefaultItem || Record()->isUsedPaidItem || Record()->isUsedRVItem);
    for (Day::Task task : {Day::Task::ToyOrder, Day::Task::AuctionInvite})
        EXPECT_EQ(ToyAccuracy::GetToyStageResult(Record(), task).reactionType, ToyAccuracyReactionType::Bad);
}

// One brush taken twice: two picks (each starts the spray), one colour in the used list, and
// paint on the toy in that colour, counted over every part of the toy.
TEST_F(ToyPainterTest, TheSameBrushTwiceIsTwoPicksOfOneColourOverEveryPart) {
    ToyPainter* painter = ReachThePainter(ContentKey::Color_Red);
    ASSERT_NE(painter, nullptr);
    ColorHandler* red = TrayBrush(*painter, ContentKey::Color_Red);
    ASSERT_NE(red, nullptr);
    int picks = 0;
    auto counting = painter->OnPaintingSprayTaken.Subscribe([&] { ++picks; });
    Spray(*red, 0.5);
    EXPECT_FALSE(red->IsPainting()) << "let go, the spray stops";
    const double afterFirst = TheToy()->Coverage();
    EXPECT_GT(afterFirst, 0.0);
    Spray(*red, 0.5);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(painter->usedPainters, std::vector<ContentKey>{ContentKey::Color_Red});

    ASSERT_TRUE(TapNextStage());
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_TRUE(Record()->hasCorrectColor);
    EXPECT_TRUE(Record()->isUsedDefaultItem);
    // Every part's colour counter, not the last part's: the texels in the tray's colours.
    std::vector<engine::Color32> colours;
    for (const ToyPainter::Brush& b : painter->colorHandlers) colours.push_back(engine::Color32::From(b.color));
    int64_t painted = 0, total = 0;
    int paintedParts = 0;
    for (const auto& part : TheToy()->partPaintings) {
        part.colorCounter->Refresh();
        const int64_t n = part.colorCounter->GetCount(colours);
        painted += n;
        total += part.colorCounter->Total();
        if (n > 0) ++paintedParts;
    }
    EXPECT_GE(paintedParts, 2);
    EXPECT_GT(Record()->paintedPart, 0.0f);
    EXPECT_NEAR(Record()->paintedPart, static_cast<double>(painted) / static_cast<double>(total), 1e-6);
}

// The slider sets the radius of the brush in hand; past 0.7 it raises OnStageNext, once.
TEST_F(ToyPainterTest, TheSliderSetsTheRadiusAndPast07RaisesTheNextStageOnce) {
    ToyPainter* painter = ReachThePainter();
    ASSERT_NE(painter, nullptr);
    int next = 0;
    auto counting = painter->OnStageNext.Subscribe([&] { ++next; });
    ColorHandler* red = TrayBrush(*painter, ContentKey::Color_Red);
    ASSERT_NE(red, nullptr);
    Spray(*red, 0.2);  // a brush in hand
    const auto track = engine::ui::ScreenTargets::CentreOf("PaintingSlider");
    ASSERT_TRUE(track.has_value());
    // Up to the top, down to the bottom, up again, each time from where the handle is.
    for (float dy : {400.0f, -400.0f, 400.0f}) {
        const auto handle = engine::ui::ScreenTargets::CentreOf("PaintingSliderHandle");
        ASSERT_TRUE(handle.has_value());
        t->Pointer().DragOver(*handle, *track + engine::vec2(0.0f, dy), 0.2);
        t->PlayInput();
    }
    EXPECT_EQ(next, 1);
    EXPECT_FLOAT_EQ(painter->currentRadius, 1.0f);
    EXPECT_FLOAT_EQ(red->paintSphere->radius, painter->maxRadius);
    ASSERT_TRUE(TapNextStage());
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    // The station is done: it no longer listens to the slider.
    PaintingSlider* slider = painter->context().paintingSlider.get();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->OnSliderValueChanged.HandlerCount(), 0u);
}

// The first level swings the toy between 165 and 195 degrees with its capsule on and sprays
// the sphere cloud; later levels turn it all the way round without its capsule and project
// the decal onto any facing. Both reach ten radii deep.
TEST_F(ToyPainterTest, TheToyTurnsAndTheSprayReachesByLevel) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        PlayerStorage::SetCurrentLevelIndex(level);
        ToyPainter* painter = ReachThePainter();
        ASSERT_NE(painter, nullptr);
        float lo = 1e9f, hi = -1e9f, last = 0.0f, turned = 0.0f;
        for (int i = 0; i < 300; ++i) {  // 6 s
            t->Frames(1);
            float yaw = TheToy()->transform().localEulerAngles().y;
            if (yaw < 0.0f) yaw += 360.0f;
            if (i > 0) turned += std::fmod(yaw - last + 540.0f, 360.0f) - 180.0f;
            last = yaw;
            lo = std::min(lo, yaw);
            hi = std::max(hi, yaw);
        }
        EXPECT_EQ(TheToy()->capsuleCollider->enabled(), level == 0);
        if (level == 0) {
            EXPECT_GT(lo, 163.0f);
            EXPECT_LT(hi, 197.0f);
            EXPECT_LT(lo, 167.0f);
            EXPECT_GT(hi, 193.0f);
        } else {
            EXPECT_NEAR(turned, 120.0f * 299 * 0.02f, 2.0f);
        }
        ColorHandler* red = TrayBrush(*painter, ContentKey::Color_Red);
        ASSERT_NE(red, nullptr);
        t->Pointer().Press(OnScreen(red->transform().position() + engine::vec3(0.0f, 0.45f, 0.0f)));
        t->Pointer().DragOver(OnScreen(red->transform().position() + engine::vec3(0.0f, 0.45f, 0.0f)),
                              OnScreen(TheToy()->transform().position() + engine::vec3(0.0f, 0.9f, 0.0f)), 0.3);
        t->PlayInput();
        ASSERT_TRUE(RunUntil([&] { return red->IsPainting(); }, 1.0));
        RayPainter* used = level == 0 ? static_cast<RayPainter*>(red->paintSphere.get()) : red->paintDecal.get();
        RayPainter* unused = level == 0 ? static_cast<RayPainter*>(red->paintDecal.get()) : red->paintSphere.get();
        EXPECT_TRUE(used->enabled());
        EXPECT_FALSE(unused->enabled());
        EXPECT_EQ(used->transform().localScale(), ColorHandler::SprayDepthScale);
        if (level == 1) {
            EXPECT_EQ(red->paintDecal->normalFront, engine::paint::DecalPainter::kAnyFacing);
            EXPECT_EQ(red->paintDecal->normalBack, engine::paint::DecalPainter::kAnyFacing);
        }
        game->CurrentLevelStarted(game->shopLevel);
        t->Frames(2);
    }
}

// A toy won mid-station rebuilds the tray: the brushes taken so far are gone, but the station
// kept their keys and colours and judges the paint by them.
TEST_F(ToyPainterTest, ATrayRebuiltMidStationLeavesTheJudgementWhole) {
    ToyPainter* painter = ReachThePainter(ContentKey::Color_Red);
    ASSERT_NE(painter, nullptr);
    ColorHandler* red = TrayBrush(*painter, ContentKey::Color_Red);
    ASSERT_NE(red, nullptr);
    engine::Ref<ColorHandler> taken(red);
    Spray(*red, 0.6);
    const size_t brushes = painter->colorHandlers.size();
    PlayerStorage::OnContentObtained.Invoke({ContentKey::Toy_Lion});
    t->Frames(2);
    EXPECT_FALSE(taken) << "the tray was rebuilt";
    EXPECT_EQ(painter->colorHandlers.size(), brushes);
    ASSERT_TRUE(TapNextStage());
    ASSERT_TRUE(RunUntil([&] { return Record() != nullptr; }));
    EXPECT_TRUE(Record()->hasCorrectColor);
    EXPECT_GT(Record()->paintedPart, 0.0f);
}

TEST(RayPainterTest, OnlyAToyPartsPaintingColliderIsPainted) {
    tw::test::TestEngine t;
    Toy* toy = tw::test::StubSpot::MakeToy(nullptr);
    ASSERT_NE(toy, nullptr);
    toy->ActivatePainting();
    toy->BakeMeshCollider();
    t.Frames(1);
    engine::GameObject* spray = engine::GameObject::Create("Spray");
    spray->transform().SetPosition(engine::vec3(0.0f, 0.8f, -3.0f));  // facing the toy's belly along +z
    auto* sphere = spray->AddComponent<PaintSphere>();
    sphere->SetEnabled(false);
    sphere->radius = 0.3f;
    EXPECT_GT(sphere->PaintAlongRay(), 0);
    const double painted = toy->Coverage();
    EXPECT_GT(painted, 0.0);

    // Something else of the toy in the way (on the parts' layer, but no part's collider).
    engine::GameObject* shield = engine::GameObject::Create("Shield", &toy->transform());
    shield->transform().SetPosition(engine::vec3(0.0f, 0.8f, -1.5f));
    shield->AddComponent<engine::physics::BoxCollider>()->SetSize(engine::vec3(1.0f, 1.0f, 0.1f));
    t.Frames(1);
    sphere->color = engine::Color(0.2f, 0.4f, 1.0f);
    EXPECT_EQ(sphere->PaintAlongRay(), 0);
    EXPECT_EQ(toy->Coverage(), painted);
}

}  // namespace
