/*
 * Shows and hides a view through its animator and reports the steps to listeners. Show binds
 * handlers to the ShowState and HideState behaviours, blocks input and sets a trigger; the
 * animator then calls back on entering and leaving those states, and the finish methods restore
 * input and run the end callbacks. Event lists are raised each time, while callbacks passed to
 * Show or Hide are used once. Initialize must run first, because it finds the animator.
 */
#include "game/framework/AnimatorView.h"

#include <algorithm>
#include <map>

#include "game/framework/EventSystemController.h"

namespace tw::Module::Ui {

// Holds one action per owner and replaces the old one, so a view shown repeatedly is not called
// several times for one state change.
void OwnedActions::Add(const void* owner, std::function<void()> action) {
    for (auto& h : handlers_)
        if (h.first == owner) {
            h.second = std::move(action);
            return;
        }
    handlers_.emplace_back(owner, std::move(action));
}

void OwnedActions::Remove(const void* owner) {
    std::erase_if(handlers_, [owner](const auto& h) { return h.first == owner; });
}

void OwnedActions::Invoke() const {
    // Runs over a copy because an action may change the list: FinishHide removes its own handlers
    // while being called from here. An action removed during the run is still called this time.
    auto copy = handlers_;
    for (auto& h : copy)
        if (h.second) h.second();
}

void ShowState::OnStateEnter(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) {
    // Reacts just to the animator that Show bound to this behaviour.
    if (&a == animator) OnShowBegin.Invoke();
}
void ShowState::OnStateExit(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) {
    if (&a == animator) OnShowEnd.Invoke();
}
void HideState::OnStateEnter(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) {
    if (&a == animator) OnHideBegin.Invoke();
}
void HideState::OnStateExit(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) {
    if (&a == animator) OnHideEnd.Invoke();
}

void RegisterViewStates() {
    // A static initialiser runs once, so repeated calls do not register the names again.
    static const bool registered = [] {
        engine::anim::StateMachineBehaviour::Register<ShowState>("ShowState");
        engine::anim::StateMachineBehaviour::Register<HideState>("HideState");
        return true;
    }();
    (void)registered;
}

std::shared_ptr<const engine::anim::AnimatorController> ScreenAnimatorController(const std::string& popPath) {
    using namespace engine::anim;
    // One controller per pop path, shared by the views that ask for it; it is handed out as const
    // for that reason.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> shared;
    if (auto it = shared.find(popPath); it != shared.end()) return it->second;
    // The states below refer to their behaviours by name, so the names are registered here as
    // well, whether or not a view has been initialised.
    RegisterViewStates();
    auto c = std::make_shared<AnimatorController>();
    using Type = AnimatorController::ParameterType;
    c->AddParameter(AnimationKeys::Screen::Show, Type::Trigger).AddParameter(AnimationKeys::Screen::Hide, Type::Trigger);
    auto on = [](const char* to, const char* trigger) {
        AnimatorController::Transition t;
        t.destination = to;
        t.conditions.push_back({AnimatorController::ConditionMode::If, trigger, 0});
        return t;
    };
    // Leaves a state when its clip has played out, without a trigger.
    auto after = [](const char* to) {
        AnimatorController::Transition t;
        t.destination = to;
        t.hasExitTime = true;
        return t;
    };
    AnimationClip hidden, showing, shown, hiding;
    hidden.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.1f, 0));
    showing.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.18f, 1));
    // The scale starts at 0.8, overshoots to 1.06 at 0.2 and settles at 1 at 0.3, a little after
    // the fade is complete at 0.18. With an empty path there is just the fade.
    AnimationCurve pop;
    pop.AddKey(0.0f, 0.8f);
    pop.AddKey(0.2f, 1.06f);
    pop.AddKey(0.3f, 1.0f);
    if (!popPath.empty())
        for (auto axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
            showing.Add(popPath, axis, pop);
    shown.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.1f, 1));
    hiding.Add("", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.2f, 0));
    // The states form a ring: Hidden, Showing, Shown, Hiding and back to Hidden. Leaving Showing
    // is what ends a show, and leaving Hiding ends a hide.
    c->AddState("Hidden", hidden).transitions.push_back(on("Showing", AnimationKeys::Screen::Show));
    auto& showState = c->AddState("Showing", showing);
    showState.behaviours.push_back("ShowState");
    showState.transitions.push_back(after("Shown"));
    auto& shownState = c->AddState("Shown", shown);
    // Loops so the view stays visible until the hide trigger arrives.
    shownState.loop = true;
    shownState.transitions.push_back(on("Hiding", AnimationKeys::Screen::Hide));
    auto& hideState = c->AddState("Hiding", hiding);
    hideState.behaviours.push_back("HideState");
    hideState.transitions.push_back(after("Hidden"));
    shared[popPath] = c;
    return c;
}

// Chains callbacks instead of replacing them: two Show calls before the animation ends get both of
// theirs run, in call order.
void AnimatorView::Append(ViewAction& slot, ViewAction more) {
    if (!more) return;
    if (!slot) {
        slot = std::move(more);
        return;
    }
    slot = [first = std::move(slot), second = std::move(more)](AnimatorView& v) {
        first(v);
        second(v);
    };
}

void AnimatorView::Raise(const std::vector<ViewAction>& event) {
    // A listener may add or remove listeners while it runs, so the loop uses a copy.
    auto copy = event;
    for (auto& f : copy)
        if (f) f(*this);
}

void AnimatorView::RunOnce(ViewAction& slot) {
    // The slot is emptied before the call, so a callback that shows or hides the view again can
    // store a new one without losing it or running twice.
    ViewAction taken = std::move(slot);
    slot = nullptr;
    if (taken) taken(*this);
}

void AnimatorView::Initialize() {
    RegisterViewStates();
    gameObject().SetActive(false);
    mainAnimator = GetComponent<engine::anim::Animator>();
    // The animator stays off until Show, so no state plays before the handlers are bound.
    if (auto* a = mainAnimator.get()) a->SetEnabled(false);
}

void AnimatorView::Show(ViewAction onShowEnd, ViewAction onShowBegin) {
    Append(showEndCallback, std::move(onShowEnd));
    Append(showBeginCallback, std::move(onShowBegin));
    Show();
}

void AnimatorView::Show() {
    gameObject().SetActive(true);
    auto* a = mainAnimator.get();
    showStates.clear();
    hideStates.clear();
    if (a) {
        showStates = a->GetBehaviours<ShowState>();
        // Bound before the trigger is set below, so entering the Showing state cannot be missed.
        for (auto* s : showStates) {
            s->animator = a;
            s->OnShowBegin.Add(this, [this] { ShowBeginHandler(); });
            s->OnShowEnd.Add(this, [this] { FinishShow(); });
        }
        hideStates = a->GetBehaviours<HideState>();
        for (auto* s : hideStates) {
            s->animator = a;
            s->OnHideBegin.Add(this, [this] { HideBeginHandler(); });
            s->OnHideEnd.Add(this, [this] { FinishHide(); });
        }
    }
    // The event fires at once, while the one-time showBeginCallback waits until the animator
    // enters the Showing state.
    Raise(OnShowBegin);
    if (a) a->SetEnabled(true);
    // Input stays off while the animation runs, so presses cannot land on a half-shown view;
    // FinishShow turns it on again.
    EventSystemController::SetSystemEnabled(false, this);
    if (a) a->SetTrigger(ShowKey());
}

void AnimatorView::Hide(ViewAction onHideEnd, ViewAction onHideBegin) {
    Append(hideEndCallback, std::move(onHideEnd));
    Append(hideBeginCallback, std::move(onHideBegin));
    Hide();
}

void AnimatorView::Hide() {
    Raise(OnHideBegin);
    EventSystemController::SetSystemEnabled(false, this);
    auto* a = mainAnimator.get();
    if (!a) return;
    a->SetTrigger(HideKey());
    // A view that names an idle state is moved there at once; an empty key leaves the animator
    // where it is.
    if (auto idle = IdleBeforeHideKey(); !idle.empty()) a->Play(idle);
}

void AnimatorView::HideImmediately(ViewAction callback) {
    Append(hideEndCallback, std::move(callback));
    HideImmediately();
}

// Skips the Hiding state. The one-time hideBeginCallback belongs to that state's entry, so it is
// not run here.
void AnimatorView::HideImmediately() {
    Raise(OnHideBegin);
    FinishHide();
}

void AnimatorView::SetData(std::any dataToSet) {
    data = std::move(dataToSet);
    if (dataSetCallback) {
        auto callback = dataSetCallback;  // stays set; a copy survives a replacement inside
        callback(*this);
    }
}

void AnimatorView::Deinitialize() { RemoveStateHandlers(); }

void AnimatorView::SetStrigger(const std::string& key) {
    if (auto* a = mainAnimator.get()) a->SetTrigger(key);
}

engine::ui::RectTransform* AnimatorView::Rect() {
    // Looked up on first use and again if the reference has become empty.
    if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
    return rect_.get();
}

void AnimatorView::ShowBeginHandler() { RunOnce(showBeginCallback); }

void AnimatorView::FinishShow() {
    // Input comes back before the callbacks, so one that starts another animation can block it
    // again and have that last.
    EventSystemController::SetSystemEnabled(true, this);
    Raise(OnShowEnd);
    RunOnce(showEndCallback);
}

void AnimatorView::HideBeginHandler() { RunOnce(hideBeginCallback); }

void AnimatorView::FinishHide() {
    EventSystemController::SetSystemEnabled(true, this);
    // Handlers go before the object is switched off, so a later state exit cannot finish the hide
    // a second time. The callbacks come last and find the view already inactive, free to show it
    // again.
    RemoveStateHandlers();
    gameObject().SetActive(false);
    Raise(OnHideEnd);
    RunOnce(hideEndCallback);
}

void AnimatorView::RemoveStateHandlers() {
    // The behaviours belong to the animator: only touch them while it lives.
    if (mainAnimator) {
        for (auto* s : showStates) {
            s->OnShowBegin.Remove(this);
            s->OnShowEnd.Remove(this);
        }
        for (auto* s : hideStates) {
            s->OnHideBegin.Remove(this);
            s->OnHideEnd.Remove(this);
        }
    }
    // These are plain pointers into the animator, so they are dropped even when it is gone.
    showStates.clear();
    hideStates.clear();
}

void AnimatorView::OnDestroy() {
    RemoveStateHandlers();
    // A view destroyed in mid-animation never reaches its finish methods, so input is given back
    // here.
    EventSystemController::SetSystemEnabled(true, this);
}

void AnimatorScreen::Show() {
    AnimatorView::Show();
    InitializeButtons();
    transform().SetLocalScale(engine::vec3(1.0f));
}

void AnimatorScreen::Hide() {
    // Buttons are released before the hide begins, so they do not react while the screen fades.
    DeinitializeButtons();
    AnimatorView::Hide();
}

}  // namespace tw::Module::Ui
