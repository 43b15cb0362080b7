/*
 * Plays workshop levels through the simulated pointer, as a player would: it works out screen
 * points, queues presses, drags and taps there, and lets PlayInput run them. PlayChooser picks the
 * toy, PlayStationsUntilTheLevelEnds hands each following station to the method that plays it, and
 * PayOut collects the money. The methods read station state to know when to act and to check the
 * result. A failed ASSERT leaves only the method it stands in, so callers test for a fatal failure
 * before going on.
 */
#include "tests/game/boot/StationBot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenTargets.h"
#include "game/bonus/BubbleBonus.h"
#include "game/framework/CameraTransition.h"
#include "game/shop/InstagramController.h"
#include "game/shop/ShopController.h"
#include "game/state/LevelPrefab.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/workshop/DragController.h"
#include "game/workshop/FlexibleAccessoriesHolder.h"
#include "game/workshop/FlexiblePaintingCansHolder.h"
#include "game/workshop/FlexibleStickersHolder.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "game/workshop/stations/ToyCanPainter/ToyCanPainter.h"
#include "game/workshop/stations/ToyChooser/ToyChooser.h"
#include "game/workshop/stations/ToyFiller/ToyFiller.h"
#include "game/workshop/stations/ToyPainter/ToyPainter.h"
#include "game/workshop/stations/ToyStickerer/ToyStickerer.h"
#include "tests/harness/OffscreenShots.h"

namespace tw::test {

using engine::vec2;
using engine::vec3;

// The limit is game time at 0.02 s a frame, so 3 s are about 150 frames. After that every wait,
// short ones included, gets up to 20 s of real time for work done in the background.
bool StationBot::RunUntil(const std::function<bool()>& cond, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
        if (cond()) return true;
        LetBubblesGo();
        t.Frames(1);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!cond() && std::chrono::steady_clock::now() < deadline) {
        t.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

// Runs before each frame of a wait's game-time part, so a bubble that appears during the wait is
// dismissed on the next pass.
void StationBot::LetBubblesGo() {
    for (BubbleBonus* bubble : engine::FindObjectsOfType<BubbleBonus>(true)) bubble->Deinitialize();
}

LevelPrefabManager* StationBot::Levels() { return LevelPrefabManager::Instance(); }

// An empty name stands for no manager or no level, so comparing it with a level's name simply
// fails.
std::string StationBot::LiveTemplate() {
    LevelPrefabManager* m = Levels();
    return m && m->CurrentLevelPrefab() ? m->CurrentLevelPrefab()->templateName : "";
}

// Null while no level is live, and also when the level's own object carries no GameController,
// which waits have to allow for between levels.
GameController* StationBot::Level() {
    LevelPrefabManager* m = Levels();
    LevelPrefab* live = m ? m->CurrentLevelPrefab() : nullptr;
    return live ? live->gameObject().GetComponent<GameController>() : nullptr;
}

// Needs a main camera. The depth is dropped, since the pointer works with x and y alone.
vec2 StationBot::ScreenOf(const vec3& world) {
    const vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
    return vec2(p.x, p.y);
}

// Being on screen is not enough: the interface element found at the button's centre must be the
// button or lie inside it. A label inside the button passes through its parents, while a panel
// covering the button has other ancestors and fails.
bool StationBot::Tappable(const std::string& name) {
    const auto centre = engine::ui::ScreenTargets::CentreOf(name);
    engine::GameObject* at = centre ? engine::ui::ScreenTargets::UiAt(*centre) : nullptr;
    for (engine::Transform* tr = at ? &at->transform() : nullptr; tr; tr = tr->parent())
        if (tr->gameObject().name() == name) return true;
    return false;
}

bool StationBot::CoverOpen() {
    CameraTransition* cover = CameraTransition::Instance();
    // No transition object counts as open. The one per cent of slack accepts a mask that has
    // stopped just short of its full scale.
    return !cover || cover->MaskScale() >= CameraTransition::OpenScale * 0.99f;
}

bool StationBot::TapWhenTappable(const std::string& name, double seconds) {
    // The pointer must be idle as well, so that the tap does not join a gesture that is still
    // playing.
    if (!RunUntil([&] { return Tappable(name) && t.Pointer().Idle(); }, seconds)) {
        const auto centre = engine::ui::ScreenTargets::CentreOf(name);
        engine::GameObject* at = centre ? engine::ui::ScreenTargets::UiAt(*centre) : nullptr;
        // Names whatever lies over the button's centre, or reports that the button has no place on
        // screen, to show why the wait failed.
        ADD_FAILURE() << name << (centre ? " is covered by " : " is not on screen") << (at ? at->name() : "");
        Shot("bot-stuck.png", true);
        return false;
    }
    t.Pointer().TapNamed(name);
    t.PlayInput();
    return true;
}

void StationBot::Shot(const std::string& name, bool always) {
    if (!host || !(pictures || always)) return;  // no GL context here: the run goes on without pictures
    // The host is attached for a single frame. That frame also moves the game on, so a picture
    // taken during a gesture adds 0.02 s to it.
    host->Attach(t.engine());
    t.Frames(1);
    WriteScreenshot(t.engine(), "TW_WORKSHOP_SCREENSHOTS", name);
    host->Detach();
}

void StationBot::PlayChooser(bool material) {
    ToyChooser* chooser = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        chooser = Running<ToyChooser>();
        // The chooser comes up in stages, so each part is tested before use. Dragging must be
        // allowed by both the rack and the drag controller, and the rack must already hold toys.
        ObjectHolderGroupDragger* rack = chooser ? chooser->objectHolderGroupDragger.get() : nullptr;
        return rack && rack->isCanDrag && DragController::Instance() && DragController::Instance()->isDragging &&
               !rack->createdToyes.empty();
    }));
    ASSERT_TRUE(RunUntil([&] { return CoverOpen(); }));
    ObjectHolderGroupDragger* rack = chooser->objectHolderGroupDragger.get();
    // The first toy is the fallback. The ordered toy replaces it only when its x lies within the
    // screen, because a toy further along the rack cannot be grabbed.
    Toy* toy = rack->createdToyes[0].get();
    for (const auto& onRack : rack->createdToyes)
        if (onRack && onRack->contentKey == Levels()->currentOrder.toyKey) {
            const vec2 p = ScreenOf(onRack->transform().position());
            if (p.x > 0.0f && p.x < static_cast<float>(engine::Screen::width())) toy = onRack.get();
        }
    ASSERT_NE(toy, nullptr);
    // Aims at the middle of the toy's collider, turned from its local centre into world space, as
    // the object's own position need not lie inside it.
    const vec2 at = ScreenOf(toy->capsuleCollider->transform().TransformPoint(toy->capsuleCollider->center()));
    // Dragged down onto the belt in front of its place.
    const vec2 belt = ScreenOf(Level()->middlePoint->transform().position() + vec3(0.0f, -0.1f, -0.9f));
    t.Pointer().DragOver(at, belt, 0.5);
    t.PlayInput();
    if (!RunUntil([&] { return Level()->selectedToy.get() == toy; }, 3.0)) {
        // On failure, reports the interface element at the starting point, which may have taken
        // the press in place of the toy.
        engine::GameObject* ui = engine::ui::ScreenTargets::UiAt(at);
        ADD_FAILURE() << "the toy drag from " << at.x << "," << at.y << " reached " << (ui ? ui->name() : "no UI");
        Shot("bot-stuck.png", true);
        return;
    }
    if (material) {
        PlayMaterial();
        // An ASSERT inside PlayMaterial returns only from there; without this check the lever
        // would be pulled after a failed material step.
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(TapWhenTappable("NextStageButton"));
}

void StationBot::PlayMaterial() {
    ToyChooser* chooser = Running<ToyChooser>();
    ASSERT_NE(chooser, nullptr);
    Toy* toy = Level()->selectedToy.get();
    ASSERT_NE(toy, nullptr);
    // The shelf slides in once the toy is on the belt.
    ASSERT_TRUE(RunUntil([&] {
        // The slide ends at a local x of exactly 0; a swatch grabbed earlier would still be moving
        // away from the computed point.
        return chooser->currentMaterialSystem && chooser->currentMaterialSystem->transform().localPosition().x == 0.0f;
    }, 3.0));
    // The material hint has passed once the lever is up.
    ASSERT_TRUE(RunUntil([&] { return UIController::Instance()->IsNextStageButtonShown(); }));
    // Takes the first swatch whose drag collider is enabled, since one without it cannot be picked
    // up.
    MaterialHolder* swatch = nullptr;
    for (MaterialHolder* h : chooser->currentMaterialSystem->GetComponentsInChildren<MaterialHolder>())
        if (!swatch && h->dragCollider && h->dragCollider->enabled()) swatch = h;
    ASSERT_NE(swatch, nullptr);
    const vec2 onToy = ScreenOf(toy->capsuleCollider->transform().TransformPoint(toy->capsuleCollider->center()));
    const vec2 from = ScreenOf(swatch->dragCollider->transform().position());
    t.Pointer().DragOver(from, onToy, 0.5);
    t.PlayInput();
    if (!RunUntil([&] { return toy->isMaterialAdded; }, 3.0)) {
        engine::GameObject* ui = engine::ui::ScreenTargets::UiAt(from);
        ADD_FAILURE() << "the swatch " << ContentKeyName(swatch->GetContentKey()) << " dragged from " << from.x << ","
                      << from.y << " to " << onToy.x << "," << onToy.y << " (UI there: " << (ui ? ui->name() : "none")
                      << ") did not dress the toy";
        Shot("bot-stuck.png", true);
    }
}

void StationBot::PlayStationsUntilTheLevelEnds(const std::string& level, ContentKey colour, ContentKey canColour) {
    // Index of the next spot to play. Spot 0 is the chooser, which PlayChooser has already dealt
    // with.
    size_t played = 1;  // the choice
    // At most ten stations, so a level that never ends cannot keep the loop going.
    for (int guard = 0; guard < 10 && LiveTemplate() == level; ++guard) {
        ASSERT_TRUE(RunUntil([&] {
            GameController* live = Level();
            // Spots are added as the level goes on: with played at 1, the wait lasts until there
            // are two and then plays the one at index 1. A change of level ends the wait too,
            // because the last station is followed by no new spot.
            return LiveTemplate() != level || (live && live->interactionSpots.size() > played);
        }, 40.0));
        if (LiveTemplate() != level) return;
        InteractionSpot* spot = Level()->interactionSpots[played++].get();
        ASSERT_NE(spot, nullptr);
        if (dynamic_cast<ToyFiller*>(spot)) {
            PlayFiller();
        } else if (dynamic_cast<ToyPainter*>(spot)) {
            PlayPainter(colour);
        } else if (dynamic_cast<ToyCanPainter*>(spot)) {
            PlayCans(canColour);
        } else if (dynamic_cast<ToyStickerer*>(spot)) {
            PlaySticker();
            // The sticker and accessory methods leave the lever to this loop. The brush, can and
            // bath methods pull it themselves, and the filler method pulls none.
            ASSERT_TRUE(TapWhenTappable("NextStageButton"));
        } else if (dynamic_cast<ToyAccesoirer*>(spot)) {
            PlayAccesoirer();
            ASSERT_TRUE(TapWhenTappable("NextStageButton"));
        } else if (dynamic_cast<ToyBathPainter*>(spot)) {
            PlayBath();
        } else {
            ASSERT_TRUE(TapWhenTappable("NextStageButton"));
        }
        // Stops at the first station that failed fatally, as the ones after it would only wait for
        // a lever that may never come.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

void StationBot::PlayFiller() {
    ToyFiller* filler = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        filler = Running<ToyFiller>();
        UIController* ui = UIController::Instance();
        // The hold prompt being visible is the sign that the station takes input.
        return filler && ui && ui->holdToInflate && ui->holdToInflate->activeInHierarchy();
    }));
    const float full = Level()->selectedToy->maxSecondsToGetFulls;
    const vec2 finger(270.0f, 380.0f);
    // Half the filling time without a release, so the toy is half full in the picture and the hold
    // carries on afterwards.
    t.Pointer().Press(finger).WaitSeconds(full * 0.5);
    t.PlayInput();
    Shot("station-ToyFiller.png");
    // Together the two holds make 0.5 + 0.53 = 1.03 of the filling time: enough to pass full, yet
    // below the upper bound of 1.1 checked afterwards.
    t.Pointer().Press(finger).WaitSeconds(full * 0.53).Release();
    t.PlayInput();
    EXPECT_GT(filler->InflateProgress(), 1.0f);
    EXPECT_LT(filler->InflateProgress(), 1.1f);
}

void StationBot::PlayPainter(ContentKey colour) {
    ToyPainter* painter = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        painter = Running<ToyPainter>();
        return painter && painter->IsLeverArmed() && Tappable("NextStageButton");
    }));
    t.Seconds(0.3);  // the tray has laid its brushes out
    ColorHandler* brush = nullptr;
    for (const auto* row : {&painter->contentHolder->paintersBot, &painter->contentHolder->paintersTop})
        for (const auto& b : *row) {
            if (!b) continue;
            const vec2 at = ScreenOf(b->dragCollider->bounds().center);
            // Brushes near or beyond the side edges are left out, as are those whose collider is
            // switched off.
            const bool inReach = at.x > 40.0f && at.x < 500.0f && b->dragCollider->enabled();
            // The first brush in reach is kept as a fallback and gives way to one of the wanted
            // colour, so a tray without that colour can still be played.
            if (inReach && (!brush || b->contentKey == colour)) brush = b.get();
        }
    ASSERT_NE(brush, nullptr);
    Toy* toy = Level()->selectedToy.get();
    const vec2 from = ScreenOf(brush->dragCollider->bounds().center);
    const vec2 over = ScreenOf(toy->transform().position() + vec3(0.15f, 1.1f, 0.0f));
    // A short move of 20 pixels along y comes first, to take the brush out of its place before it
    // is carried to the toy.
    t.Pointer().Press(from).MoveTo(from + vec2(0.0f, 20.0f)).DragOver(from + vec2(0.0f, 20.0f), over, 0.4);
    t.PlayInput();
    // Holds the brush over the toy without a release, because the painting check and the picture
    // below need the stroke still under way.
    t.Pointer().Press(over).WaitSeconds(1.6);
    t.PlayInput();
    EXPECT_TRUE(brush->IsPainting());
    Shot("station-ToyPainter.png");
    t.Pointer().Release();
    t.PlayInput();
    EXPECT_GT(toy->Coverage(), 0.05);
    ASSERT_TRUE(TapWhenTappable("NextStageButton"));
}

void StationBot::DragItem(vec2 from, vec2 to) {
    // The press is followed by 30 pixels along y, and that offset stays for the whole drag. From
    // (100, 100) to (300, 500) the finger lets go at (300, 530), so callers have to allow for it
    // in their aim.
    t.Pointer().Press(from).MoveTo(from + vec2(0.0f, 30.0f));
    for (int i = 1; i <= 20; ++i)
        t.Pointer().MoveTo(from + vec2(0.0f, 30.0f) + (to - from) * (static_cast<float>(i) / 20.0f));
    t.Pointer().Release();
    t.PlayInput();
}

// Sticks, undoes and sticks again with the same sticker, which shows that the undo brings it back
// to the tray ready for use.
void StationBot::PlaySticker() {
    ToyStickerer* station = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        station = Running<ToyStickerer>();
        return station && station->IsLeverArmed() && Tappable("NextStageButton");
    }));
    t.Seconds(0.3);
    StickerHandler* sticker = InReach(station->contentHolder->stickersTop);
    ASSERT_NE(sticker, nullptr);
    Toy* toy = Level()->selectedToy.get();
    // Aims 100 pixels lower in y than the point on the toy. DragItem adds 30, so the release comes
    // 70 pixels below it.
    const vec2 onToy = ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f)) - vec2(0.0f, 100.0f);
    DragItem(ScreenOf(sticker->dragCollider->bounds().center), onToy);
    t.Seconds(0.3);
    EXPECT_EQ(station->allStickers, 1);
    ASSERT_TRUE(TapWhenTappable("UndoButton"));
    EXPECT_EQ(station->allStickers, 0);
    // The starting point is worked out afresh, since the sticker has been on the toy and back
    // since the first drag.
    DragItem(ScreenOf(sticker->dragCollider->bounds().center), onToy);
    t.Seconds(0.3);
    EXPECT_EQ(station->allStickers, 1);
}

// Follows the same place, undo and place again pattern as the sticker station, with longer waits
// for the item to settle on the toy.
void StationBot::PlayAccesoirer() {
    ToyAccesoirer* station = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        station = Running<ToyAccesoirer>();
        return station && station->IsLeverArmed() && Tappable("NextStageButton");
    }));
    t.Seconds(0.5);
    Accesoir* item = InReach(station->contentHolder->accesoirs);
    ASSERT_NE(item, nullptr);
    Toy* toy = Level()->selectedToy.get();
    const vec2 onToy = ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f));
    DragItem(ScreenOf(item->dragCollider->bounds().center), onToy);
    t.Seconds(0.8);
    EXPECT_EQ(toy->accesoirDict.size(), 1u);
    ASSERT_TRUE(TapWhenTappable("UndoButton"));
    EXPECT_TRUE(toy->accesoirDict.empty());
    // The undo has to clear both records, the toy's own and the station's; one left behind would
    // make them disagree about what the toy wears.
    EXPECT_TRUE(station->accesoirsData.empty());
    DragItem(ScreenOf(item->dragCollider->bounds().center), onToy);
    t.Seconds(0.8);
    EXPECT_EQ(toy->accesoirDict.size(), 1u);
}

void StationBot::PlayBath() {
    ToyBathPainter* bath = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        bath = Running<ToyBathPainter>();
        return bath && bath->isRunningCycle;
    }));
    // The cycle can be running while the transition still covers the view, so the drag waits for
    // both.
    ASSERT_TRUE(RunUntil([&] { return CoverOpen(); }));
    t.Seconds(0.5);
    BathBombColorHandler* bomb = nullptr;
    for (BathBombColorHandler* b : bath->gameObject().GetComponentsInChildren<BathBombColorHandler>())
        if (!bomb && b->dragCollider && b->dragCollider->enabled()) bomb = b;
    ASSERT_NE(bomb, nullptr);
    // The bomb is let go over the water plane; the wait after it confirms that it landed.
    DragItem(ScreenOf(bomb->dragCollider->bounds().center), ScreenOf(bath->paintedWaterPlane->transform().position()));
    ASSERT_TRUE(RunUntil([&] { return bath->isBombInWater; }, 3.0));
    t.Seconds(2.0);
    Toy* toy = Level()->selectedToy.get();
    ASSERT_NE(toy, nullptr);
    // The toy is put into the water by a tap, and only once the bomb is in.
    t.Pointer().Tap(ScreenOf(toy->transform().position() + vec3(0.0f, 0.8f, 0.0f)));
    t.PlayInput();
    ASSERT_TRUE(RunUntil([&] { return bath->isToyInWater; }, 3.0));
    // Holds for 1.8 s and lets go before the result is checked.
    t.Pointer().Press({270.0f, 120.0f}).WaitSeconds(1.8).Release();
    t.PlayInput();
    EXPECT_TRUE(toy->accesoirDict.empty()) << "the repair toy came out clean";
    ASSERT_TRUE(TapWhenTappable("NextStageButton"));
}

// A screen point whose ray meets toy part i first, searched in rings around the toy.
vec2 StationBot::PartOnScreen(const Toy& toy, size_t i) {
    const vec2 c = ScreenOf(toy.transform().position() + vec3(0.0f, 0.8f, 0.0f));
    // Rings grow by 6 pixels up to 318, with 24 points each, 15 degrees apart. Starting from the
    // middle finds a point near the toy's centre before one at its edge.
    for (float r = 0.0f; r < 320.0f; r += 6.0f)
        for (int a = 0; a < 24; ++a) {
            const float angle = 6.2831853f * static_cast<float>(a) / 24.0f;
            const vec2 p = c + r * vec2(std::cos(angle), std::sin(angle));
            const auto hit = engine::physics::Physics::Raycast(GameController::MainCamera()->ScreenPointToRay(vec3(p, 0.0f)));
            // The ray reports the first collider it meets, so a spot where another part lies in
            // front is passed over.
            if (hit && hit->collider == toy.meshRenderersWithColliders[i].paintingCollider.get()) return p;
            // At radius 0 all angles give the same point, so one ray is enough.
            if (r == 0.0f) break;
        }
    ADD_FAILURE() << "toy part " << i << " is nowhere on screen";
    // The failure above is not fatal; the centre is returned so that the caller can go on and show
    // what else goes wrong.
    return c;
}

void StationBot::PlayCans(ContentKey colour) {
    ToyCanPainter* cans = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (cans = Running<ToyCanPainter>()) != nullptr && cans->isCycleStarted; }));
    ColorCanHandler* can = nullptr;
    // The tray slides in with the toy.
    RunUntil([&] {
        for (const auto* row : {&cans->contentHolder->paintersBot, &cans->contentHolder->paintersTop})
            for (const auto& c : *row) {
                if (!c) continue;
                const vec2 at = ScreenOf(c->transform().position() + vec3(0.0f, 0.28f, 0.0f));
                const bool inReach = at.x > 40.0f && at.x < 500.0f && c->dragCollider && c->dragCollider->enabled();
                // The choice is made on the first pass that finds a can in reach. The wanted
                // colour therefore wins only if its can is in reach on that same frame; otherwise
                // another can is used.
                if (inReach && (!can || c->GetContentKey() == colour)) can = c.get();
            }
        return can != nullptr;
    }, 8.0);
    t.Seconds(0.5);  // settled
    // The wait's result was not checked, so an empty choice is handled here: each can's place and
    // collider state is reported before the assertion ends the method.
    if (!can) {
        for (const auto* row : {&cans->contentHolder->paintersBot, &cans->contentHolder->paintersTop})
            for (const auto& c : *row)
                if (c) {
                    const vec2 at = ScreenOf(c->transform().position() + vec3(0.0f, 0.28f, 0.0f));
                    ADD_FAILURE() << ContentKeyName(c->GetContentKey()) << " at " << at.x << "," << at.y << " collider "
                                  << (c->dragCollider ? (c->dragCollider->enabled() ? "on" : "off") : "none");
                }
        Shot("bot-stuck.png", true);
    }
    ASSERT_NE(can, nullptr);
    t.Pointer().Tap(ScreenOf(can->transform().position() + vec3(0.0f, 0.28f, 0.0f)));
    t.PlayInput();
    Toy* toy = Level()->selectedToy.get();
    // Each part is painted by a tap of its own, at a point looked up just before the tap.
    for (size_t part = 0; part < toy->meshRenderersWithColliders.size(); ++part) {
        t.Pointer().Tap(PartOnScreen(*toy, part));
        t.PlayInput();
        // The first part waits 0.25 s so that the picture catches the paint spreading, then 0.45 s
        // more, which adds up to the 0.7 s given to the others.
        t.Seconds(part == 0 ? 0.25 : 0.7);
        if (part == 0) {
            Shot("station-ToyCanPainter.png", true);  // the first flood spreading
            t.Seconds(0.45);
        }
    }
    ASSERT_TRUE(TapWhenTappable("NextStageButton", 5.0));
}

void StationBot::PullLeversUntilTheLevelEnds(const std::string& level) {
    for (int guard = 0; guard < 6 && LiveTemplate() == level; ++guard) {
        // The level can end in place of showing another lever, so either outcome ends the wait and
        // the next line tells them apart.
        ASSERT_TRUE(RunUntil([&] { return Tappable("NextStageButton") || LiveTemplate() != level; }));
        if (LiveTemplate() != level) break;
        t.Pointer().TapNamed("NextStageButton");
        t.PlayInput();
        // Waits for the lever to go away, so the next round does not tap the same showing twice.
        // The result is ignored because the round limit covers a lever that stays.
        RunUntil([&] { return !UIController::Instance()->IsNextStageButtonShown(); }, 2.0);
    }
}

void StationBot::WaitForTheDelivery() {
    ASSERT_TRUE(RunUntil([&] {
        ShopController* shop = Levels()->CurrentLevelPrefab()
                                   ? Levels()->CurrentLevelPrefab()->gameObject().GetComponentInChildren<ShopController>()
                                   : nullptr;
        // Exactly one delivery is expected; a count that had already moved past 1 would never
        // satisfy this.
        return shop && shop->deliveries() == 1;
    }, 40.0));
}

void StationBot::PayOut() {
    const float before = PlayerStorage::Money();
    // Built before the tap, so the number belongs to the level being paid even if the pay-out
    // moves the count on. With a count of 3 the text is "Level 4 completed".
    const std::string completed = "Level " + std::to_string(PlayerStorage::CurrentAnalyticsLevel() + 1) + " completed";
    bool tapped = false;
    const bool paid = RunUntil([&] {
        InstagramController* feed = InstagramController::Instance();
        if (feed && t.Pointer().Idle())
            for (engine::ui::Button* b : {feed->getButton.get(), feed->getFreeX2Button.get()})
                if (b && b->gameObject().activeInHierarchy() && Tappable(b->gameObject().name())) {
                    t.Pointer().TapNamed(b->gameObject().name());
                    t.PlayInput();
                    tapped = true;
                    break;
                }
        // All three are needed: without the tap, money from elsewhere could count as the pay-out,
        // and the log line shows that the level was closed as well.
        return tapped && PlayerStorage::Money() > before && log.Contains(completed);
    }, 40.0);
    // The picture comes before the assertion, which returns from the method on failure.
    if (!paid) Shot("bot-stuck.png", true);
    ASSERT_TRUE(paid) << "money " << before << " -> " << PlayerStorage::Money();
}

}  // namespace tw::test
