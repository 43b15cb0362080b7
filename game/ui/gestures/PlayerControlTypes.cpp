#include "game/ui/gestures/PlayerControlTypes.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"

namespace tw {

using engine::vec2;
using engine::vec3;

namespace {

constexpr float kScreenUnits = 1000.0f;
constexpr float kShortestOffset = 0.00001f;

vec2 ScreenSize() {
    return vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

float PerScreen(float pixels, float size) { return size > 0.0f ? pixels * kScreenUnits / size : 0.0f; }

vec2 PointerDelta() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return vec2(0.0f);
    const auto& input = e->Service<engine::InputService>();
    return input.position() - input.previousPosition();
}

vec2 Pointer() { return vec2(engine::Input::mousePosition()); }

float Clamp(float v, float limit) {
    limit = std::abs(limit);
    return std::clamp(v, -limit, limit);
}

}  // namespace

vec2 PlayerControlTypes::SwipeInput(vec2 pointerDelta, vec2 screenSize, float sensitivity) {
    return vec2(PerScreen(pointerDelta.x, screenSize.x), PerScreen(pointerDelta.y, screenSize.y)) * sensitivity;
}

vec2 PlayerControlTypes::MoveInput(vec2 pointer, vec2 pressPoint, vec2 screenSize, float sensitivity,
                                   ForceApplyType type) {
    const vec2 offset = pointer - pressPoint;
    vec2 input = vec2(PerScreen(offset.x, screenSize.x), PerScreen(offset.y, screenSize.y)) * sensitivity;
    if (type == ForceApplyType::PermanentLength) {
        const float length = glm::length(input);
        input = length < kShortestOffset ? vec2(0.0f) : input / length;
    }
    return input;
}

void PlayerControlTypes::ApplyToBody(engine::physics::Rigidbody& rb, vec2 step, Drive drive, Limits limits,
                                     float grv, bool joystick) {
    vec3 v = rb.velocity();
    const float y = joystick ? v.y * grv + v.y : v.y * grv;
    if (drive.x) v.x = Clamp(joystick ? v.x + step.x : step.x, limits.x);
    if (drive.z) v.z = Clamp(joystick ? v.z + step.y : step.y, limits.z);
    v.y = Clamp(y, limits.y);
    rb.SetVelocity(v);
}

void PlayerControlTypes::ApplyToObject(engine::Transform& t, vec2 step, Drive drive, Limits limits, float grv) {
    vec3 move(0.0f);
    if (drive.x) move.x = Clamp(step.x, limits.x);
    if (drive.z) move.z = Clamp(step.y, limits.z);
    move.y = Clamp(engine::Time::deltaTime() * grv, limits.y);
    t.SetPosition(t.position() + move);
}

void PlayerControlTypes::FollowFinger(vec2& pressPoint, MotionType motionType) {
    if (motionType == MotionType::DependsOnFingerMotion) pressPoint = Pointer();
}

// Swipes: this frame's pointer movement.

void PlayerControlTypes::SwipeVertical(engine::physics::Rigidbody& rb, float force, Limits limits, float grv,
                                       float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {false, true}, limits, grv, false);
}

void PlayerControlTypes::SwipeVertical(engine::Transform& t, float force, Limits limits, float grv, float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::deltaTime();
    ApplyToObject(t, in, {false, true}, limits, grv);
}

void PlayerControlTypes::SwipeHorizontal(engine::physics::Rigidbody& rb, float force, Limits limits, float grv,
                                         float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {true, false}, limits, grv, false);
}

void PlayerControlTypes::SwipeHorizontal(engine::Transform& t, float force, Limits limits, float grv,
                                         float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::deltaTime();
    ApplyToObject(t, in, {true, false}, limits, grv);
}

void PlayerControlTypes::SwipeFree(engine::physics::Rigidbody& rb, float force, Limits limits, float grv,
                                   float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {true, true}, limits, grv, false);
}

void PlayerControlTypes::SwipeFree(engine::Transform& t, float force, Limits limits, float grv, float sens) {
    const vec2 in = SwipeInput(PointerDelta(), ScreenSize(), sens) * force * engine::Time::deltaTime();
    ApplyToObject(t, in, {true, true}, limits, grv);
}

// Moves: the pointer's offset from the press point.

void PlayerControlTypes::MoveHorizontal(engine::physics::Rigidbody& rb, float force, vec2& pressPoint,
                                        ForceApplyType applyType, MotionType motionType, Limits limits, float grv,
                                        float sens) {
    const vec2 in = MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) * force *
                    engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {true, false}, limits, grv, false);
    FollowFinger(pressPoint, motionType);
}

void PlayerControlTypes::MoveHorizontal(engine::Transform& t, float force, vec2& pressPoint,
                                        ForceApplyType applyType, MotionType motionType, Limits limits, float grv,
                                        float sens) {
    const vec2 in =
        MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) * force * engine::Time::deltaTime();
    ApplyToObject(t, in, {true, false}, limits, grv);
    FollowFinger(pressPoint, motionType);
}

void PlayerControlTypes::MoveVertical(engine::physics::Rigidbody& rb, float force, vec2& pressPoint,
                                      ForceApplyType applyType, MotionType motionType, Limits limits, float grv,
                                      float sens) {
    const vec2 in = MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) * force *
                    engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {false, true}, limits, grv, false);
    FollowFinger(pressPoint, motionType);
}

void PlayerControlTypes::MoveVertical(engine::Transform& t, float force, vec2& pressPoint,
                                      ForceApplyType applyType, MotionType motionType, Limits limits, float grv,
                                      float sens) {
    const vec2 in =
        MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) * force * engine::Time::deltaTime();
    ApplyToObject(t, in, {false, true}, limits, grv);
    FollowFinger(pressPoint, motionType);
}

void PlayerControlTypes::Joystick(engine::physics::Rigidbody& rb, float forceVertical, float forceHorizontal,
                                  vec2& pressPoint, ForceApplyType applyType, MotionType motionType, Limits limits,
                                  float grv, float sens) {
    const vec2 in = MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) *
                    vec2(forceHorizontal, forceVertical) * engine::Time::fixedDeltaTime();
    ApplyToBody(rb, in, {true, true}, limits, grv, true);
    FollowFinger(pressPoint, motionType);
}

void PlayerControlTypes::Joystick(engine::Transform& t, float forceVertical, float forceHorizontal,
                                  vec2& pressPoint, ForceApplyType applyType, MotionType motionType, Limits limits,
                                  float grv, float sens) {
    const vec2 in = MoveInput(Pointer(), pressPoint, ScreenSize(), sens, applyType) *
                    vec2(forceHorizontal, forceVertical) * engine::Time::deltaTime();
    ApplyToObject(t, in, {true, true}, limits, grv);
    FollowFinger(pressPoint, motionType);
}

}  // namespace tw
