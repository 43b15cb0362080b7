// Touch-motion schemes that turn finger movement into movement of a physics body (its
// velocity, per physics step) or of a plain object (its position, per frame). Horizontal
// finger movement drives X, vertical finger movement drives the depth axis Z, and Y follows a
// gravity coefficient; every axis is clamped to its limit. Pointer values are screen pixels,
// made independent of the screen by x 1000 / width (or height); a screen with no size gives
// no input instead of a division by zero.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
namespace physics {
class Rigidbody;
}
}  // namespace engine

namespace tw {

class PlayerControlTypes : public engine::Component {
public:
    enum class ForceApplyType {
        PermanentLength = 0,  // the input offset is normalised to unit length
        DependsOnSwipe = 1,   // the raw offset is used
    };
    enum class MotionType {
        Infinitely = 0,             // the offset is measured from the fixed press point
        DependsOnFingerMotion = 1,  // the press point follows the finger after every step
    };
    // Per-axis velocity (or step) limits.
    using Limits = engine::vec3;

    // The pointer's movement over this frame, per axis.
    static engine::vec2 SwipeInput(engine::vec2 pointerDelta, engine::vec2 screenSize, float sensitivity);
    // The pointer's offset from the press point, normalised for PermanentLength (zero when
    // shorter than 0.00001).
    static engine::vec2 MoveInput(engine::vec2 pointer, engine::vec2 pressPoint, engine::vec2 screenSize,
                                  float sensitivity, ForceApplyType type);

    void SwipeVertical(engine::physics::Rigidbody& rb, float force, Limits limits, float grv, float sens);
    void SwipeVertical(engine::Transform& t, float force, Limits limits, float grv, float sens);
    void SwipeHorizontal(engine::physics::Rigidbody& rb, float force, Limits limits, float grv, float sens);
    void SwipeHorizontal(engine::Transform& t, float force, Limits limits, float grv, float sens);
    void SwipeFree(engine::physics::Rigidbody& rb, float force, Limits limits, float grv, float sens);
    void SwipeFree(engine::Transform& t, float force, Limits limits, float grv, float sens);

    void MoveHorizontal(engine::physics::Rigidbody& rb, float force, engine::vec2& pressPoint,
                        ForceApplyType applyType, MotionType motionType, Limits limits, float grv, float sens);
    void MoveHorizontal(engine::Transform& t, float force, engine::vec2& pressPoint, ForceApplyType applyType,
                        MotionType motionType, Limits limits, float grv, float sens);
    void MoveVertical(engine::physics::Rigidbody& rb, float force, engine::vec2& pressPoint,
                      ForceApplyType applyType, MotionType motionType, Limits limits, float grv, float sens);
    void MoveVertical(engine::Transform& t, float force, engine::vec2& pressPoint, ForceApplyType applyType,
                      MotionType motionType, Limits limits, float grv, float sens);

    void Joystick(engine::physics::Rigidbody& rb, float forceVertical, float forceHorizontal,
                  engine::vec2& pressPoint, ForceApplyType applyType, MotionType motionType, Limits limits,
                  float grv, float sens);
    void Joystick(engine::Transform& t, float forceVertical, float forceHorizontal, engine::vec2& pressPoint,
                  ForceApplyType applyType, MotionType motionType, Limits limits, float grv, float sens);

protected:
    // Which of X (finger horizontal) and Z (finger vertical) a scheme drives.
    struct Drive {
        bool x = false, z = false;
    };
    static void ApplyToBody(engine::physics::Rigidbody& rb, engine::vec2 step, Drive drive, Limits limits,
                            float grv, bool joystick);
    static void ApplyToObject(engine::Transform& t, engine::vec2 step, Drive drive, Limits limits, float grv);
    static void FollowFinger(engine::vec2& pressPoint, MotionType motionType);
};

}  // namespace tw
