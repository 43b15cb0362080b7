/*
 * Runs a claw machine play from joystick input to the release of the catch, and keeps the machine
 * stocked. Update turns a press into a drag, which MoveClaw makes carriage velocity, or into a
 * grab, which PressClawButton hands to the CaptureClaw routine. Input counts only while canPress
 * and isGameStarted are both set; a grab clears the first at its start and the second at its end.
 * SpawnBubleItems refills the capsule list over time. Switching the object off stops both
 * routines, so OnDisable and OnEnable between them put right the flags and capsules left halfway.
 */
#include "game/bonus/ClawMachineGame.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/ClawCaptureController.h"
#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/bonus/ClawMachineResultTracker.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/bonus/ClawMachineTutorial.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/state/GameExtensions.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"
#include "game/ui/UITest.h"

namespace tw {

namespace {
namespace tween = engine::tween;
using engine::vec2;
using engine::vec3;

UIController* Hub_() { return UIController::Instance(); }
void SetBackButton(bool on) {
    if (UIController* ui = Hub_()) ui->SetBackClawMachineButtonActive(on);
}
}  // namespace

ClawMachineGame* ClawMachineGame::Instance() {
    // The play is switched off while the machine is closed: look among inactive objects too.
    return engine::FindObjectOfType<ClawMachineGame>(true);
}

void ClawMachineGame::OnEnable() {
    // A refill cut off by leaving is finished now, as is one that a capsule whose content
    // the player owns by now makes necessary.
    const bool interrupted = refilling_;
    // Clears refilling_, which is why `interrupted` is read before it.
    FinishInterruptedRefill();
    const int replaced = ReplaceOwnedCapsules();
    const int count = static_cast<int>(bubleItemsInClawMachine.size());
    // Three or four capsules normally suffice, but a cut-off refill or a removal tops up to five:
    // with 4 left after an interruption, 5 - 4 = 1 is spawned. On this path the end of the routine
    // sets canPress.
    if (count < RefillBelow || ((interrupted || replaced > 0) && count < MaxCapsules)) {
        SetBackButton(false);
        refillRoutine_ = StartRoutine(SpawnBubleItems(MaxCapsules - count));
    } else if (!grabbing_) {
        // Nothing runs that would hand the machine back: it is idle.
        canPress = true;
    }
}

void ClawMachineGame::OnDisable() {
    // Switching the machine off ends what runs on it; the next opening picks up from there.
    StopAllRoutines();
    ReleaseJoystick();
    // The stopped CaptureClaw can no longer clear this. refilling_ stays set, which is how
    // OnEnable learns that a refill was cut off.
    grabbing_ = false;
    if (engine::physics::Rigidbody* body = clawRigidbody.get()) body->SetVelocity(vec3(0.0f));
}

void ClawMachineGame::FinishInterruptedRefill() {
    // Capsules whose drop was cut short by leaving: full size and falling, as the refill
    // would have left them.
    for (auto& ref : dropPending_) {
        ClawMachineBubleItem* item = ref.get();
        if (!item) continue;
        item->transform().SetLocalScale(vec3(1.0f));
        if (engine::physics::Rigidbody* body = item->itemRigidbody.get()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
    }
    dropPending_.clear();
    // Left set, this would make CheckBubleItemsInClawMachine return early, and no later removal
    // would start a refill.
    refilling_ = false;
}

// Removes capsules whose content is both unlocked and obtained, and returns how many entries went.
// It spawns nothing itself; OnEnable refills from the count. Money capsules stay, as money can be
// won again and again.
int ClawMachineGame::ReplaceOwnedCapsules() {
    int replaced = 0;
    for (auto it = bubleItemsInClawMachine.begin(); it != bubleItemsInClawMachine.end();) {
        ClawMachineBubleItem* item = it->get();
        const bool owned = item && item->ItemContentKeyInsideBuble() != ContentKey::Money &&
                           PlayerStorage::IsContentUnlocked(item->ItemContentKeyInsideBuble()) &&
                           PlayerStorage::IsContentObtained(item->ItemContentKeyInsideBuble());
        // Entries whose capsule is already destroyed are dropped and counted too.
        if (!item || owned) {
            if (item) engine::Destroy(&item->gameObject());
            it = bubleItemsInClawMachine.erase(it);
            ++replaced;
        } else {
            ++it;
        }
    }
    return replaced;
}

void ClawMachineGame::CheckBubleItemsInClawMachine() {
    const int count = static_cast<int>(bubleItemsInClawMachine.size());
    // With 2 left, 3 are spawned; with 3 left, nothing happens. While a refill runs, the list is
    // still growing and looks short, so a second refill must not start on top of it.
    if (count >= RefillBelow || refilling_) return;
    SetBackButton(false);
    refillRoutine_ = StartRoutine(SpawnBubleItems(MaxCapsules - count));
}

engine::Routine ClawMachineGame::SpawnBubleItems(int count) {
    refilling_ = true;
    // Shuffled once per refill and then walked in order, so a point is reused only when there are
    // more capsules than points.
    GameExtensions::Shuffle(bubleItemsSpawnPoints);
    const ClawMachineBubleItemsData* data = ClawMachineBubleItemsData::asset();
    for (int i = 0; i < count && data; ++i) {
        // The pick is given the current list, which already holds the capsules spawned earlier in
        // this loop. When nothing is returned, a money capsule fills the place.
        const ClawCapsuleTemplate* t = data->GetBubleItemToSpawn(bubleItemsInClawMachine);
        if (!t) t = &data->moneyBubleItem;
        engine::GameObject* point =
            bubleItemsSpawnPoints.empty() ? &gameObject()
                                          : bubleItemsSpawnPoints[i % bubleItemsSpawnPoints.size()].get();
        if (!point) point = &gameObject();
        ClawMachineBubleItem* item = ClawMachineBubleItemsData::Instantiate(*t, &point->transform());
        item->transform().SetLocalPosition(vec3(0.0f));
        item->transform().SetRotation(engine::quat(1, 0, 0, 0));
        const float s = item->transform().localScale().x;
        // Starts at zero size and grows to its former scale; s is taken from x alone, so the
        // template's scale has to be uniform.
        item->transform().SetLocalScale(vec3(0.0f));
        engine::Ref<ClawMachineBubleItem> ref(item);
        // Listed until the pop-in ends, so that FinishInterruptedRefill can find a capsule that
        // never got its physics switched on.
        dropPending_.push_back(ref);
        tween::Scale(item->transform(), vec3(s), 0.3f).SetEase(engine::Ease::InOutBounce).OnComplete([this, ref] {
            ClawMachineBubleItem* capsule = ref.get();
            if (!capsule) return;
            if (engine::physics::Rigidbody* body = capsule->itemRigidbody.get()) {
                body->SetIsKinematic(false);
                body->SetUseGravity(true);
            }
            std::erase(dropPending_, ref);
        });
        // Joins the list at once, before it has dropped, so counts taken meanwhile include it. The
        // 0.35 s wait is longer than the 0.3 s pop-in, so capsules drop one after another.
        bubleItemsInClawMachine.push_back(ref);
        co_await engine::Seconds(SpawnInterval);
    }
    // Reached even when there is no data asset and the loop spawned nothing, so the machine and
    // the back button are still handed back.
    refilling_ = false;
    canPress = true;
    SetBackButton(true);
}

void ClawMachineGame::RemoveBubleItem(ClawMachineBubleItem* item) {
    // `item` is only compared by address. Dead entries go as well, or they would hide that the
    // machine is running low.
    std::erase_if(bubleItemsInClawMachine, [item](const auto& ref) { return !ref || ref.get() == item; });
    CheckBubleItemsInClawMachine();
}

void ClawMachineGame::ReleaseJoystick() {
    isRaycastedJoystick = false;
    if (engine::GameObject* stick = movableJoystickTransform.get())
        stick->transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
    MoveClaw(vec2(0.0f));
}

void ClawMachineGame::Update() {
    if (cursorRope < 0.0f) cursorRope = 0.0f;
    // Applied before the input check returns, because CaptureClaw changes cursorRope while
    // canPress is false and the claw must still follow.
    if (engine::physics::SpringJoint* rope = clawRope.get()) rope->SetMaxDistance(cursorRope);

    const bool accepting = canPress && isGameStarted;
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (!accepting) {
        // A drag cut off by a grab, a result or the close leaves the carriage standing.
        if (isRaycastedJoystick) ReleaseJoystick();
        pressHandled_ = false;
        return;
    }
    const vec3 mouse = engine::Input::mousePosition();
    UITest* uiTest = UITest::Instance();
    const bool overUi = uiTest && uiTest->IsPointerOverUIElement();
    // A press that starts over the UI leaves pressHandled_ false, so its release is not taken as a
    // tap.
    if (down && !overUi) {
        pressHandled_ = true;
        currentInputSeconds = 0.0f;
        startPos = mouse;
        engine::render::Camera* camera = engine::render::Camera::main();
        if (camera) {
            if (auto hit = engine::physics::Physics::Raycast(camera->ScreenPointToRay(mouse), 500.0f)) {
                engine::GameObject* hitObject = &hit->collider->gameObject();
                raycastedObject = hitObject;
                isRaycastedJoystick = true;
                // The depth of the hit object has to be stored before GetMouseWorldPosition uses
                // it. `offset` is then the pointer's world point at the press, so a drag starts
                // from zero deflection wherever the object was touched.
                zCoord = camera->WorldToScreenPoint(hitObject->transform().position()).z;
                offset = GetMouseWorldPosition();
                // The button grabs on the press itself, without waiting for the release.
                if (hitObject == buttonColliderTansform.get() && hitObject != joystickColliderTransform.get())
                    PressClawButton();
            }
        }
    }
    if (!canPress || !isGameStarted) return;  // the press started a grab
    if (held && isRaycastedJoystick && !down) {
        if (overUi) {
            // Slid over a button: the stick rests until the pointer comes back.
            MoveClaw(vec2(0.0f));
        } else {
            currentInputSeconds += engine::Time::deltaTime();
            // The gain turns world units into degrees: a shift of (0.16, 0.12) gives (40, 30),
            // length 50, which is cut to (24, 18), length 30. Scaling the whole vector keeps the
            // direction of the drag.
            vec3 world = (GetMouseWorldPosition() - offset) * JoystickGain;
            vec2 d(world.x, world.y);
            if (glm::length(d) > maxJoystickAngle) d = glm::normalize(d) * maxJoystickAngle;
            if (engine::GameObject* stick = movableJoystickTransform.get())
                stick->transform().SetLocalEulerAngles({d.y, 0.0f, d.x});
            MoveClaw(d);
        }
    }
    if (up && pressHandled_) {
        // The release counts wherever it happens, over the UI too.
        pressHandled_ = false;
        endPos = mouse;
        const float moved = glm::length(vec2(endPos.x - startPos.x, endPos.y - startPos.y));
        // A tap lasts at most 0.25 s and moves less than 10 pixels; a move of (6, 8) is exactly 10
        // and no longer counts. Anything else was a drag and only lets the stick go.
        if (currentInputSeconds <= TapSeconds && moved < TapPixels) PressClawButton();
        ReleaseJoystick();
    }
}

void ClawMachineGame::FixedUpdate() { ClampCarriage(); }

void ClawMachineGame::ClampCarriage() {
    engine::physics::Rigidbody* body = clawRigidbody.get();
    // During a grab the tween in CaptureClaw places the carriage, so it is left alone here.
    if (!body || grabbing_) return;
    engine::Transform& t = body->transform();
    vec3 p = t.localPosition();
    vec3 v = body->velocity();
    bool changed = false;
    auto clamp = [&](float& x, float& vx, vec2 range) {
        // Physics can carry the carriage past a limit between two MoveClaw calls. It is put back
        // on the limit and only outward speed is removed: x = -0.43 with vx = -0.2 becomes -0.4
        // and 0, while vx = 0.2 is kept.
        if (x < range.x) {
            x = range.x, vx = std::max(vx, 0.0f), changed = true;
        } else if (x > range.y) {
            x = range.y, vx = std::min(vx, 0.0f), changed = true;
        }
    };
    clamp(p.x, v.x, clawConstraintsX);
    clamp(p.z, v.z, clawConstraintsZ);
    if (!changed) return;
    t.SetLocalPosition(p);
    body->SetVelocity(v);
}

// Takes stick degrees, not a speed: full deflection of maxJoystickAngle gives maxSpeed. The stick
// at (24, 18) gives vx = 24 / 30 * 0.6 = 0.48 and vz = -0.36, as pushing up moves the carriage
// towards negative z.
void ClawMachineGame::MoveClaw(vec2 velocityDirection) {
    engine::physics::Rigidbody* body = clawRigidbody.get();
    if (!body) return;
    float vx = velocityDirection.x / maxJoystickAngle * maxSpeed;
    float vz = -velocityDirection.y / maxJoystickAngle * maxSpeed;
    vec3 p = body->transform().localPosition();
    auto confine = [](float& x, float& v, vec2 range) {
        // At a limit, only movement further out is stopped, so the stick can still steer the
        // carriage back in.
        if (x <= range.x && v <= 0.0f) {
            v = 0.0f, x = range.x;
        } else if (x >= range.y && v >= 0.0f) {
            v = 0.0f, x = range.y;
        }
    };
    confine(p.x, vx, clawConstraintsX);
    confine(p.z, vz, clawConstraintsZ);
    body->SetVelocity({vx, 0.0f, vz});
    body->transform().SetLocalPosition(p);
}

vec3 ClawMachineGame::GetMouseWorldPosition() const {
    engine::render::Camera* camera = engine::render::Camera::main();
    if (!camera) return vec3(0.0f);
    vec3 mouse = engine::Input::mousePosition();
    // ScreenToWorldPoint needs a depth; the one stored at the press keeps the whole drag on one
    // plane.
    mouse.z = zCoord;
    return camera->ScreenToWorldPoint(mouse);
}

void ClawMachineGame::PressClawButton() {
    // Both the button hit and a tap end up here; the check lets one grab through, since canPress
    // is cleared below before anything is started.
    if (!canPress) return;
    SetBackButton(false);
    ClawMachineTutorial::isGrabed = true;
    ClawMachineStartGameButton::SetIsPayedForStartClawMachine(false);
    canPress = false;
    ReleaseJoystick();
    pressHandled_ = false;
    // Set already here, so IsGrabbing holds during the 0.3 s button animation that comes before
    // CaptureClaw.
    grabbing_ = true;
    engine::GameObject* button = clawButtonTransform.get();
    if (!button) {
        StartRoutine(CaptureClaw());
        return;
    }
    const vec3 s = button->transform().localScale();
    tween::Sequence(gameObject())
        .Append(tween::Scale(button->transform(), vec3(s.x, 0.1f * s.y, s.z), 0.15f))
        .Append(tween::Scale(button->transform(), s, 0.15f))
        .AppendCallback([this] { StartRoutine(CaptureClaw()); });
}

engine::Routine ClawMachineGame::CaptureClaw() {
    grabbing_ = true;
    if (engine::GameObject* ray = lightRay.get()) ray->SetActive(false);
    if (engine::physics::Rigidbody* body = clawRigidbody.get()) body->SetVelocity(vec3(0.0f));
    float timer = 0.0f;
    do {
        // Lowers by 2 * 0.6 = 1.2 units per second for about 0.65 s, so the rope grows from 0.35
        // to roughly 1.13. Update passes the value on to the joint.
        cursorRope += 2.0f * maxSpeed * engine::Time::deltaTime();
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    } while (timer < LowerSeconds);
    co_await engine::Seconds(0.2f);
    for (auto& toe : clawToeTransforms)
        if (engine::GameObject* g = toe.get()) {
            const vec3 e = g->transform().localEulerAngles();
            // Closing takes 0.8 s and the wait below 1 s, so the toes are at rest before the claw
            // rises.
            tween::LocalRotate(g->transform(), {e.x, e.y, e.z - 27.0f}, 0.8f);
        }
    co_await engine::Seconds(1.0f);
    timer = 0.0f;
    do {
        // Frame times differ between the two loops, so the rope may not end exactly at its old
        // length; Update keeps it from going below zero.
        cursorRope -= 2.0f * maxSpeed * engine::Time::deltaTime();
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    } while (timer < LowerSeconds);
    co_await engine::Seconds(0.2f);
    ClawCaptureController* capture = captrueController.get();
    // Read only after the rise, so a capsule counts as caught if it is still the triggered one at
    // the top. `held` keeps its own reference, as the controller's field is emptied after the
    // carry.
    engine::Ref<ClawMachineBubleItem> held = capture ? capture->triggeredBubleItem : engine::Ref<ClawMachineBubleItem>{};
    if (ClawMachineBubleItem* item = held.get()) item->SetCapture(true, &capture->transform());
    engine::physics::Rigidbody* body = clawRigidbody.get();
    if (body) {
        const vec3 from = body->transform().localPosition();
        const vec3 to(clawConstraintsX.x, clawConstraintsY.y, clawConstraintsZ.x);
        // Constant speed whatever the distance: from (0.2, 2.35, 0.4) to the corner (-0.4, 2.35,
        // -0.4) is 1 unit, which takes 1 / 0.6 = 1.67 s. The lower bound avoids dividing by a zero
        // maxSpeed.
        const float seconds = glm::length(to - from) / std::max(maxSpeed, 1e-3f);
        bool arrived = false;
        tween::Sequence(gameObject())
            .Append(tween::LocalMove(body->transform(), to, seconds).SetEase(engine::Ease::Linear))
            .AppendCallback([&arrived] { arrived = true; });
        co_await engine::Until([&arrived] { return arrived; });
    }
    if (ClawMachineBubleItem* item = held.get()) item->SetCapture(false, nullptr);
    if (capture) capture->triggeredBubleItem = {};
    for (auto& toe : clawToeTransforms)
        if (engine::GameObject* g = toe.get()) {
            // Adds back the 27 degrees to the angles as they are now, so the closing turn has to
            // be finished by this point.
            const vec3 e = g->transform().localEulerAngles();
            tween::LocalRotate(g->transform(), {e.x, e.y, e.z + 27.0f}, 0.8f);
        }
    co_await engine::Seconds(0.8f);
    grabbing_ = false;
    canPress = true;
    // With canPress true again, this is what keeps Update from taking input until another play is
    // started. The flags are settled before StartResult, so the result begins on an idle machine.
    isGameStarted = false;
    if (ClawMachineResultTracker* tracker = ClawMachineResultTracker::Instance()) tracker->StartResult();
    if (engine::GameObject* ray = lightRay.get()) ray->SetActive(true);
}

void ClawMachineGame::AnimateTicketInside() {
    if (engine::anim::Animator* a = ticketAnimator.get()) a->SetTrigger("MoveInside");
}

void ClawMachineGame::ShowWinParticles() {
    if (engine::GameObject* p = winParticles.get()) p->SetActive(true);
    Hub::PlaySFXToyfinal.Fire();
    engine::Ref<engine::GameObject> particles = winParticles;
    tween::Sequence(gameObject()).AppendInterval(0.8f).AppendCallback([particles] {
        if (engine::GameObject* p = particles.get()) p->SetActive(false);
    });
}

void ClawMachineGame::ShowTryAgain() {
    // The text rises over the machine (100 px per unit) while it pops in, then fades away.
    engine::GameObject* text = tryAgainTextTransform.get();
    if (!text) return;
    auto* rect = text->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    engine::Transform& t = text->transform();
    auto* group = text->GetComponent<engine::ui::CanvasGroup>();
    auto seq = tween::Sequence(*text);
    seq.Append(tween::AnchorPos(*rect, {rect->anchoredPosition().x, 140.0f}, 1.0f));
    if (group) seq.Join(tween::Fade(*group, 1.0f, 0.35f));
    seq.Join(tween::Scale(t, 1.0f, 0.35f)).AppendInterval(0.2f);
    if (group)
        seq.Append(tween::Fade(*group, 0.0f, 0.35f)).Join(tween::Scale(t, 0.0f, 0.35f));
    else
        seq.Append(tween::Scale(t, 0.0f, 0.35f));
    engine::Ref<engine::ui::RectTransform> rectRef(rect);
    // Back to y = 100 once the text has shrunk to nothing, so the jump is not seen and the next
    // showing rises the same 40 pixels to 140.
    seq.AppendCallback([rectRef] {
        if (engine::ui::RectTransform* r = rectRef.get()) r->SetAnchoredPosition({r->anchoredPosition().x, 100.0f});
    });
}

}  // namespace tw
