// The player's pointer at the toy choice station, for tests: where a toy, a swatch or the belt
// is on screen, and the gestures on them (a drag onto the belt or the toy, a tap).
#pragma once

#include "engine/render/Camera.h"
#include "game/workshop/GameController.h"
#include "game/workshop/MaterialHolder.h"
#include "game/workshop/ObjectHolderGroupDragger.h"
#include "game/workshop/Toy.h"
#include "tests/harness/TestEngine.h"

namespace tw::test {

struct ChooserPointer {
    TestEngine& t;

    static engine::vec2 ScreenOf(const engine::vec3& world) {
        const engine::vec3 p = GameController::MainCamera()->WorldToScreenPoint(world);
        return engine::vec2(p.x, p.y);
    }
    static engine::vec3 MiddleOf(const Toy& toy) {
        return toy.capsuleCollider->transform().TransformPoint(toy.capsuleCollider->center());
    }
    static engine::vec2 OnScreen(const Toy& toy) { return ScreenOf(MiddleOf(toy)); }
    static engine::vec2 OnScreen(const MaterialHolder& swatch) {
        return ScreenOf(swatch.dragCollider->transform().position());
    }
    // A point on the belt in front of the toy's place.
    static engine::vec2 Belt(const GameController& level) {
        return ScreenOf(level.middlePoint->transform().position() + engine::vec3(0.0f, -0.1f, -0.9f));
    }
    void Drag(engine::vec2 from, engine::vec2 to, double seconds = 0.5) {
        t.Pointer().DragOver(from, to, seconds);
        t.PlayInput();
    }
    // One slow sideways swipe over the rack between two toys, held still before letting go
    // (so the rack snaps without gliding on): `pixels` to the left (negative: to the right).
    void SwipeRack(const ObjectHolderGroupDragger& rack, float pixels) {
        const engine::vec3 between =
            rack.transform().TransformPoint(engine::vec3(-0.5f * rack.distanceBetweenObjects, 2.9f, 0.0f));
        const engine::vec2 from = ScreenOf(between);
        t.Pointer().Press(from);
        for (int i = 1; i <= 10; ++i) t.Pointer().MoveTo(from + engine::vec2(-pixels * static_cast<float>(i) / 10.0f, 0.0f));
        t.Pointer().Wait(3).Release();
        t.PlayInput();
    }
    void Tap(engine::vec2 at) {
        t.Pointer().Tap(at);
        t.PlayInput();
    }
};

}  // namespace tw::test
