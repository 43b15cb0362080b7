// Plays an animator controller on its object: per layer, the current state's clip poses the
// object and its children; parameters (set by game code) drive the transitions; per-state
// behaviours hear enter, update and exit. Advanced once per frame after the components'
// updates (game time, or unscaled time); a disabled animator stands still and, unless
// keepStateOnDisable, starts over from the default states when enabled again.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::anim {

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    static int StringToHash(const std::string& name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    // Parameters; unknown names log a warning (once) and read as zero/false.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switches to a state now (layer -1: the first layer that has it), at a normalised time;
    // the exit and enter callbacks run before it returns.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    // The same with a cross-fade of `duration` seconds from the current pose.
    void CrossFade(const std::string& stateName, float duration, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // True while the previous state still fades out.
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(const std::string& name) const;  // -1 when unknown
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Attaches a behaviour to a state (of this animator only).
    void AddBehaviour(const std::string& stateName, std::shared_ptr<StateMachineBehaviour> behaviour,
                      int layer = 0);
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : behaviours_)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    // One step: enters default states, advances time, runs transitions and poses the objects.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        AnimatorController::ParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int current = -1;
        float nt = 0.0f;
        int previous = -1;
        float prevNt = 0.0f;
        float fadeElapsed = 0.0f, fadeDuration = 0.0f;
        float weight = 1.0f;
        bool entered = false;  // the default state was entered (or a state was played)
        int live = -1;         // the state whose enter callbacks ran and whose exit has not
        uint64_t serial = 0;
    };
    using Property = AnimatedProperty;
    static constexpr size_t kProps = static_cast<size_t>(AnimatedProperty::Count);
    struct Pose {
        GameObject* target;
        std::array<float, kProps> value{};
        std::array<bool, kProps> set{};
    };

    void ResetState();
    ParamValue* Param(const std::string& name, bool warn);
    const ParamValue* Param(const std::string& name) const;
    void WarnOnce(const std::string& message) const;
    const AnimatorController::State* StateAt(int layer, int index) const;
    int FindStateIndex(int layer, const std::string& name) const;
    float StateLength(const AnimatorController::State& s) const;
    AnimatorStateInfo Info(int layer, int state, float nt) const;
    bool ConditionsMet(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    // Returns false when the animator went away (destroyed, disabled) during callbacks.
    bool ChangeState(int layer, int state, float nt, float fade);
    bool CallBehaviours(int layer, int state, float nt, int which);
    bool StillRunning(const std::shared_ptr<Liveness>& life) const;
    void ApplyPose();
    void Sample(int layer, int state, float nt, float weight, std::vector<Pose>& out);
    GameObject* Resolve(const std::string& path);
    static float Read(GameObject& go, Property p);
    // The value a property had when this animator first animated it: what partial weights
    // and cross-fades blend from where nothing else animates it.
    float Default(GameObject* go, Property p);
    Pose& PoseFor(std::vector<Pose>& poses, GameObject* go);
    void Write(const Pose& pose);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    std::unordered_map<std::string, int> paramIndex_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;
    std::unordered_map<std::string, Ref<GameObject>> targets_;
    std::unordered_map<GameObject*, std::pair<quat, vec3>> eulerCache_;
    struct DefaultValue {
        Ref<GameObject> target;
        std::array<float, kProps> value{};
        std::array<bool, kProps> known{};
    };
    std::unordered_map<GameObject*, DefaultValue> defaults_;
    mutable std::set<std::string> warned_;
    bool needsReset_ = true;
};

}  // namespace engine::anim
