/*
 * Builds, searches and checks controller data, and converts its two enums to and from JSON names.
 * Building appends to nested vectors; lookups scan them in order for an exact name, so the first
 * of two equal names wins. Load uses these parts in turn: it takes the parsed asset, runs Validate
 * on it, and hands out a copy only when no problem was found.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine::anim {

namespace {
// The position is the enum's numeric value, both when reading and writing, so the order here must
// follow ParameterType in the header.
constexpr const char* kTypes[] = {"float", "int", "bool", "trigger"};
// Same rule as above, for ConditionMode.
constexpr const char* kModes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};

// N is deduced from the table, so the loop covers exactly its entries. The match is
// case-sensitive: "Bool" is not "bool". A non-string or unmatched name ends in ctx.Fail and leaves
// out as it was.
template <class E, size_t N>
void ReadNamed(const nlohmann::json& j, E& out, JsonReadContext& ctx, const char* const (&names)[N],
               const char* expected) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    }
    ctx.Fail(expected, j);
}
}  // namespace

void FromJson(const nlohmann::json& j, AnimatorController::ParameterType& out, JsonReadContext& ctx) {
    ReadNamed(j, out, ctx, kTypes, "\"float\", \"int\", \"bool\" or \"trigger\"");
}
nlohmann::ordered_json ToJson(AnimatorController::ParameterType v) {
    return kTypes[static_cast<int>(v)];
}

void FromJson(const nlohmann::json& j, AnimatorController::ConditionMode& out, JsonReadContext& ctx) {
    ReadNamed(j, out, ctx, kModes, "\"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
}
nlohmann::ordered_json ToJson(AnimatorController::ConditionMode v) {
    return kModes[static_cast<int>(v)];
}

AnimatorController& AnimatorController::AddParameter(std::string n, ParameterType type) {
    Parameter p;
    p.name = std::move(n);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

// The reference points into the layers vector, so adding another layer may invalidate it.
AnimatorController::Layer& AnimatorController::AddLayer(std::string n, float weight) {
    Layer l;
    l.name = std::move(n);
    l.weight = weight;
    layers.push_back(std::move(l));
    return layers.back();
}

AnimatorController::State& AnimatorController::AddState(std::string n, AnimationClip clip, int layer) {
    // Must come before the clamp, which needs at least one layer for its upper bound not to be -1.
    if (layers.empty()) AddLayer("Base Layer");
    // An out-of-range layer lands on the nearest one: with two layers, 5 becomes 1 and -1 becomes
    // 0.
    Layer& l = layers[static_cast<size_t>(std::clamp(layer, 0, static_cast<int>(layers.size()) - 1))];
    State s;
    s.name = std::move(n);
    s.clip = std::move(clip);
    l.states.push_back(std::move(s));
    // Holds only until another state is added to the same layer, which may move the states.
    return l.states.back();
}

AnimatorController::State* AnimatorController::FindState(const std::string& n, int layer) {
    return const_cast<State*>(static_cast<const AnimatorController*>(this)->FindState(n, layer));
}

const AnimatorController::State* AnimatorController::FindState(const std::string& n, int layer) const {
    // Unlike AddState, a bad index is not clamped here; it simply finds nothing.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    for (const State& s : layers[static_cast<size_t>(layer)].states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& n) const {
    for (const Parameter& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    auto checkTransition = [&](const Layer& layer, int li, const std::string& from, const Transition& t) {
        const std::string where =
            "layer '" + layer.name + "', transition " + from + " -> '" + t.destination + "'";
        // The search is limited to the transition's own layer, so a state of that name on another
        // layer does not count.
        if (!FindState(t.destination, li)) problems.push_back(where + ": no such state");
        if (t.conditions.empty() && !t.hasExitTime)
            problems.push_back(where + ": needs a condition or an exit time");
        for (const Condition& c : t.conditions) {
            const Parameter* p = FindParameter(c.parameter);
            if (!p) {
                problems.push_back(where + ": no parameter '" + c.parameter + "'");
                // Without a parameter there is no type to compare the mode with.
                continue;
            }
            const bool flag = p->type == ParameterType::Bool || p->type == ParameterType::Trigger;
            const bool test = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            // Both must agree: a Bool with Greater gives true against false and is reported, a
            // Float with Greater gives false twice and passes.
            if (flag != test)
                problems.push_back(where + ": condition on '" + c.parameter + "' does not fit its type");
        }
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        const Layer& l = layers[li];
        // An empty name is skipped, so a layer without states passes too.
        if (!l.defaultState.empty() && !FindState(l.defaultState, static_cast<int>(li)))
            problems.push_back("layer '" + l.name + "': no default state '" + l.defaultState + "'");
        for (const Transition& t : l.anyStateTransitions)
            checkTransition(l, static_cast<int>(li), "any state", t);
        for (const State& s : l.states)
            for (const Transition& t : s.transitions)
                checkTransition(l, static_cast<int>(li), "'" + s.name + "'", t);
    }
    return problems;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    const AnimatorController* c = Assets::TryLoad<AnimatorController>(resourcePath);
    if (!c) return nullptr;
    const std::vector<std::string> problems = c->Validate();
    if (!problems.empty()) {
        // Logs all the problems, so a designer can mend them in one go.
        for (const std::string& p : problems) Log::Error("Animator controller '{}': {}", resourcePath, p);
        return nullptr;
    }
    // The loaded asset is const and not owned here; the copy can take a name and is kept alive by
    // whoever holds it.
    auto copy = std::make_shared<AnimatorController>(*c);
    if (copy->name.empty()) copy->name = resourcePath;
    return copy;
}

}  // namespace engine::anim
