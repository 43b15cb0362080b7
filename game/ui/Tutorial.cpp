/*
 * Guides the player with an animated hand. ShowTutorial finds the step for a key, at once or after
 * a delay if it was passed before, and StartStep animates the hand between points of stagesPoints.
 * Move and tap steps loop in seq; steps that follow content use two coroutines, one keeping a
 * point on the item and one moving the hand. LateUpdate hides the hand when the player presses,
 * and CompleteTutorStep ends both kinds and records the step in the prefs when given a key.
 */
#include "game/ui/Tutorial.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameConfig.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/ToyCreateItem.h"

namespace tw {

namespace {
bool TutorialEnabled() {
    const GameConfig* config = SingletonScriptableObject<GameConfig>::Instance();
    // Without a config asset the tutorial counts as enabled.
    return !config || config->TutorialSettings.isTutorialEnabled;
}
engine::vec2 ScreenOf(const engine::ui::RectTransform& rt) {
    return rt.ScreenRect().center();
}
}  // namespace

const Tutorial::Step* Tutorial::StepOf(const std::string& key) {
    using A = Step::Animation;
    // Each entry holds the stage, the start point, the end point and the animation: {0, 2, 3,
    // Move} goes from point 2 to point 3 of stage 0. The table is static, so the returned pointer
    // stays valid.
    static const std::pair<const char*, Step> steps[] = {
        {ScrollToyHolderKey, {0, 4, 5, A::Move}},       {DropToyOnConveyorKey, {0, 0, 1, A::Move}},
        {DropMaterialOnToyKey, {0, 2, 3, A::Move}},     {DropBombInWaterKey, {1, 2, 3, A::MoveWithTap}},
        {DropToyInWaterKey, {1, 0, 1, A::MoveWithTap}}, {HoldToyInWaterKey, {1, 4, 4, A::MoveWithTap}},
        {DragStickerOnToyKey, {2, 0, 1, A::Move}},      {InflateToyKey, {3, 0, 0, A::Move}},
        {DragPaintingSprayOnToyKey, {4, 0, 1, A::FollowSpray}},
        {DragAccesoirOnToyKey, {5, 0, 1, A::Move}},     {TapOnCanPainterKey, {6, 0, 0, A::FollowCan}},
        {TapOnToyWithCanPainterKey, {6, 1, 1, A::Tap}},
    };
    for (const auto& [name, step] : steps)
        if (key == name) return &step;
    return nullptr;
}

bool Tutorial::IsPassed(const std::string& key) {
    return engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 0) == 1;
}

void Tutorial::Awake() {
    gameObject().SetActive(true);
    seq = engine::tween::Sequence(gameObject());
    // Kept as the base size because the fades change the hand's scale; only x is read, so the
    // scale is taken as uniform.
    if (engine::GameObject* h = hand.get()) handScale_ = h->transform().localScale().x;
    if (engine::ui::Image* i = image.get()) i->SetColor(engine::Color(1, 1, 1, 0));
}

// Null for an index outside the lists; the animations then do not start.
engine::ui::RectTransform* Tutorial::Point(int stage, int index) const {
    if (stage < 0 || stage >= static_cast<int>(stagesPoints.size())) return nullptr;
    const auto& points = stagesPoints[static_cast<size_t>(stage)].points;
    return index >= 0 && index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)].get() : nullptr;
}

void Tutorial::ShowTutorial(const std::string& key, bool ignorePassedTutorialStep, StepListeners listeners) {
    // Recorded even when the tutorial is disabled or the step ends up delayed.
    lastRequestedStep = key;
    if (!TutorialEnabled()) return;
    if (!ignorePassedTutorialStep && IsPassed(key)) {
        // Drops an earlier pending repeat, so that only the latest request can appear after the
        // delay.
        StopAllRoutines();
        StartRoutine(ShowTutorialDelayed(key, std::move(listeners)));
        return;
    }
    if (const Step* step = StepOf(key)) StartStep(key, *step, listeners);
}

// The key and the listeners are taken by value because the routine outlives the caller's arguments
// while it waits.
engine::Routine Tutorial::ShowTutorialDelayed(std::string key, StepListeners listeners) {
    // A press seen by LateUpdate during the wait clears this flag and cancels the repeat.
    isNeededTutorialAfterDelay = true;
    co_await engine::Seconds(RepeatDelaySeconds);
    if (!isNeededTutorialAfterDelay) co_return;
    // The station that asked may have gone during the wait.
    if (listeners.stationAlive && !listeners.stationAlive()) co_return;
    // Passing true skips the passed check, which would otherwise start the delay again.
    ShowTutorial(key, true, listeners);
}

void Tutorial::StartStep(const std::string& key, const Step& step, const StepListeners& listeners) {
    // Presses leave the hand alone until the new animation has placed it and sets this again.
    canDrag = false;
    engine::ui::RectTransform* a = Point(step.stage, step.from);
    engine::ui::RectTransform* b = Point(step.stage, step.to);
    seq.Kill();
    FadeHideHand();
    switch (step.animation) {
        case Step::Animation::Move: MoveHandFromPointToPoint(a, b); break;
        case Step::Animation::MoveWithTap: MoveHandFromPointToPointWithTap(a, b); break;
        case Step::Animation::Tap: TapHand(a); break;
        case Step::Animation::FollowSpray:
        case Step::Animation::FollowCan: {
            // Must come before the position is read: it puts the previous followed point back. If
            // the same point is used again, its moved position would otherwise be saved as its
            // start.
            StopFollow();
            followedPoint_ = a;
            if (a) followedPointStart_ = a->anchoredPosition();
            const LevelPrefabManager* levels = LevelPrefabManager::Instance();
            const bool spray = step.animation == Step::Animation::FollowSpray;
            // For other order types the point stays at its laid-out place and only the hand
            // routine runs.
            if (levels && a &&
                (levels->currentOrder.orderType == CustomersOrder::OrderType::ToyOrder ||
                 levels->currentOrder.orderType == CustomersOrder::OrderType::ToyRepair))
                followCoroutine_ = StartRoutine(FollowContent(
                    engine::Ref<engine::ui::RectTransform>(a),
                    spray ? levels->currentOrder.correctColor : levels->currentOrder.correctCanColor));
            moveHandCoroutine.Stop();
            // The can step passes the same point twice, so the hand stays on the item and follows
            // it instead of travelling.
            moveHandCoroutine = StartRoutine(MoveHandCoroutine(a, spray ? b : a));
            break;
        }
    }
    // The listeners may fire after this component is destroyed, so they hold a Ref and test it.
    engine::Ref<Tutorial> self(this);
    if (listeners.completeOn)
        listeners.completeOn([self, key] {
            if (self) self->CompleteTutorStep(key);
        });
    if (listeners.hideOn)
        listeners.hideOn([self] {
            // An empty key ends the animation without marking the step as passed.
            if (self) self->CompleteTutorStep("");
        });
}

void Tutorial::StopFollow() {
    followCoroutine_.Stop();
    moveHandCoroutine.Stop();
    // The follow routine moved this point, so its layout position is restored before the reference
    // is dropped.
    if (engine::ui::RectTransform* p = followedPoint_.get()) p->SetAnchoredPosition(followedPointStart_);
    followedPoint_.Reset();
}

void Tutorial::CompleteTutorStep(const std::string& key) {
    // Also makes a resume still waiting from LateUpdate return without restarting the hand.
    canDrag = false;
    seq.Kill();
    FadeHideHand();
    if (!key.empty())
        engine::Prefs::SetInt(key, 1);
    else
        engine::Log::Info("Tutorial step is not completed");
    StopFollow();
}

void Tutorial::FadeShowHand() {
    engine::ui::Image* i = image.get();
    engine::GameObject* h = hand.get();
    if (!i || !h) return;
    engine::tween::Fade(*i, 1.0f, FadeSeconds);
    // The hand shrinks to 80% of its base size as it appears, and FadeHideHand brings it back to
    // full size.
    engine::tween::Scale(h->transform(), 0.8f * handScale_, FadeSeconds);
}

void Tutorial::FadeHideHand() {
    engine::ui::Image* i = image.get();
    engine::GameObject* h = hand.get();
    if (!i || !h) return;
    engine::tween::Fade(*i, 0.0f, FadeSeconds);
    engine::tween::Scale(h->transform(), handScale_, FadeSeconds);
}

bool Tutorial::IsHandShown() const {
    const engine::ui::Image* i = image.get();
    // Counts as shown from the middle of the fade, since the alpha runs between 0 and 1.
    return i && i->color().a > 0.5f;
}

float Tutorial::MoveSeconds(engine::ui::RectTransform* a, engine::ui::RectTransform* b) const {
    if (!a || !b) return 0.0f;
    const engine::ui::RectTransform* canvas = currentCanvas.get();
    // A tenth of the canvas height is one unit of distance, so the pace looks alike on different
    // screens. On a canvas 1920 high, a path of 384 is two units and takes 2 / HandSpeed seconds.
    // The lower limit of 1 avoids a division by zero.
    const float unit = canvas ? canvas->ScreenRect().height / 10.0f : 100.0f;
    return glm::length(ScreenOf(*b) - ScreenOf(*a)) / (HandSpeed * std::max(unit, 1.0f));
}

// Builds the callback that opens a loop. It reads the start point's position when it runs, so a
// point that has moved since is still met.
std::function<void()> Tutorial::HandBackAt(engine::Ref<engine::ui::RectTransform> from) {
    return [this, from] {
        canDrag = true;
        if (from && hand) hand->transform().SetPosition(from->transform().position());
        FadeShowHand();
    };
}

void Tutorial::MoveHandFromPointToPoint(engine::ui::RectTransform* a, engine::ui::RectTransform* b) {
    engine::GameObject* h = hand.get();
    if (!h || !a || !b) return;
    engine::Transform& t = h->transform();
    // The target is read once, when the sequence is built; later moves of b are not followed.
    const engine::vec3 to = b->transform().position();
    seq = engine::tween::Sequence(gameObject());
    seq.AppendCallback(HandBackAt(a))
        .AppendInterval(FadeSeconds)
        .Append(engine::tween::Move(t, to, MoveSeconds(a, b)).SetEase(engine::Ease::InOutCubic))
        .AppendCallback([this] { FadeHideHand(); })
        .AppendInterval(FadeSeconds)
        .SetLoops(-1);
}

// Like the plain move, with a press added: the circle grows and the picture shrinks to 80% before
// the travel, and both are undone after it. Join runs a tween alongside the item added before it,
// and a missing circle or picture is left out.
void Tutorial::MoveHandFromPointToPointWithTap(engine::ui::RectTransform* a, engine::ui::RectTransform* b) {
    engine::GameObject* h = hand.get();
    engine::ui::Image* i = image.get();
    if (!h || !a || !b) return;
    const engine::vec3 s = i ? i->transform().localScale() : engine::vec3(1.0f);
    const engine::vec3 to = b->transform().position();
    seq = engine::tween::Sequence(gameObject());
    seq.AppendCallback(HandBackAt(a));
    if (engine::GameObject* c = tapCircle.get()) seq.Join(engine::tween::Scale(c->transform(), 1.0f, 0.5f));
    if (i) seq.Join(engine::tween::Scale(i->transform(), s * 0.8f, 0.5f).SetEase(engine::Ease::InQuad));
    seq.AppendInterval(FadeSeconds)
        .Append(engine::tween::Move(h->transform(), to, MoveSeconds(a, b)).SetEase(engine::Ease::InOutCubic))
        .AppendCallback([this] { FadeHideHand(); });
    if (engine::GameObject* c = tapCircle.get())
        seq.Join(engine::tween::Scale(c->transform(), 0.0f, 0.5f).SetEase(engine::Ease::OutQuad));
    if (i) seq.Join(engine::tween::Scale(i->transform(), s, 0.5f).SetEase(engine::Ease::OutQuad));
    seq.AppendInterval(FadeSeconds).SetLoops(-1);
}

// One loop lasts 1.2 seconds: 0.5 of waiting, 0.2 from the start of the fade-in to the fade-out,
// and 0.5 of rest.
void Tutorial::TapHand(engine::ui::RectTransform* p) {
    if (!hand || !p) return;
    engine::Ref<engine::ui::RectTransform> at(p);
    seq = engine::tween::Sequence(gameObject());
    seq.AppendInterval(0.5f)
        .AppendCallback([this, at] {
            canDrag = true;
            if (at && hand) hand->transform().SetPosition(at->transform().position());
            FadeShowHand();
        })
        .AppendInterval(0.2f)
        .AppendCallback([this] { FadeHideHand(); })
        .AppendInterval(0.5f)
        .SetLoops(-1);
}

engine::Routine Tutorial::MoveHandCoroutine(engine::Ref<engine::ui::RectTransform> start,
                                            engine::Ref<engine::ui::RectTransform> end) {
    engine::Ref<engine::ui::RectTransform> s = start, e = end;
    // FollowContent sets these flags when the item is outside the view. The hand then swipes
    // between the two points of stage 7, in one direction for the left border and in the other for
    // the right.
    if (isLeftBorderOffscreen) {
        s = Point(7, 0);
        e = Point(7, 1);
    } else if (isRightBorderOffscreen) {
        s = Point(7, 1);
        e = Point(7, 0);
    }
    if (!s || !e || !hand) co_return;
    canDrag = true;
    hand->transform().SetPosition(s->transform().position());
    FadeShowHand();
    co_await engine::Seconds(0.3f);
    const engine::vec3 from = hand ? hand->transform().position() : engine::vec3(0.0f);
    // The end point is read again on each pass because FollowContent may be moving it. The
    // references are tested again too, as the objects can vanish between frames.
    for (float elapsed = 0.0f; elapsed < 0.6f; elapsed += engine::Time::deltaTime()) {
        if (!hand || !e) co_return;
        hand->transform().SetPosition(glm::mix(from, e->transform().position(), std::clamp(elapsed / 0.6f, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    if (!hand || !e) co_return;
    hand->transform().SetPosition(e->transform().position());
    FadeHideHand();
    co_await engine::Seconds(0.3f);
    // The next round gets the original points, not the swipe points, so the border flags are
    // judged afresh. Storing the handle lets StopFollow stop that round.
    moveHandCoroutine = StartRoutine(MoveHandCoroutine(start, end));
}

bool Tutorial::CanInvokeFindContentPoint(ContentKey key) const {
    bool found = false;
    for (ToyCreateItem* item : engine::FindObjectsOfType<ToyCreateItem>())
        if (item->GetContentKey() == key) found = true;
    // The camera and the canvas are needed by FindContentPoint, which returns zero without them.
    return found && engine::render::Camera::main() && currentCanvas;
}

engine::vec2 Tutorial::FindContentPoint(ContentKey key, bool& isOffRightBorder, bool& isOffLeftBorder) const {
    isOffRightBorder = isOffLeftBorder = false;
    engine::render::Camera* cam = engine::render::Camera::main();
    const engine::ui::RectTransform* canvas = currentCanvas.get();
    if (!cam || !canvas) return engine::vec2(0.0f);
    for (ToyCreateItem* item : engine::FindObjectsOfType<ToyCreateItem>()) {
        if (item->GetContentKey() != key) continue;
        const engine::vec3 v = cam->WorldToViewportPoint(item->transform().position());
        const engine::Rect r = canvas->rect();
        const engine::vec2 size(r.width, r.height), pivot = canvas->pivot();
        // The viewport runs from 0 to 1 across the screen, so a value outside it means the item is
        // past that side. The first item with the key decides.
        isOffRightBorder = v.x > 1.0f;
        isOffLeftBorder = v.x < 0.0f;
        // Converts to canvas units measured from the pivot: on a canvas 1080 wide with pivot 0.5,
        // a viewport x of 0.75 gives 810 - 540 = 270.
        return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
    }
    return engine::vec2(0.0f);
}

engine::Routine Tutorial::FollowContent(engine::Ref<engine::ui::RectTransform> point, ContentKey key) {
    if (!CanInvokeFindContentPoint(key)) co_return;
    // Ends by itself once the point, the item, the camera or the canvas is gone.
    while (point && CanInvokeFindContentPoint(key)) {
        const engine::vec2 at = FindContentPoint(key, isRightBorderOffscreen, isLeftBorderOffscreen);
        // The point is held 100 canvas units above the item.
        point->SetAnchoredPosition(at + engine::vec2(0.0f, 100.0f));
        co_await engine::NextFrame();
    }
}

void Tutorial::LateUpdate() {
    // Input is ignored for the first GraceSeconds, so a press in that time neither cancels a
    // delayed repeat nor hides the hand.
    if (seconds < GraceSeconds) {
        seconds += engine::Time::deltaTime();
        return;
    }
    // Any press counts here, whether or not a hand is showing.
    if (engine::Input::GetMouseButtonDown(0)) isNeededTutorialAfterDelay = false;
    if (engine::Input::GetMouseButtonDown(0) && canDrag) {
        seq.Pause();
        // A killed sequence cannot resume, which is why the release below does nothing in this
        // mode.
        if (needToKillDotween) seq.Kill();
        if (engine::ui::Image* i = image.get()) engine::tween::Fade(*i, 0.0f, FadeSeconds);
        if (engine::GameObject* c = tapCircle.get()) c->transform().SetLocalScale(engine::vec3(0.0f));
    }
    if (engine::Input::GetMouseButtonUp(0) && canDrag && !needToKillDotween)
        engine::tween::DelayedCall(ResumeSeconds, [this] {
            // The step may have been completed or replaced while the resume was waiting.
            if (!canDrag) return;
            // Starts from the beginning instead of the paused spot, so the first callback puts the
            // hand back on its start point.
            seq.Restart();
            if (engine::ui::Image* i = image.get()) engine::tween::Fade(*i, 1.0f, FadeSeconds);
        }).SetTarget(*this);
}

}  // namespace tw
