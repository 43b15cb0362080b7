// Keyframe curves over time, each driving one property of the animator's object or of a
// child found by path ("Panel/Icon"; empty = the animator's own object): transform local
// position, rotation (Euler degrees) and scale, UI alpha, colour, anchored position, size
// and fill, and the active flag (on at 0.5 and above).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine::anim {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Alpha,  // the object's canvas group when it has one, else its graphic's colour alpha
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
    FillAmount,
    Active,
    Count,
};

struct AnimationClip {
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };
    std::string name;
    float length = 0.0f;  // seconds; 0 = the last key of any curve
    std::vector<Binding> curves;

    float Length() const;
    AnimationClip& Add(std::string path, AnimatedProperty property, AnimationCurve curve);
};

// Property names in JSON: "localPosition.x", "localEulerAngles.z", "localScale.y", "alpha",
// "color.r", "anchoredPosition.x", "sizeDelta.y", "fillAmount", "active".
const char* PropertyName(AnimatedProperty p);
void FromJson(const nlohmann::json& j, AnimatedProperty& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(AnimatedProperty p);

TW_FIELDS(AnimationClip::Binding, path, property, curve)
TW_FIELDS(AnimationClip, name, length, curves)

}  // namespace engine::anim
