/*
 * Builds, in code, the clips and the state machine that move a customer's body. Each block of
 * Build fills a ClipBuilder with curves and registers it as a state on layer 0, then trigger names
 * are tied to states by transitions that can start from any state. One-shot states either fall
 * back to Idle or GiftStart through ExitTo, or wait for the next trigger. Trigger and state names
 * are plain strings matched across these steps, so a renamed one must change everywhere.
 * Controller() runs Build once and shares the result.
 */
#include "game/shop/CustomerAnimator.h"

#include <initializer_list>
#include <utility>

namespace tw {

namespace {
using engine::anim::AnimatedProperty;
using engine::anim::AnimationClip;
using engine::anim::AnimationCurve;
using engine::anim::AnimatorController;
using P = AnimatedProperty;

// Each pair is a time and a value. Two equal keys at the start and end hold a part still for the
// whole clip.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.AddKey(t, v, AnimationCurve::Interpolation::Smooth);
    return curve;
}

// Gathers the curves of one clip. Add and the helpers return the builder itself so that calls can
// be chained, and key times should stay within the length given to the constructor.
struct ClipBuilder {
    AnimationClip clip;
    explicit ClipBuilder(std::string name, float length) {
        clip.name = std::move(name);
        clip.length = length;
    }
    ClipBuilder& Add(const char* path, P property, std::initializer_list<std::pair<float, float>> keys) {
        clip.Add(path, property, Keys(keys));
        return *this;
    }
    // Both arms held forward (holding something in front of the chest).
    ClipBuilder& ArmsForward(float angle = -70.0f, float length = 1.0f) {
        Add("Rig/ArmL", P::LocalEulerX, {{0, angle}, {length, angle}});
        Add("Rig/ArmR", P::LocalEulerX, {{0, angle}, {length, angle}});
        Add("Rig/ArmL", P::LocalEulerZ, {{0, 12}, {length, 12}});
        Add("Rig/ArmR", P::LocalEulerZ, {{0, -12}, {length, -12}});
        return *this;
    }
    // One full stride. The legs swing in opposition and the body rises twice, at the moments they
    // pass each other: with swing 24 and length 0.6 the left leg goes 24, -24, 24 at 0, 0.3 and
    // 0.6, and the body peaks at 0.15 and 0.45. First and last keys are equal so the loop has no
    // jump.
    ClipBuilder& Legs(float swing, float length) {
        Add("Rig/LegL", P::LocalEulerX, {{0, swing}, {length * 0.5f, -swing}, {length, swing}});
        Add("Rig/LegR", P::LocalEulerX, {{0, -swing}, {length * 0.5f, swing}, {length, -swing}});
        Add("Rig", P::LocalPositionY,
            {{0, 0}, {length * 0.25f, 0.06f}, {length * 0.5f, 0}, {length * 0.75f, 0.06f}, {length, 0}});
        return *this;
    }
    // Flat zero curves give the arms, head and body height explicit neutral values instead of
    // leaving them without a curve.
    ClipBuilder& Rest(float length) {
        for (const char* arm : {"Rig/ArmL", "Rig/ArmR"}) {
            Add(arm, P::LocalEulerX, {{0, 0}, {length, 0}});
            Add(arm, P::LocalEulerZ, {{0, 0}, {length, 0}});
        }
        Add("Rig/Head", P::LocalEulerX, {{0, 0}, {length, 0}});
        Add("Rig/Head", P::LocalEulerY, {{0, 0}, {length, 0}});
        Add("Rig/Head", P::LocalEulerZ, {{0, 0}, {length, 0}});
        Add("Rig", P::LocalPositionY, {{0, 0}, {length, 0}});
        return *this;
    }
};

// Needs layer 0 to exist. With canTransitionToSelf off, setting the trigger of the state already
// playing does not restart it.
void AnyState(AnimatorController& c, const std::string& trigger, const std::string& state) {
    AnimatorController::Transition t;
    t.destination = state;
    t.conditions.push_back({AnimatorController::ConditionMode::If, trigger, 0.0f});
    t.duration = 0.15f;
    t.canTransitionToSelf = false;
    c.layers[0].anyStateTransitions.push_back(t);
}

// Carries no condition, so the state is left by exit time alone and no trigger is needed.
void ExitTo(AnimatorController::State& s, const std::string& destination) {
    AnimatorController::Transition t;
    t.destination = destination;
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    t.duration = 0.2f;
    s.transitions.push_back(t);
}

// The order matters: the layer comes first because defaultState and AnyState index layers[0], and
// the parameters are declared before the transitions that test them.
std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Customer";
    c->AddLayer("Base Layer");
    c->AddParameter("RandomOffset", AnimatorController::ParameterType::Float);
    for (const std::string& trigger : CustomerAnimator::Triggers())
        c->AddParameter(trigger, AnimatorController::ParameterType::Trigger);

    // The clip's name doubles as the state's name, and that is the string every transition
    // destination must match. Callers use the returned reference at once, before the next state is
    // added.
    auto state = [&](ClipBuilder& b, bool loop, const char* tag = "") -> AnimatorController::State& {
        AnimatorController::State& s = c->AddState(b.clip.name, b.clip);
        s.loop = loop;
        s.tag = tag;
        return s;
    };

    {
        // A breathing loop: the body stretches by 2.5 percent at mid-cycle while the arms drift 4
        // degrees in mirrored directions, then all returns to the starting values.
        ClipBuilder b("Idle", 2.4f);
        b.Rest(2.4f).Add("Rig", P::LocalScaleY, {{0, 1}, {1.2f, 1.025f}, {2.4f, 1}});
        b.Add("Rig/ArmL", P::LocalEulerZ, {{0, 0}, {1.2f, -4}, {2.4f, 0}});
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {1.2f, 4}, {2.4f, 0}});
        state(b, true);
        c->layers[0].defaultState = "Idle";
    }
    {
        ClipBuilder b("Walk", 0.6f);
        b.Legs(24, 0.6f);
        // Each arm swings against the leg on its own side: at time 0 the left leg is at 24 and the
        // left arm at -20.
        b.Add("Rig/ArmL", P::LocalEulerX, {{0, -20}, {0.3f, 20}, {0.6f, -20}});
        b.Add("Rig/ArmR", P::LocalEulerX, {{0, 20}, {0.3f, -20}, {0.6f, 20}});
        state(b, true);
    }
    for (const char* name : {"WalkWithToy", "WalkWithBrokenToy", "AuctionLeave"}) {
        ClipBuilder b(name, 0.6f);
        b.Legs(22, 0.6f);
        // Wrapped in std::string so that the text is compared, not the pointers. Only this walk
        // has free hands; the other two keep the arms forward under the toy.
        if (std::string(name) == "AuctionLeave") {
            b.Add("Rig/ArmL", P::LocalEulerX, {{0, -15}, {0.3f, 15}, {0.6f, -15}});
            b.Add("Rig/ArmR", P::LocalEulerX, {{0, 15}, {0.3f, -15}, {0.6f, 15}});
        } else {
            b.ArmsForward(-70, 0.6f);
        }
        state(b, true);
    }
    {
        ClipBuilder b("IdleWithBrokenToy", 2.0f);
        // Same arm angle as WalkWithBrokenToy, so the toy stays at its height when the walk stops
        // and only the head keeps moving.
        b.ArmsForward(-70, 2.0f).Add("Rig/Head", P::LocalEulerX, {{0, 12}, {1, 16}, {2, 12}});
        state(b, true);
    }
    // Greetings 1..3 (men) and 4..6 (women): waves, a nod, a little hop.
    const float greet = 1.4f;
    // Numbers three apart share their moves, one for men and one for women. Greeting 4 differs
    // from 1 only in a deeper head tilt, 10 degrees instead of 5; 5 repeats 2 and 6 repeats 3.
    for (int i = 1; i <= 6; ++i) {
        ClipBuilder b("Greeting_" + std::to_string(i), greet);
        b.Add("Rig/ArmL", P::LocalEulerX, {{0, 0}, {greet, 0}});
        switch (i) {
            case 1:
            case 4:
                b.Add("Rig/ArmR", P::LocalEulerZ,
                      {{0, 0}, {0.25f, 150}, {0.5f, 125}, {0.75f, 150}, {1.0f, 125}, {greet, 0}});
                b.Add("Rig/Head", P::LocalEulerZ, {{0, 0}, {0.4f, i == 4 ? -10.0f : -5.0f}, {greet, 0}});
                break;
            case 2:
            case 5:
                b.Add("Rig/ArmR", P::LocalEulerZ,
                      {{0, 0}, {0.3f, 160}, {0.6f, 140}, {0.9f, 160}, {greet, 0}});
                b.Add("Rig/ArmL", P::LocalEulerZ,
                      {{0, 0}, {0.3f, -160}, {0.6f, -140}, {0.9f, -160}, {greet, 0}});
                break;
            default:
                b.Add("Rig/Head", P::LocalEulerX, {{0, 0}, {0.3f, 18}, {0.6f, -4}, {0.9f, 14}, {greet, 0}});
                b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {0.35f, 120}, {0.7f, 100}, {greet, 0}});
                b.Add("Rig", P::LocalPositionY, {{0, 0}, {0.25f, 0.15f}, {0.5f, 0}, {greet, 0}});
                break;
        }
        ExitTo(state(b, false), "Idle");
    }
    {
        // Loops until another trigger arrives; StopClapping leads from here to GiftStart. The
        // hands come together once per cycle, at 0.2.
        ClipBuilder b("Clapping", 0.4f);
        b.Add("Rig/ArmL", P::LocalEulerX, {{0, -60}, {0.4f, -60}});
        b.Add("Rig/ArmR", P::LocalEulerX, {{0, -60}, {0.4f, -60}});
        b.Add("Rig/ArmL", P::LocalEulerY, {{0, -10}, {0.2f, 25}, {0.4f, -10}});
        b.Add("Rig/ArmR", P::LocalEulerY, {{0, 10}, {0.2f, -25}, {0.4f, 10}});
        b.Add("Rig", P::LocalPositionY, {{0, 0}, {0.2f, 0.05f}, {0.4f, 0}});
        state(b, true);
    }
    {
        // The hand-over pose, where the reactions and StopClapping end up. It has no exit of its
        // own, so it lasts until a trigger such as Selfie or MoveWithToy, and the tag identifies
        // it without relying on the state's name.
        ClipBuilder b("GiftStart", 1.0f);
        b.ArmsForward(-75, 1.0f).Add("Rig/Head", P::LocalEulerX, {{0, 0}, {1.0f, 8}});
        state(b, false, CustomerAnimator::GiftStartTag);
    }
    {
        ClipBuilder b("NeutralReaction", 1.2f);
        b.Add("Rig/ArmL", P::LocalEulerZ, {{0, 0}, {0.4f, -35}, {0.9f, -35}, {1.2f, 0}});
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {0.4f, 35}, {0.9f, 35}, {1.2f, 0}});
        b.Add("Rig/Head", P::LocalEulerZ, {{0, 0}, {0.5f, 12}, {1.2f, 0}});
        ExitTo(state(b, false), "GiftStart");
    }
    // Variant 0 shakes the head; variant 1 hangs it, lifts both arms partway and sinks the body to
    // 0.95 of its height.
    for (int i = 0; i < 2; ++i) {
        ClipBuilder b("BadReaction_" + std::to_string(i), 1.4f);
        if (i == 0) {
            b.Add("Rig/Head", P::LocalEulerY,
                  {{0, 0}, {0.25f, 22}, {0.5f, -22}, {0.75f, 22}, {1.0f, -22}, {1.4f, 0}});
            b.Add("Rig/ArmL", P::LocalEulerZ, {{0, 0}, {1.4f, 0}});
        } else {
            b.Add("Rig/Head", P::LocalEulerX, {{0, 0}, {0.4f, 22}, {1.1f, 22}, {1.4f, 0}});
            b.Add("Rig/ArmL", P::LocalEulerX, {{0, 0}, {0.4f, -50}, {1.1f, -50}, {1.4f, 0}});
            b.Add("Rig/ArmR", P::LocalEulerX, {{0, 0}, {0.4f, -50}, {1.1f, -50}, {1.4f, 0}});
            b.Add("Rig", P::LocalScaleY, {{0, 1}, {0.4f, 0.95f}, {1.1f, 0.95f}, {1.4f, 1}});
        }
        ExitTo(state(b, false), "GiftStart");
    }
    {
        ClipBuilder b("Selfie", 0.8f);
        // The toy held up in front of the chest, on top of the fist, for the phone to see.
        b.Add("Rig/ArmR", P::LocalEulerX, {{0, -75}, {0.5f, -110}, {0.8f, -110}});
        // The right arm starts at -75 and -12, the angles GiftStart holds, so the selfie grows out
        // of the hand-over pose. The last two keys are equal to keep the toy steady, and no exit
        // is added.
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, -12}, {0.5f, 20}, {0.8f, 20}});
        b.Add("Rig/ArmL", P::LocalEulerX, {{0, -75}, {0.5f, -60}, {0.8f, -60}});
        b.Add("Rig/Head", P::LocalEulerZ, {{0, 0}, {0.5f, 12}, {0.8f, 12}});
        state(b, false);
    }
    {
        ClipBuilder b("RaiseHand", 1.0f);
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {0.25f, 165}, {0.8f, 165}, {1.0f, 0}});
        ExitTo(state(b, false), "Idle");
    }
    // One-shot versions of the clapping loop: three claps at 0.2, 0.6 and 1.0, then the arms turn
    // back to 0. The second variant adds two hops.
    for (int i = 1; i <= 2; ++i) {
        ClipBuilder b("Clapping_" + std::to_string(i), 1.6f);
        b.Add("Rig/ArmL", P::LocalEulerX, {{0, -60}, {1.6f, -60}});
        b.Add("Rig/ArmR", P::LocalEulerX, {{0, -60}, {1.6f, -60}});
        b.Add("Rig/ArmL", P::LocalEulerY,
              {{0, -10}, {0.2f, 25}, {0.4f, -10}, {0.6f, 25}, {0.8f, -10}, {1.0f, 25}, {1.6f, 0}});
        b.Add("Rig/ArmR", P::LocalEulerY,
              {{0, 10}, {0.2f, -25}, {0.4f, 10}, {0.6f, -25}, {0.8f, 10}, {1.0f, -25}, {1.6f, 0}});
        if (i == 2)
            b.Add("Rig", P::LocalPositionY, {{0, 0}, {0.3f, 0.12f}, {0.6f, 0}, {0.9f, 0.12f}, {1.2f, 0}});
        ExitTo(state(b, false), "Idle");
    }
    {
        ClipBuilder b("SelfCheering_2", 1.6f);
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {0.3f, 160}, {1.3f, 160}, {1.6f, 0}});
        // The arms stay up until 1.3, past the end of the second jump at 1.2.
        b.Add("Rig/ArmL", P::LocalEulerZ, {{0, 0}, {0.3f, -160}, {1.3f, -160}, {1.6f, 0}});
        b.Add("Rig", P::LocalPositionY, {{0, 0}, {0.3f, 0.15f}, {0.6f, 0}, {0.9f, 0.15f}, {1.2f, 0}});
        ExitTo(state(b, false), "Idle");
    }
    {
        // The auction host's cheer at a sale: both fists up, a little jump, then idle.
        ClipBuilder b("Happy_1", 1.2f);
        b.Add("Rig/ArmR", P::LocalEulerZ, {{0, 0}, {0.25f, 140}, {0.95f, 140}, {1.2f, 0}});
        b.Add("Rig/ArmL", P::LocalEulerZ, {{0, 0}, {0.25f, -140}, {0.95f, -140}, {1.2f, 0}});
        b.Add("Rig", P::LocalPositionY, {{0, 0}, {0.3f, 0.18f}, {0.6f, 0}, {1.2f, 0}});
        b.Add("Rig/Head", P::LocalEulerX, {{0, 0}, {0.3f, -12}, {0.9f, -12}, {1.2f, 0}});
        ExitTo(state(b, false), "Idle");
    }
    for (int i = 1; i <= 6; ++i) {
        ClipBuilder b("PoseWithToy_" + std::to_string(i), 1.0f);
        // The right arm goes higher with the number, from -100 for pose 1 to -150 for pose 6,
        // while odd and even numbers choose the left arm and head tilt. No exit follows, so the
        // pose stays until another trigger.
        b.Add("Rig/ArmR", P::LocalEulerX, {{0, 0}, {0.4f, -90.0f - 10.0f * i}, {1.0f, -90.0f - 10.0f * i}});
        b.Add("Rig/ArmL", P::LocalEulerZ,
              {{0, 0}, {0.4f, i % 2 ? -40.0f : -150.0f}, {1.0f, i % 2 ? -40.0f : -150.0f}});
        b.Add("Rig/Head", P::LocalEulerZ,
              {{0, 0}, {0.4f, i % 2 ? 10.0f : -10.0f}, {1.0f, i % 2 ? 10.0f : -10.0f}});
        state(b, false);
    }

    // Trigger on the left, state on the right. The two often differ, as with StopClapping, which
    // enters GiftStart.
    const std::pair<const char*, const char*> map[] = {
        {"Move", "Walk"},
        {"MoveWithToy", "WalkWithToy"},
        {"MoveWithBrokenToy", "WalkWithBrokenToy"},
        {"IdleWithBrokenToy", "IdleWithBrokenToy"},
        {"StartClapping", "Clapping"},
        {"StopClapping", "GiftStart"},
        {"NeutralToyReaction_0", "NeutralReaction"},
        {"BadToyReaction_0", "BadReaction_0"},
        {"BadToyReaction_1", "BadReaction_1"},
        {"Selfie", "Selfie"},
        {"RaiseHand", "RaiseHand"},
        {"AuctionLeave", "AuctionLeave"},
        {"Clapping_1", "Clapping_1"},
        {"Clapping_2", "Clapping_2"},
        {"SelfCheering_2", "SelfCheering_2"},
        {"Happy_1", "Happy_1"},
    };
    for (const auto& [trigger, target] : map) AnyState(*c, trigger, target);
    for (int i = 1; i <= 6; ++i) {
        // The trigger is plural and the state singular: "Greetings_3" plays "Greeting_3".
        AnyState(*c, "Greetings_" + std::to_string(i), "Greeting_" + std::to_string(i));
        AnyState(*c, "PoseWithToy_" + std::to_string(i), "PoseWithToy_" + std::to_string(i));
    }
    return c;
}
}  // namespace

// Build declares its trigger parameters from this list, so a new trigger needs an entry here as
// well as a transition there.
std::vector<std::string> CustomerAnimator::Triggers() {
    std::vector<std::string> t = {
        "Move",         "MoveWithToy",          "MoveWithBrokenToy", "IdleWithBrokenToy", "StartClapping",
        "StopClapping", "NeutralToyReaction_0", "BadToyReaction_0",  "BadToyReaction_1",  "Selfie",
        "RaiseHand",    "AuctionLeave",         "Clapping_1",        "Clapping_2",        "SelfCheering_2",
        "Happy_1"};
    for (int i = 1; i <= 6; ++i) {
        t.push_back("Greetings_" + std::to_string(i));
        t.push_back("PoseWithToy_" + std::to_string(i));
    }
    return t;
}

std::shared_ptr<const engine::anim::AnimatorController> CustomerAnimator::Controller() {
    // Built on the first call and kept for the rest of the program; const because all customers
    // share it.
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace tw
