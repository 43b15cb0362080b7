// What the two start-up wheels on the loading screen share: the eased spin, the face they
// are drawn on (title ribbon, rim, turning disc, hub and pointer, SPIN and GET), the binding
// of their two buttons and the endless pulse of the prize once the wheel stops.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

namespace tw {

// The eased spin both start-up wheels share: over `time` seconds of game time the disc's z
// angle goes from where it is to `angle` (1 - (1 - u)^2); at the end it is `angle` exactly.
engine::Routine EasedWheelSpin(engine::Ref<engine::GameObject> disc, float time, float angle, float* startZAngle);
// The angle a disc shows for `angle` degrees, in [0, 360).
float WheelAngle360(float angle);

// A start-up wheel's face, hidden, stretched over `parent` (the loading canvas): the dimmed
// back, the title ribbon in `ribbon`, the wheel of `size` (its glow, gold rim and the turning
// disc a tenth smaller), the hub and pointer over the disc, and the "buttonSpin" and
// "buttonGet" buttons. The caller fills the disc and adds its component to `root`.
struct StartupWheelFace {
    engine::GameObject* root = nullptr;
    engine::GameObject* wheel = nullptr;  // the wheel's middle
    engine::GameObject* disc = nullptr;   // turns; its children turn with it
    engine::GameObject* spin = nullptr;
    engine::GameObject* get = nullptr;

    static StartupWheelFace Build(engine::Transform& parent, const std::string& name, const std::string& title,
                                  engine::Color ribbon, float size);
};

// The presses of the spin and get buttons call `spin` and `get`; the get button waits hidden.
void BindWheelButtons(const engine::Ref<engine::GameObject>& spinButton, const engine::Ref<engine::GameObject>& getButton,
                      std::function<void()> spin, std::function<void()> get);

// Shows or hides a wheel's button (none: nothing).
void ShowWheelButton(const engine::Ref<engine::GameObject>& button, bool on);

// The won prize pulses (half its size, once a second) until the wheel goes.
void PulseWheelPrize(engine::GameObject* prize);

}  // namespace tw
