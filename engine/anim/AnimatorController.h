// An animator's state machine as data (built in code or read from JSON): parameters, and
// layers of states, each state with a clip, speed, loop flag, tag, behaviours (by registered
// name) and transitions; a layer may also have transitions from any state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

struct AnimatorController {
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Trigger;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    // If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string destination;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;            // normalised time of the source state
        float duration = 0.0f;            // seconds of cross-fade; 0 = a cut
        float offset = 0.0f;              // normalised time the destination starts at
        bool canTransitionToSelf = true;  // any-state transitions only
    };
    struct State {
        std::string name;
        std::string tag;
        float speed = 1.0f;
        bool loop = false;
        AnimationClip clip;
        std::vector<Transition> transitions;
        std::vector<std::string> behaviours;  // StateMachineBehaviour type names
    };
    struct Layer {
        std::string name = "Base Layer";
        float weight = 1.0f;       // the first layer always counts fully
        std::string defaultState;  // empty = the first state
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Building in code.
    AnimatorController& AddParameter(std::string name, ParameterType type);
    Layer& AddLayer(std::string name, float weight = 1.0f);
    // A state on layer `layer` (a base layer is made when there is none).
    State& AddState(std::string name, AnimationClip clip = {}, int layer = 0);
    State* FindState(const std::string& name, int layer = 0);
    const State* FindState(const std::string& name, int layer = 0) const;
    const Parameter* FindParameter(const std::string& name) const;

    // Empty when every transition leads to a state of its layer and every condition names a
    // parameter of a fitting type; else one message per problem.
    std::vector<std::string> Validate() const;

    // A controller asset under assets/resources; nullptr (and an error naming the file) when it
    // is missing, malformed or invalid.
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
};

void FromJson(const nlohmann::json& j, AnimatorController::ParameterType& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(AnimatorController::ParameterType v);
void FromJson(const nlohmann::json& j, AnimatorController::ConditionMode& out, JsonReadContext& ctx);
nlohmann::ordered_json ToJson(AnimatorController::ConditionMode v);

TW_FIELDS(AnimatorController::Parameter, name, type, defaultFloat, defaultInt, defaultBool)
TW_FIELDS(AnimatorController::Condition, mode, parameter, threshold)
TW_FIELDS(AnimatorController::Transition, destination, conditions, hasExitTime, exitTime, duration, offset,
          canTransitionToSelf)
TW_FIELDS(AnimatorController::State, name, tag, speed, loop, clip, transitions, behaviours)
TW_FIELDS(AnimatorController::Layer, name, weight, defaultState, states, anyStateTransitions)
TW_FIELDS(AnimatorController, name, parameters, layers)

}  // namespace engine::anim
