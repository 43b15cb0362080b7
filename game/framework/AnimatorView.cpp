#include "game/framework/AnimatorView.h"

#include <algorithm>

#include "game/framework/EventSystemController.h"

namespace tw::Module::Ui {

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
    auto copy = handlers_;
    for (auto& h : copy)
        if (h.second) h.second();
}

void ShowState::OnStateEnter(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) {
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
    static const bool registered = [] {
        engine::anim::StateMachineBehaviour::Register<ShowState>("ShowState");
        engine::anim::StateMachineBehaviour::Register<HideState>("HideState");
        return true;
    }();
    (void)registered;
}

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
    auto copy = event;
    for (auto& f : copy)
        if (f) f(*this);
}

void AnimatorView::RunOnce(ViewAction& slot) {
    ViewAction taken = std::move(slot);
    slot = nullptr;
    if (taken) taken(*this);
}

void AnimatorView::Initialize() {
    RegisterViewStates();
    gameObject().SetActive(false);
    mainAnimator = GetComponent<engine::anim::Animator>();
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
    Raise(OnShowBegin);
    if (a) a->SetEnabled(true);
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
    if (auto idle = IdleBeforeHideKey(); !idle.empty()) a->Play(idle);
}

void AnimatorView::HideImmediately(ViewAction callback) {
    Append(hideEndCallback, std::move(callback));
    HideImmediately();
}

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
    if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
    return rect_.get();
}

void AnimatorView::ShowBeginHandler() { RunOnce(showBeginCallback); }

void AnimatorView::FinishShow() {
    EventSystemController::SetSystemEnabled(true, this);
    Raise(OnShowEnd);
    RunOnce(showEndCallback);
}

void AnimatorView::HideBeginHandler() { RunOnce(hideBeginCallback); }

void AnimatorView::FinishHide() {
    EventSystemController::SetSystemEnabled(true, this);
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
    showStates.clear();
    hideStates.clear();
}

void AnimatorView::OnDestroy() {
    RemoveStateHandlers();
    EventSystemController::SetSystemEnabled(true, this);
}

void AnimatorScreen::Show() {
    AnimatorView::Show();
    InitializeButtons();
    transform().SetLocalScale(engine::vec3(1.0f));
}

void AnimatorScreen::Hide() {
    DeinitializeButtons();
    AnimatorView::Hide();
}

}  // namespace tw::Module::Ui
