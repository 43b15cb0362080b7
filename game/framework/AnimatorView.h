// Full-screen views shown and hidden by states of the animator on the same object. The
// animator's show and hide states carry `ShowState` / `HideState` behaviours that report
// when they begin and end; the view turns those reports into its events and one-shot
// callbacks, and holds the UI input gate closed while it animates.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tw::Module::Ui {

// A list of handlers, each tagged with its owner so the owner can take its own back out.
// Adding for an owner that is already present replaces its handler (a view shown twice
// without a hide still gets one report per state change).
class OwnedActions {
public:
    void Add(const void* owner, std::function<void()> action);
    void Remove(const void* owner);
    void Invoke() const;  // on a copy: handlers may add or remove while it runs
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<const void*, std::function<void()>>> handlers_;
};

class ShowState : public engine::anim::StateMachineBehaviour {
public:
    OwnedActions OnShowBegin;
    OwnedActions OnShowEnd;
    engine::anim::Animator* animator = nullptr;

    void Initialize(engine::anim::Animator* value) { animator = value; }
    void OnStateEnter(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) override;
    void OnStateExit(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) override;
};

class HideState : public engine::anim::StateMachineBehaviour {
public:
    OwnedActions OnHideBegin;
    OwnedActions OnHideEnd;
    engine::anim::Animator* animator = nullptr;

    void Initialize(engine::anim::Animator* value) { animator = value; }
    void OnStateEnter(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) override;
    void OnStateExit(engine::anim::Animator& a, const engine::anim::AnimatorStateInfo&, int) override;
};

// Makes "ShowState" and "HideState" nameable in animator controllers (idempotent).
void RegisterViewStates();

// The controller a full-screen view uses unless it brings its own: Hidden --"Show"-->
// Showing (0.3 s: fades in, the child at `popPath` pops from 0.8 past 1 and settles; carries
// ShowState) --> Shown --"Hide"--> Hiding (0.2 s: fades out, carries HideState) --> Hidden.
// The fade drives the view's canvas group. Shared per pop path.
std::shared_ptr<const engine::anim::AnimatorController> ScreenAnimatorController(const std::string& popPath);

struct ScreenType {
    static constexpr const char* None = "None";
    static constexpr const char* Gift = "Gift";
};

namespace AnimationKeys::Screen {
inline constexpr const char* Show = "Show";
inline constexpr const char* Hide = "Hide";
}  // namespace AnimationKeys::Screen

class IButtonsHolder {
public:
    virtual ~IButtonsHolder() = default;
    virtual void InitializeButtons() = 0;
    virtual void DeinitializeButtons() = 0;
};

class AnimatorView : public engine::Component {
public:
    using ViewAction = std::function<void(AnimatorView&)>;

    // Public events (raised with the view).
    std::vector<ViewAction> OnHideEnd;
    std::vector<ViewAction> OnHideBegin;
    std::vector<ViewAction> OnShowBegin;
    std::vector<ViewAction> OnShowEnd;

    engine::Ref<engine::anim::Animator> mainAnimator;
    std::vector<ShowState*> showStates;
    std::vector<HideState*> hideStates;
    std::any data;

    virtual std::string ShowKey() const = 0;
    virtual std::string HideKey() const = 0;
    virtual std::string IdleBeforeHideKey() const { return {}; }
    virtual std::string IdleAfterShowKey() const { return {}; }

    void Show(ViewAction onShowEnd, ViewAction onShowBegin = {});
    virtual void Show();
    virtual void Hide();
    void Hide(ViewAction onHideEnd, ViewAction onHideBegin = {});
    void HideImmediately(ViewAction callback);
    void HideImmediately();
    virtual void SetData(std::any dataToSet);
    virtual void Initialize();
    virtual void Deinitialize();
    virtual void SetDataSetCallback(ViewAction callback) { dataSetCallback = std::move(callback); }
    void SetShowBeginCallback(ViewAction callback) { showBeginCallback = std::move(callback); }
    void SetShowEndCallback(ViewAction callback) { showEndCallback = std::move(callback); }
    void SetHideBeginCallback(ViewAction callback) { hideBeginCallback = std::move(callback); }
    void SetHideEndCallback(ViewAction callback) { hideEndCallback = std::move(callback); }
    // Adds to the one-shot hide-end callback (runs after the ones already there).
    void AppendHideEndCallback(ViewAction callback) { Append(hideEndCallback, std::move(callback)); }
    void SetStrigger(const std::string& key);
    engine::ui::RectTransform* Rect();

    bool hasShowEndCallback() const { return static_cast<bool>(showEndCallback); }
    bool hasHideEndCallback() const { return static_cast<bool>(hideEndCallback); }

    void OnDestroy() override;

protected:
    ViewAction dataSetCallback;
    ViewAction showEndCallback;
    ViewAction hideEndCallback;
    ViewAction showBeginCallback;
    ViewAction hideBeginCallback;

private:
    static void Append(ViewAction& slot, ViewAction more);
    void Raise(const std::vector<ViewAction>& event);
    // Takes the one-shot out before calling it, so a callback that arms a new one keeps it.
    void RunOnce(ViewAction& slot);
    void ShowBeginHandler();
    void FinishShow();
    void HideBeginHandler();
    void FinishHide();
    void RemoveStateHandlers();

    engine::Ref<engine::ui::RectTransform> rect_;
};

class AnimatorScreen : public AnimatorView, public IButtonsHolder {
public:
    std::string ShowKey() const override { return AnimationKeys::Screen::Show; }
    std::string HideKey() const override { return AnimationKeys::Screen::Hide; }
    void Show() override;
    void Hide() override;
    using AnimatorView::Hide;
    using AnimatorView::Show;
    virtual std::string GetScreenType() const = 0;
};

}  // namespace tw::Module::Ui
