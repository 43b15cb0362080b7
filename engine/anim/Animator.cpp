/*
 * Runs a layered state machine over a shared controller and writes the blended result to game
 * objects. Advance moves each layer's time on, calls state behaviours, fires at most one
 * transition per layer and then lets ApplyPose sample the clips, mix the layers and write the
 * properties. Parameters set from outside steer the transitions, while Play and CrossFade change
 * state directly through the same ChangeState. Behaviour callbacks may switch states, replace the
 * controller or destroy the animator, so code that runs after them checks a liveness token and
 * looks its layer up again.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::anim {

namespace {
enum Callback { kEnter, kUpdate, kExit };
constexpr float kEmptyStateLength = 1.0f;  // seconds, for states without a clip

bool Finite(float v) {
    return std::isfinite(v);
}
}  // namespace

// Bytes are hashed as unsigned, so names outside ASCII give the same hash whether or not char is
// signed. The result may be negative.
int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Drops everything derived from the old controller, including behaviours added by AddBehaviour and
// the recorded default values. No exit callbacks run for the states being left. A null controller
// leaves the animator with no layers or parameters.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    paramIndex_.clear();
    behaviours_.clear();
    targets_.clear();
    defaults_.clear();
    if (controller_) {
        // Problems found here are logged, and the setup still goes on.
        for (const std::string& p : controller_->Validate())
            Log::Error("Animator '{}': {}", gameObject().name(), p);
        for (size_t i = 0; i < controller_->parameters.size(); ++i) {
            // params_ runs parallel to the controller's parameter list, which ResetState relies
            // on. If a name occurs twice, emplace keeps the first index.
            paramIndex_.emplace(controller_->parameters[i].name, static_cast<int>(i));
            params_.push_back({controller_->parameters[i].type});
        }
        // Indexed by layer, then state, in the controller's order. The instances belong to this
        // animator, not to the shared controller.
        behaviours_.resize(controller_->layers.size());
        for (size_t li = 0; li < controller_->layers.size(); ++li) {
            const auto& states = controller_->layers[li].states;
            behaviours_[li].resize(states.size());
            for (size_t si = 0; si < states.size(); ++si)
                for (const std::string& type : states[si].behaviours) {
                    if (auto b = StateMachineBehaviour::Create(type))
                        behaviours_[li][si].push_back(std::move(b));
                    else
                        Log::Error("Animator '{}': state '{}' names an unknown behaviour '{}'",
                                   gameObject().name(), states[si].name, type);
                }
        }
    }
    ResetState();
}

// Puts parameters and layers back to their starting values but keeps behaviours, resolved targets
// and recorded defaults. It calls no behaviours: Advance runs the enter callbacks when it finds a
// layer not yet entered.
void Animator::ResetState() {
    needsReset_ = false;
    layers_.clear();
    eulerCache_.clear();
    if (!controller_) return;
    for (size_t i = 0; i < params_.size(); ++i) {
        const auto& def = controller_->parameters[i];
        params_[i].f = def.defaultFloat;
        params_[i].i = def.defaultInt;
        // Triggers start off, even if the controller gives them a default of true.
        params_[i].b = def.type == AnimatorController::ParameterType::Bool && def.defaultBool;
    }
    for (size_t li = 0; li < controller_->layers.size(); ++li) {
        const auto& layer = controller_->layers[li];
        LayerRuntime L;
        L.weight = layer.weight;
        // Starts from the first state, or -1 for a layer without states. A default state that is
        // named and found replaces it below; an unknown name leaves the first state in place.
        L.current = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            const int d = FindStateIndex(static_cast<int>(li), layer.defaultState);
            if (d >= 0) L.current = d;
        }
        layers_.push_back(L);
    }
}

void Animator::OnEnable() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<AnimatorService>().Add(this);
    if (needsReset_) ResetState();
}

void Animator::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* s = e->FindService<AnimatorService>()) s->Remove(this);
    // The reset is merely marked here and carried out by OnEnable, CrossFade or Advance, whichever
    // comes first. Until then the old state can still be read, and parameters set in the meantime
    // go back to their defaults when it happens.
    if (!keepStateOnDisable) needsReset_ = true;
}

void Animator::WarnOnce(const std::string& message) const {
    // insert reports true just for a message not seen before, so a problem met every frame is
    // logged once per animator.
    if (warned_.insert(message).second) Log::Warning("Animator '{}': {}", gameObject().name(), message);
}

// The pointer refers into params_ and is valid until SetController rebuilds that list. The const
// overload below never warns, so getters quietly return false or 0 for an unknown name.
Animator::ParamValue* Animator::Param(const std::string& name, bool warn) {
    auto it = paramIndex_.find(name);
    if (it == paramIndex_.end()) {
        if (warn) WarnOnce("no parameter '" + name + "'");
        return nullptr;
    }
    return &params_[static_cast<size_t>(it->second)];
}

const Animator::ParamValue* Animator::Param(const std::string& name) const {
    auto it = paramIndex_.find(name);
    return it == paramIndex_.end() ? nullptr : &params_[static_cast<size_t>(it->second)];
}

// A trigger stays set until a transition that tests it fires or ResetTrigger clears it, however
// many frames that takes.
void Animator::SetTrigger(const std::string& name) {
    if (ParamValue* p = Param(name, true)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (ParamValue* p = Param(name, true)) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (ParamValue* p = Param(name, true)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const ParamValue* p = Param(name);
    return p && p->b;
}
// The integer and float forms are written together, so GetFloat also works on a value set here.
void Animator::SetInteger(const std::string& name, int value) {
    if (ParamValue* p = Param(name, true)) {
        p->i = value;
        p->f = static_cast<float>(value);
    }
}
int Animator::GetInteger(const std::string& name) const {
    const ParamValue* p = Param(name);
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (ParamValue* p = Param(name, true)) {
        // NaN and infinity are stored as 0. The integer form truncates toward zero: 2.7 becomes 2
        // and -2.7 becomes -2.
        p->f = Finite(value) ? value : 0.0f;
        p->i = static_cast<int>(p->f);
    }
}
float Animator::GetFloat(const std::string& name) const {
    const ParamValue* p = Param(name);
    return p ? p->f : 0.0f;
}
bool Animator::HasParameter(const std::string& name) const {
    return paramIndex_.count(name) > 0;
}

// Returns null without a controller or when either index is out of range, including the -1 used
// for "no state". The pointer refers into the controller and must not outlive it.
const AnimatorController::State* Animator::StateAt(int layer, int index) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return nullptr;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    return index >= 0 && index < static_cast<int>(states.size()) ? &states[static_cast<size_t>(index)]
                                                                 : nullptr;
}

int Animator::FindStateIndex(int layer, const std::string& name) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result is above zero, because Advance divides by it. A state without a usable clip length
// counts as lasting one second.
float Animator::StateLength(const AnimatorController::State& s) const {
    const float l = s.clip.Length();
    return l > 0.0f ? l : kEmptyStateLength;
}

AnimatorStateInfo Animator::Info(int layer, int state, float nt) const {
    AnimatorStateInfo info;
    const AnimatorController::State* s = StateAt(layer, state);
    if (!s) return info;
    info.valid = true;
    info.shortNameHash = StringToHash(s->name);
    info.fullPathHash = StringToHash(controller_->layers[static_cast<size_t>(layer)].name + "." + s->name);
    info.tagHash = StringToHash(s->tag);
    info.normalizedTime = nt;
    // The reported length is in real seconds at the present speed: a 2-second clip with state
    // speed 2 and animator speed 0.5 has rate 1 and reports 2. At rate 0 the unscaled length is
    // given, which avoids dividing by zero.
    const float rate = std::fabs(s->speed * speed);
    info.length = rate > 0.0f ? StateLength(*s) / rate : StateLength(*s);
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current, layers_[static_cast<size_t>(layer)].nt);
}

// A previous state is recorded just while a fade runs, so its index doubles as the flag.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].previous >= 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(const std::string& name) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<size_t>(layer)].weight;
}

// An unknown layer or non-finite weight is ignored. Layer 0 stores its weight too, but ApplyPose
// mixes that layer at full strength regardless.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || !Finite(weight)) return;
    layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

void Animator::AddBehaviour(const std::string& stateName, std::shared_ptr<StateMachineBehaviour> behaviour,
                            int layer) {
    const int s = FindStateIndex(layer, stateName);
    if (s < 0 || !behaviour) {
        Log::Error("Animator '{}': no state '{}' on layer {} for a behaviour", gameObject().name(), stateName,
                   layer);
        return;
    }
    // If the state has already been entered, the new behaviour's first call is an update, not an
    // enter.
    behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(s)].push_back(std::move(behaviour));
}

bool Animator::StillRunning(const std::shared_ptr<Liveness>& life) const {
    // The order matters: destroyPending() reads the animator itself, so the token held by the
    // caller has to be checked first.
    return life->alive && !destroyPending();
}

// Returns false when the animator was destroyed or is about to be, and the caller must then stop
// without touching it. A state with no behaviours, or an index out of range, counts as success.
bool Animator::CallBehaviours(int layer, int state, float nt, int which) {
    if (layer >= static_cast<int>(behaviours_.size()) || state < 0 ||
        state >= static_cast<int>(behaviours_[static_cast<size_t>(layer)].size()))
        return true;
    const auto list =
        behaviours_[static_cast<size_t>(layer)][static_cast<size_t>(state)];  // a callback may add more
    if (list.empty()) return true;
    // Taken once before the loop, so all behaviours in the list get the same snapshot even if one
    // of them changes the state.
    const AnimatorStateInfo info = Info(layer, state, nt);
    const std::shared_ptr<Liveness> life = liveness();
    for (const auto& b : list) {
        try {
            if (which == kEnter)
                b->OnStateEnter(*this, info, layer);
            else if (which == kUpdate)
                b->OnStateUpdate(*this, info, layer);
            else
                b->OnStateExit(*this, info, layer);
        } catch (const std::exception& ex) {
            Log::Error("Animator '{}': state behaviour failed: {}", gameObject().name(), ex.what());
        }
        // Stops at once if the animator is gone. A destruction that is merely pending lets the
        // remaining behaviours run and is reported by the return below.
        if (!life->alive) return false;
    }
    return StillRunning(life);
}

// Switches the layer's data first, then runs the old state's exit callbacks and the new state's
// enter callbacks. Exit callbacks therefore already see the new state as current. The return value
// means the same as that of CallBehaviours.
bool Animator::ChangeState(int layer, int state, float nt, float fade) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return true;
    LayerRuntime& L = layers_[static_cast<size_t>(layer)];
    const int old = L.current;
    const int oldLive = L.live;
    const float oldNt = L.nt;
    // Numbers this change, so that after the exit callbacks it can be told whether a callback made
    // another one.
    const uint64_t serial = ++L.serial;
    // A fade needs a state that was really entered; before that, the change is a cut. Starting a
    // fade during another drops the older source: if A is fading to B and C is requested, B blends
    // into C.
    if (fade > 0.0f && L.entered && old >= 0) {
        L.previous = old;
        L.prevNt = oldNt;
        L.fadeElapsed = 0.0f;
        L.fadeDuration = fade;
    } else {
        L.previous = -1;
    }
    L.current = state;
    L.nt = Finite(nt) ? nt : 0.0f;
    L.entered = true;
    // live is the state whose exit callbacks are still owed. Clearing it before they run keeps a
    // nested ChangeState from calling them a second time.
    L.live = -1;
    const std::shared_ptr<Liveness> life = liveness();
    if (oldLive >= 0 && !CallBehaviours(layer, oldLive, oldNt, kExit)) return false;
    // An exit callback that switched states itself has already entered its own state.
    if (layer >= static_cast<int>(layers_.size()) || layers_[static_cast<size_t>(layer)].serial != serial)
        return StillRunning(life);
    // The layer is indexed afresh, because a callback may have rebuilt layers_ and left L
    // dangling.
    layers_[static_cast<size_t>(layer)].live = state;
    return CallBehaviours(layer, state, layers_[static_cast<size_t>(layer)].nt, kEnter);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    CrossFade(stateName, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer, float normalizedTime) {
    if (!controller_) {
        WarnOnce("no controller to play '" + stateName + "'");
        return;
    }
    // A pending reset has to happen now; done later, it would throw away the state being played.
    if (needsReset_) ResetState();
    int li = layer, si = -1;
    // A negative layer means a search through the layers, where the first one holding a state of
    // that name wins.
    if (li < 0) {
        for (int i = 0; i < static_cast<int>(layers_.size()) && si < 0; ++i)
            if ((si = FindStateIndex(i, stateName)) >= 0) li = i;
    } else {
        si = FindStateIndex(li, stateName);
    }
    if (si < 0) {
        WarnOnce("no state '" + stateName + "' to play");
        return;
    }
    // A negative or non-finite duration becomes 0, which is a cut.
    ChangeState(li, si, normalizedTime, Finite(duration) ? std::max(0.0f, duration) : 0.0f);
}

// All conditions must hold, and one that names an unknown parameter fails. An empty list passes,
// so Advance itself skips transitions with neither conditions nor an exit time.
bool Animator::ConditionsMet(const AnimatorController::Transition& t) const {
    using Mode = AnimatorController::ConditionMode;
    using Type = AnimatorController::ParameterType;
    for (const auto& c : t.conditions) {
        const ParamValue* p = Param(c.parameter);
        if (!p) return false;
        const float v = p->type == Type::Int ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
            case Mode::If:
                ok = p->b;
                break;
            case Mode::IfNot:
                ok = !p->b;
                break;
            case Mode::Greater:
                ok = v > c.threshold;
                break;
            case Mode::Less:
                ok = v < c.threshold;
                break;
            case Mode::Equals:
                // Integers are compared with the rounded threshold, so 2.6 matches 3. Other types
                // need an exact float match.
                ok = p->type == Type::Int ? p->i == static_cast<int>(std::lround(c.threshold))
                                          : v == c.threshold;
                break;
            case Mode::NotEqual:
                ok = p->type == Type::Int ? p->i != static_cast<int>(std::lround(c.threshold))
                                          : v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers named by the transition that fires; others stay set for later. Advance
// calls this before the state callbacks, so a trigger set inside a callback is not lost.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions)
        if (ParamValue* p = Param(c.parameter, false);
            p && p->type == AnimatorController::ParameterType::Trigger)
            p->b = false;
}

namespace {
// With an exit time, a transition may go once the source's normalised time reaches it; a
// looping state offers it once per pass, as its time crosses the mark.
bool ExitTimeReached(const AnimatorController::Transition& t, float prev, float now, bool loop) {
    if (!t.hasExitTime) return true;
    const float e = t.exitTime;
    // An exit time of 1 or more counts total passes, even in a loop, and stays reached from then
    // on.
    if (!loop || e >= 1.0f) return now >= e;
    // The latest mark at or before now. With exit time 0.75, going from 1.7 to 1.8 gives the mark
    // 0.75 + floor(1.05) = 1.75, which was just crossed. The next step, 1.8 to 1.9, finds the same
    // mark behind it and returns false.
    const float mark = e + std::floor(now - e);
    return now >= e && mark > prev && mark <= now;
}
}  // namespace

void Animator::Advance(float dt) {
    if (!controller_) return;
    if (needsReset_) ResetState();
    // A negative or non-finite step counts as 0, so callbacks, transitions and the pose still run
    // while time stands still.
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    const std::shared_ptr<Liveness> life = liveness();
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        // The first pass after a reset runs the enter callbacks of the starting state, unless Play
        // or CrossFade has entered one already.
        if (!layers_[static_cast<size_t>(li)].entered) {
            LayerRuntime& L = layers_[static_cast<size_t>(li)];
            L.entered = true;
            L.live = L.current;
            if (L.current >= 0 && !CallBehaviours(li, L.current, L.nt, kEnter)) return;
            if (!isActiveAndEnabled() || controller_ == nullptr || li >= static_cast<int>(layers_.size()))
                return;
        }
        // Fetched again because the enter callbacks may have rebuilt layers_.
        LayerRuntime& L = layers_[static_cast<size_t>(li)];
        const AnimatorController::State* s = StateAt(li, L.current);
        if (!s) continue;
        const float prev = L.nt;
        // Time is counted in clip lengths and not wrapped: 0.02 s of a 0.5 s clip adds 0.04, and
        // 2.25 means a quarter into the third pass.
        L.nt += dt * speed * s->speed / StateLength(*s);
        if (L.previous >= 0) {
            // The state being left keeps playing at its own speed during the fade. The fade itself
            // runs on plain dt, so animator speed does not change its duration.
            if (const AnimatorController::State* ps = StateAt(li, L.previous))
                L.prevNt += dt * speed * ps->speed / StateLength(*ps);
            L.fadeElapsed += dt;
            if (L.fadeElapsed >= L.fadeDuration) L.previous = -1;
        }
        // Copied because L may dangle once the update callbacks have run.
        const int current = L.current;
        const float now = L.nt;
        if (!CallBehaviours(li, current, now, kUpdate) || !isActiveAndEnabled()) return;
        // If a callback switched the state, prev and now no longer describe the current one, so
        // this layer looks for no transition until the next call.
        if (li >= static_cast<int>(layers_.size()) || layers_[static_cast<size_t>(li)].current != current)
            continue;

        // The first transition whose conditions hold fires: any-state ones first, then the state's.
        const auto& layer = controller_->layers[static_cast<size_t>(li)];
        const AnimatorController::Transition* chosen = nullptr;
        // The checks are side-effect free: the cheap ones go first, the destination's lookup by
        // name only for a transition that would fire.
        for (const auto& t : layer.anyStateTransitions) {
            // With no condition and no exit time it would fire on every call, so it is treated as
            // inactive.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (!ConditionsMet(t) || !ExitTimeReached(t, prev, now, s->loop)) continue;
            const int dest = FindStateIndex(li, t.destination);
            // A missing destination or a barred self-transition does not end the search; the next
            // candidate is still tried.
            if (dest < 0 || (dest == current && !t.canTransitionToSelf)) continue;
            chosen = &t;
            break;
        }
        if (!chosen)
            for (const auto& t : s->transitions) {
                if (t.conditions.empty() && !t.hasExitTime) continue;
                if (!ConditionsMet(t) || !ExitTimeReached(t, prev, now, s->loop)) continue;
                if (FindStateIndex(li, t.destination) < 0) continue;
                chosen = &t;
                break;
            }
        if (chosen) {
            const AnimatorController::Transition t = *chosen;  // callbacks may replace the controller
            ConsumeTriggers(t);
            // A cut shows the state it leaves at the time it left it (a clip plays out to its end).
            if (t.duration <= 0.0f) {
                ApplyPose();
                if (!StillRunning(life) || !isActiveAndEnabled()) return;
            }
            // offset is the normalised time at which the destination starts. The new state is not
            // advanced until the next call, and time past the exit mark is not carried over.
            if (!ChangeState(li, FindStateIndex(li, t.destination), t.offset, t.duration) ||
                !isActiveAndEnabled())
                return;
        }
    }
    if (StillRunning(life) && isActiveAndEnabled()) ApplyPose();
}

// An empty path means the animator's own object. Found children are cached, and a cached one that
// has since gone is searched for again. Failures are not cached, so a child added later is picked
// up.
GameObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &gameObject();
    auto it = targets_.find(path);
    if (it != targets_.end() && it->second) return it->second.get();
    Transform* t = transform().Find(path);
    if (!t) {
        WarnOnce("no child '" + path + "' to animate");
        return nullptr;
    }
    targets_[path] = &t->gameObject();
    return &t->gameObject();
}

// Where the needed component is absent, a neutral value is returned: 1 for alpha, colour and fill,
// 0 for position and size.
float Animator::Read(GameObject& go, Property p) {
    const Transform& t = go.transform();
    switch (p) {
        case Property::LocalPositionX:
            return t.localPosition().x;
        case Property::LocalPositionY:
            return t.localPosition().y;
        case Property::LocalPositionZ:
            return t.localPosition().z;
        case Property::LocalEulerX:
            return t.localEulerAngles().x;
        case Property::LocalEulerY:
            return t.localEulerAngles().y;
        case Property::LocalEulerZ:
            return t.localEulerAngles().z;
        case Property::LocalScaleX:
            return t.localScale().x;
        case Property::LocalScaleY:
            return t.localScale().y;
        case Property::LocalScaleZ:
            return t.localScale().z;
        case Property::Alpha:
            // The canvas group takes precedence over the graphic, and Write must choose in the
            // same order or the recorded default would belong to another component.
            if (auto* g = go.GetComponent<ui::CanvasGroup>()) return g->alpha();
            if (auto* g = go.GetComponent<ui::Graphic>()) return g->alpha();
            return 1.0f;
        case Property::ColorR:
        case Property::ColorG:
        case Property::ColorB:
        case Property::ColorA:
            if (auto* g = go.GetComponent<ui::Graphic>()) {
                const Color& c = g->color();
                const float v[4] = {c.r, c.g, c.b, c.a};
                // Relies on the four colour properties being consecutive in the enum: ColorB is 2
                // after ColorR and picks c.b.
                return v[static_cast<int>(p) - static_cast<int>(Property::ColorR)];
            }
            return 1.0f;
        case Property::AnchoredPositionX:
        case Property::AnchoredPositionY:
            if (auto* rt = go.GetComponent<ui::RectTransform>())
                return rt->anchoredPosition()[p == Property::AnchoredPositionX ? 0 : 1];
            return 0.0f;
        case Property::SizeDeltaX:
        case Property::SizeDeltaY:
            if (auto* rt = go.GetComponent<ui::RectTransform>())
                return rt->sizeDelta()[p == Property::SizeDeltaX ? 0 : 1];
            return 0.0f;
        case Property::FillAmount:
            if (auto* img = go.GetComponent<ui::Image>()) return img->fillAmount();
            return 1.0f;
        case Property::Active:
            return go.activeSelf() ? 1.0f : 0.0f;
        default:
            return 0.0f;
    }
}

// Gives the value a property had before this animator drove it. ApplyPose asks for it while
// composing, ahead of the first write, and it is then kept. After SetController clears the store,
// the values present at that time become the new defaults.
float Animator::Default(GameObject* go, Property p) {
    DefaultValue& d = defaults_[go];
    if (d.target.get() != go) d = DefaultValue{Ref<GameObject>(go)};  // a new object at an old address
    const size_t i = static_cast<size_t>(p);
    if (!d.known[i]) {
        d.value[i] = Read(*go, p);
        d.known[i] = true;
    }
    return d.value[i];
}

// The reference is valid until the next call with the same list, since adding a pose may move the
// others.
Animator::Pose& Animator::PoseFor(std::vector<Pose>& poses, GameObject* go) {
    for (Pose& p : poses)
        if (p.target == go) return p;
    poses.push_back(Pose{go});
    return poses.back();
}

// Blends one state's clip into out by weight. Callers pass the fading-out state first at weight 1,
// then the current one.
void Animator::Sample(int layer, int state, float nt, float weight, std::vector<Pose>& out) {
    const AnimatorController::State* s = StateAt(layer, state);
    if (!s) return;
    const float length = s->clip.Length();
    // A looping state at 2.25 samples phase 0.25, which is 0.5 s into a 2 s clip. A non-looping
    // one is clamped and holds its end.
    const float phase = s->loop ? Mathf::Repeat(nt, 1.0f) : Mathf::Clamp01(nt);
    const float time = phase * length;
    for (const auto& b : s->clip.curves) {
        GameObject* go = Resolve(b.path);
        if (!go) continue;
        Pose& pose = PoseFor(out, go);
        const size_t i = static_cast<size_t>(b.property);
        if (i >= kProps) continue;
        const float v = b.curve.Evaluate(time);
        if (!pose.set[i]) {
            // Nothing earlier in this layer drives the property, so it is blended from its
            // default: default 0, value 10 and weight 0.25 give 2.5.
            pose.value[i] = weight >= 1.0f ? v : Mathf::LerpUnclamped(Default(go, b.property), v, weight);
            pose.set[i] = true;
        } else {
            pose.value[i] = Mathf::LerpUnclamped(pose.value[i], v, weight);
        }
    }
}

void Animator::ApplyPose() {
    std::vector<Pose> result;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        const LayerRuntime& L = layers_[static_cast<size_t>(li)];
        // The base layer applies in full; the others are scaled by their weight and skipped at 0.
        const float layerWeight = li == 0 ? 1.0f : Mathf::Clamp01(L.weight);
        if (layerWeight <= 0.0f || L.current < 0) continue;
        // The layer's own pose: the fading-out state blended into the current one.
        std::vector<Pose> layerPose;
        if (L.previous >= 0 && L.fadeDuration > 0.0f) {
            const float t = Mathf::Clamp01(L.fadeElapsed / L.fadeDuration);
            // A property driven by the fading-out state alone keeps that state's value for the
            // whole fade.
            Sample(li, L.previous, L.prevNt, 1.0f, layerPose);
            Sample(li, L.current, L.nt, t, layerPose);
        } else {
            Sample(li, L.current, L.nt, 1.0f, layerPose);
        }
        for (const Pose& lp : layerPose) {
            Pose& r = PoseFor(result, lp.target);
            for (size_t i = 0; i < kProps; ++i) {
                if (!lp.set[i]) continue;
                // Lower layers supply the base, and the default steps in where none has set the
                // property. Layer 0 giving 10 and layer 1 giving 20 at weight 0.5 make 15.
                const float base = r.set[i] ? r.value[i] : Default(lp.target, static_cast<Property>(i));
                r.value[i] = Mathf::LerpUnclamped(base, lp.value[i], layerWeight);
                r.set[i] = true;
            }
        }
    }
    const std::shared_ptr<Liveness> life = liveness();
    // Writing starts after all sampling is done and works from a local list. A write can switch
    // objects off, so the token is checked before going on.
    for (const Pose& p : result) {
        Write(p);
        if (!life->alive) return;
    }
}

void Animator::Write(const Pose& p) {
    GameObject& go = *p.target;
    Transform& t = go.transform();
    auto any = [&](Property a, Property b, Property c) {
        return p.set[static_cast<size_t>(a)] || p.set[static_cast<size_t>(b)] ||
               p.set[static_cast<size_t>(c)];
    };
    // Replaces just the axes that are animated and finite, leaving the others as they are now. It
    // relies on X, Y and Z being consecutive in the enum, starting at first.
    auto merge = [&](vec3 v, Property first) {
        for (int k = 0; k < 3; ++k) {
            const size_t i = static_cast<size_t>(first) + static_cast<size_t>(k);
            if (p.set[i] && Finite(p.value[i])) v[k] = p.value[i];
        }
        return v;
    };
    if (any(Property::LocalPositionX, Property::LocalPositionY, Property::LocalPositionZ)) {
        const vec3 v = merge(t.localPosition(), Property::LocalPositionX);
        if (v != t.localPosition()) t.SetLocalPosition(v);
    }
    if (any(Property::LocalEulerX, Property::LocalEulerY, Property::LocalEulerZ)) {
        // Keep the Euler angles this animator wrote, so unanimated axes do not flip representation.
        vec3 current = t.localEulerAngles();
        auto it = eulerCache_.find(&go);
        // The remembered angles are used just while the rotation is exactly the one they produced.
        // If something else has turned the object, its actual angles are taken.
        if (it != eulerCache_.end() && it->second.first == t.localRotation()) current = it->second.second;
        const vec3 e = merge(current, Property::LocalEulerX);
        t.SetLocalEulerAngles(e);
        // Stores the rotation as read back after the write, so that the exact comparison above can
        // succeed next time.
        eulerCache_[&go] = {t.localRotation(), e};
    }
    if (any(Property::LocalScaleX, Property::LocalScaleY, Property::LocalScaleZ)) {
        const vec3 v = merge(t.localScale(), Property::LocalScaleX);
        if (v != t.localScale()) t.SetLocalScale(v);
    }
    auto has = [&](Property q) {
        return p.set[static_cast<size_t>(q)] && Finite(p.value[static_cast<size_t>(q)]);
    };
    auto val = [&](Property q) { return p.value[static_cast<size_t>(q)]; };
    if (has(Property::Alpha)) {
        if (auto* g = go.GetComponent<ui::CanvasGroup>())
            g->SetAlpha(val(Property::Alpha));
        else if (auto* gr = go.GetComponent<ui::Graphic>())
            gr->SetAlpha(val(Property::Alpha));
    }
    // Comes after alpha, so on a graphic without a canvas group an animated ColorA overrides an
    // animated Alpha.
    if (has(Property::ColorR) || has(Property::ColorG) || has(Property::ColorB) || has(Property::ColorA))
        if (auto* gr = go.GetComponent<ui::Graphic>()) {
            Color c = gr->color();
            if (has(Property::ColorR)) c.r = val(Property::ColorR);
            if (has(Property::ColorG)) c.g = val(Property::ColorG);
            if (has(Property::ColorB)) c.b = val(Property::ColorB);
            if (has(Property::ColorA)) c.a = val(Property::ColorA);
            gr->SetColor(c);
        }
    if (auto* rt = go.GetComponent<ui::RectTransform>()) {
        if (has(Property::AnchoredPositionX) || has(Property::AnchoredPositionY)) {
            vec2 a = rt->anchoredPosition();
            if (has(Property::AnchoredPositionX)) a.x = val(Property::AnchoredPositionX);
            if (has(Property::AnchoredPositionY)) a.y = val(Property::AnchoredPositionY);
            rt->SetAnchoredPosition(a);
        }
        if (has(Property::SizeDeltaX) || has(Property::SizeDeltaY)) {
            vec2 s = rt->sizeDelta();
            if (has(Property::SizeDeltaX)) s.x = val(Property::SizeDeltaX);
            if (has(Property::SizeDeltaY)) s.y = val(Property::SizeDeltaY);
            rt->SetSizeDelta(s);
        }
    }
    if (has(Property::FillAmount))
        if (auto* img = go.GetComponent<ui::Image>()) img->SetFillAmount(val(Property::FillAmount));
    // Done last, so the other values are in place before the object is switched on or off. A
    // blended flag turns at 0.5, and SetActive is called just on a change.
    if (has(Property::Active)) {
        const bool on = val(Property::Active) >= 0.5f;
        if (go.activeSelf() != on) go.SetActive(on);
    }
}

}  // namespace engine::anim
