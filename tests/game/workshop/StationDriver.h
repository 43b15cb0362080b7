// Drives a workshop level the way a player does: where a scene object is on screen, and
// scripted pointer gestures (drag, tap, hold) between such places. The level runs in a
// WorkshopFixture; the first station is the fixture's stub, which puts the toy on the belt.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/GameController.h"
#include "game/workshop/WorkshopLayers.h"
#include "tests/game/workshop/WorkshopFixture.h"

namespace tw::test {

class StationDriver : public WorkshopFixture {
protected:
    // Starts a level of `stations` after the stub, plays the stub (toy on the belt, lever) and
    // runs until station 1 of type T has armed its lever.
    template <class T>
    T* StartAt(std::vector<std::string> stations, CustomersOrder order = ToyOrder()) {
        SetNewToyStations(std::move(stations));
        manager->currentOrder = order;
        game->LevelStarted(false);
        if (!Controller() || !Station(0)) return nullptr;
        Station(0)->placesToy = true;
        if (!RunUntil([&] { return TheToy() != nullptr; })) return nullptr;
        TheToy()->ActivatePainting();  // as the toy choice does once the material is on
        if (!PressLeverAt(0)) return nullptr;
        T* station = nullptr;
        RunUntil([&] {
            GameController* c = Controller();
            station = c && c->interactionSpots.size() > 1 ? dynamic_cast<T*>(c->interactionSpots[1].get()) : nullptr;
            return station && station->IsLeverArmed();
        });
        return station;
    }
    // Only `owned` of the content whose key names contain `word` is unlocked, and it is the
    // player's: a station of that content offers exactly these on its tray.
    static void TrayHoldsOnly(const std::string& word, const std::vector<ContentKey>& owned) {
        std::vector<ContentKey> unlocked;
        for (ContentKey key : PlayerStorage::UnlockContentKeys())
            if (ContentKeyName(key).find(word) != std::string::npos) unlocked.push_back(key);
        PlayerStorage::RemoveUnlockContent(unlocked);
        PlayerStorage::UnlockContent(owned);
        PlayerStorage::ObtainContent(owned);
    }
    static CustomersOrder ToyOrder() {
        CustomersOrder order;
        order.orderType = CustomersOrder::OrderType::ToyOrder;
        order.toyKey = ContentKey::Toy_Flurrow;
        return order;
    }
    Toy* TheToy() const { return Controller() ? Controller()->selectedToy.get() : nullptr; }

    // Where a world point is on screen (pixels, origin bottom-left).
    static engine::vec2 ScreenOf(engine::vec3 world) {
        engine::render::Camera* cam = GameController::MainCamera();
        const engine::vec3 p = cam ? cam->WorldToScreenPoint(world) : engine::vec3(0.0f);
        return {p.x, p.y};
    }
    static engine::vec2 ScreenOf(const engine::GameObject& go) { return ScreenOf(go.transform().position()); }
    // The toy's middle on screen.
    engine::vec2 ToyOnScreen() const {
        Toy* toy = TheToy();
        return toy ? ScreenOf(toy->transform().position() + engine::vec3(0.0f, 0.8f, 0.0f)) : engine::vec2(0.0f);
    }

    // A finger that first goes up (so the item, not its tray, is dragged), then on to `to`
    // over about `seconds`, and lets go there.
    void Drag(engine::vec2 from, engine::vec2 to, double seconds = 0.4) {
        const int frames = std::max(2, static_cast<int>(seconds / 0.02));
        t->Pointer().Press(from).MoveTo(from + engine::vec2(0.0f, 30.0f));
        const engine::vec2 start = from + engine::vec2(0.0f, 30.0f);
        for (int i = 1; i <= frames; ++i)
            t->Pointer().MoveTo(start + (to - start) * (static_cast<float>(i) / static_cast<float>(frames)));
        t->Pointer().Release();
        t->PlayInput();
    }
    // Where the middle of the tray item's pick collider is on screen, its tray scrolled by sideways swipes until it is well
    // inside the screen.
    engine::vec2 InView(const ToyCreateItem& item) {
        const float w = static_cast<float>(engine::Screen::width());
        auto centre = [&] { return ScreenOf(item.dragCollider->bounds().center); };
        for (int i = 0; i < 12; ++i) {
            const engine::vec2 at = centre();
            if (at.x > 0.15f * w && at.x < 0.85f * w) return at;
            const float step = std::clamp(0.5f * w - at.x, -0.3f * w, 0.3f * w);
            const engine::vec2 from(0.5f * w - 0.5f * step, at.y);
            t->Pointer().DragOver(from, from + engine::vec2(step, 0.0f), 0.3);
            t->PlayInput();
            t->Seconds(0.6);  // inertia and the snap
        }
        return centre();
    }
    void Tap(engine::vec2 at) {
        t->Pointer().Tap(at);
        t->PlayInput();
    }
    void PressLever() {
        ASSERT_TRUE(ui->IsNextStageButtonShown());
        lever->Press();
    }
};

}  // namespace tw::test
