/*
 * Runs the lucky wheel from its opening to the return to the shop level. Phases order the work:
 * enabling resets everything to Idle, a spin moves to Turning, the stopped wheel to Presenting,
 * the paid prize to WaitingForGet, and either exit to Closing, until disabling gives Hidden. The
 * button handlers check the phase first, so late or repeated presses do nothing. The prize is
 * whatever sits in the slot nearest the win point when the disc stops; its key travels on the
 * model's WheelPrize component. Build creates the objects and wires them before the screen is
 * first enabled.
 */
#include "game/bonus/LuckyWheelScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/CameraTransition.h"
#include "game/framework/Hub.h"
#include "game/services/GAManager.h"
#include "game/services/RewardedVideoZones.h"
#include "game/state/GameManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "game/framework/ResourceAsset.h"
#include "game/ui/ContentPictures.h"
#include "game/ui/UIConstantZRotation.h"
#include "game/ui/UIHubBuilder.h"

namespace tw {

namespace {
using engine::Color;
using engine::GameObject;
using engine::vec2;
using engine::vec3;
namespace ui = engine::ui;

constexpr float kWheelSize = 860.0f;
// Shared by the slots and the win point, so a slot at the top lies right on the win point.
constexpr float kSlotRadius = 300.0f;
constexpr float kPrizeSize = 190.0f;
// Slot positions round the wheel (degrees, counter-clockwise from the right), so the prizes'
// set-up rotations below point them outwards.
constexpr float kSlotAngles[] = {22.5f, 202.5f, 67.5f, 157.5f, 247.5f, 292.5f, 112.5f, 337.5f};
// The prizes' set-up z angles by slot (the Euler (180, 180, a) of the set-up); slot 6 keeps
// its own, later slots are left as created.
constexpr float kPrizeAngles[] = {100.0f, 270.0f, 140.0f, 230.0f, -20.0f, 20.0f};
const Color kSectorColors[] = {{1.0f, 0.45f, 0.64f, 1.0f}, {1.0f, 0.8f, 0.36f, 1.0f}, {0.45f, 0.72f, 1.0f, 1.0f},
                               {0.5f, 0.85f, 0.5f, 1.0f},  {0.72f, 0.55f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.3f, 1.0f},
                               {0.4f, 0.85f, 0.85f, 1.0f}, {1.0f, 0.55f, 0.5f, 1.0f}};

ui::RectTransform* RectOf(GameObject* go) { return go->GetComponent<ui::RectTransform>(); }

// Both ways of leaving end here, through CloseAfter.
void StartShopLevel() {
    if (GameManager* game = GameManager::Instance()) game->CurrentLevelStarted(game->shopLevel);
}

void SetScale(GameObject* go, float s) {
    if (go) go->transform().SetLocalScale(vec3(s));
}
}  // namespace

// ---- Set-up ----

void LuckyWheelScreen::OnEnable() { Init(); }

// Both spin buttons lead to GetSpin: the video one when its reward is granted, the free one on the
// click itself. The subscriptions are kept in members, while the per-opening state is left to
// Init.
void LuckyWheelScreen::Start() {
    GAManager::SendFortuneWheelEntryEvent();
    if (RewardedVideoButton* video = rewardedVideoButton.get()) {
        video->rvAnalyticsType = GAManager::RVAnalyticsType::fortune_wheel;
        rewardSubscription_ = video->OnShouldGiveReward.Subscribe([this](IRewardedVideoZone& zone) { GetSpin(&zone); });
    }
    if (auto* b = freeSpinButton.get()) freeClick_ = b->onClick.Subscribe([this] { GetSpin(nullptr); });
    if (auto* b = noThanks.get()) noThanksClick_ = b->onClick.Subscribe([this] { OnClickNoThanksButton(); });
    if (auto* b = getButton.get()) getClick_ = b->onClick.Subscribe([this] { OnClickGetButton(); });
}

void LuckyWheelScreen::OnDisable() {
    isTurn = false;
    // A video reward that arrives after the screen is closed finds Hidden and is ignored by
    // GetSpin.
    phase_ = Phase::Hidden;
}

// Brings a reused screen back to its opening state. The order matters: Init2 squares the disc
// before prizes are turned on it, and Init3 picks the prizes that Init4 places. Idle comes last,
// so a spin is accepted when the wheel is complete.
void LuckyWheelScreen::Init() {
    // Ends routines left from an earlier opening, so two lamp loops cannot blink against each
    // other.
    StopAllRoutines();
    // The saved flag chooses between two layouts: header and free button for the free spin, or
    // header and video button otherwise.
    feedMode_ = PlayerStorage::IsNeededLuckyWheelForInstagram();
    auto show = [](const engine::Ref<GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    show(luckySpinHeader, !feedMode_);
    show(rewardedSpinButtonGameObject, !feedMode_);
    show(rewardSpinHeader, feedMode_);
    show(freeSpinButtonGameObject, feedMode_);
    if (auto* b = getButton.get()) b->gameObject().SetActive(false);
    if (auto* b = noThanks.get()) b->SetInteractable(true);
    if (auto* fadeImage = imageFade.get()) {
        Color c = fadeImage->color();
        c.a = 0.0f;
        fadeImage->SetColor(c);
    }
    // The burst is hidden by a zero scale rather than switched off, because GetReward grows it by
    // scale alone.
    SetScale(particles.get(), 0.0f);
    show(particle, false);
    isTurn = false;
    presented_.Reset();
    winSector.Reset();
    Init2();
    Init3();
    Init4();
    phase_ = Phase::Idle;
}

void LuckyWheelScreen::Init2() {
    if (auto* turning = wheelObject.get()) turning->transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
    // GetReward shrinks the whole wheel to nothing, so a second opening has to restore its size.
    SetScale(wheelPrefap.get(), 1.0f);
    StartRoutine(SwitchColorFirstAnimation());
}

// Collects the ordinary prizes not yet obtained, then at most one jackpot, the first still
// missing. With five ordinary prizes and a jackpot left the list holds six, and Init4 fills the
// other two of eight slots with money.
void LuckyWheelScreen::Init3() {
    listBuffer.clear();
    const LuckyWheelRewardData* data = luckyWheelRewardData;
    if (!data) {
        engine::Log::Error("Lucky wheel: no prize list ({})", LuckyWheelRewardData::ResourcePath);
        return;
    }
    for (ContentKey key : data->ListDefaultReward())
        if (!PlayerStorage::IsContentObtained(key)) listBuffer.push_back(key);
    for (ContentKey key : data->ListJeckpotReward())
        if (!PlayerStorage::IsContentObtained(key)) {
            listBuffer.push_back(key);
            break;
        }
}

void LuckyWheelScreen::Init4() {
    // Prizes from an earlier opening would otherwise stay in the slots, and WheelRotate could pick
    // an old one as the win.
    DestroyPrizeModels();
    const ContentKey money = luckyWheelRewardData ? luckyWheelRewardData->MoneyContentKey() : ContentKey::Money;
    // Counted before the loop, since the loop appends money to the same list. With 3 prizes and 8
    // slots, slots 3 to 7 get money.
    const size_t prizes = listBuffer.size();
    if (listSpawnPosition.empty()) engine::Log::Error("Lucky wheel: no slots to put prizes in");
    for (size_t i = 0; i < listSpawnPosition.size(); ++i) {
        GameObject* slot = listSpawnPosition[i].get();
        if (!slot) continue;
        GameObject* model = nullptr;
        if (i < prizes) {
            model = CreatePrizeModel(listBuffer[i], slot->transform());
            // A prize without a model goes on the wheel as money, so the slot still pays.
            if (!model) {
                listBuffer[i] = money;
                model = CreatePrizeModel(money, slot->transform());
            }
        } else {
            model = CreatePrizeModel(money, slot->transform());
            listBuffer.push_back(money);
        }
        if (!model) continue;
        model->SetLayerRecursively(slot->layer());
        // This sets the world rotation, replacing the slot's own turn instead of adding to it. It
        // relies on the disc standing at zero; on a turned disc the prizes would sit askew once it
        // was reset.
        if (i < std::size(kPrizeAngles))
            model->transform().SetRotation(engine::EulerToQuat({180.0f, 180.0f, kPrizeAngles[i]}));
        else if (i == 6)
            model->transform().SetLocalPosition(model->transform().localPosition() + vec3(0, 0, -2.0f));
    }
    // Prizes beyond the slots are not shown.
    if (listBuffer.size() > listSpawnPosition.size()) listBuffer.resize(listSpawnPosition.size());
    engine::Log::Info("Lucky wheel: {} prizes", listBuffer.size());
}

// Builds the picture of one prize and stamps its key on it, which is what gets paid later. Null is
// returned for a key other than money that the catalogue lacks; money needs no catalogue entry, so
// it can serve as the fallback.
GameObject* LuckyWheelScreen::CreatePrizeModel(ContentKey key, engine::Transform& parent) {
    const bool isMoney = key == ContentKey::Money;
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    if (!isMoney && (!storage || !storage->FindAccesoir(key))) return nullptr;
    GameObject* model = ui::RectTransform::CreateUIObject(std::string("Prize_") + ContentKeyName(key), &parent);
    RectOf(model)->SetSizeDelta({kPrizeSize, kPrizeSize});
    model->AddComponent<WheelPrize>()->contentKey = key;
    if (isMoney) {
        // A little stack of coins.
        UIHubBuilder::Icon("CoinBack", &model->transform(), "coin", {0.5f, 0.5f}, {-30, 22}, 120);
        UIHubBuilder::Icon("CoinSide", &model->transform(), "coin", {0.5f, 0.5f}, {34, 14}, 112);
        UIHubBuilder::Icon("CoinFront", &model->transform(), "coin", {0.5f, 0.5f}, {0, -20}, 140);
        // The amount shown is fixed text, while GetReward pays MoneyPrize; a change to one needs
        // the other changed too.
        UIHubBuilder::Label("Amount", &model->transform(), "500", 50, Color(0.6f, 0.36f, 0.05f, 1.0f), {0.5f, 0.0f},
                            {0, -6}, {200, 64});
        return model;
    }
    if (ui::SpritePtr picture = ContentPictures::Get(key)) {
        GameObject* image = UIHubBuilder::Panel("Picture", &model->transform(), {0.5f, 0.5f}, {0, 0},
                                                {kPrizeSize, kPrizeSize}, Color::white(), picture);
        image->GetComponent<ui::Image>()->preserveAspect = true;
    } else {
        // A missing picture changes the look and not the prize: the gift still carries the same
        // key.
        UIHubBuilder::Icon("Gift", &model->transform(), "gift", {0.5f, 0.5f}, {0, 0}, kPrizeSize * 0.8f);
    }
    return model;
}

void LuckyWheelScreen::DestroyPrizeModels() {
    // The child list is copied because destroying a child changes the original during the walk.
    // Destruction is immediate so that Init4 can refill the slots in the same call without old and
    // new prizes side by side.
    for (const auto& slot : listSpawnPosition)
        if (GameObject* s = slot.get())
            for (engine::Transform* child : std::vector<engine::Transform*>(s->transform().children()))
                engine::DestroyImmediate(&child->gameObject());
}

// ---- Spin ----

void LuckyWheelScreen::Update() {
    if (!isTurn) return;
    // Scaled by frame time, so the speed is in degrees a second: at 720 and 60 frames a second the
    // disc turns 12 degrees a frame.
    if (GameObject* turning = wheelObject.get())
        turning->transform().Rotate({0.0f, 0.0f, currentSpeed * engine::Time::deltaTime()});
}

// The zone is not used; the free button passes null.
void LuckyWheelScreen::GetSpin(IRewardedVideoZone*) {
    // Only from the shown wheel at rest: a late reward or a second press never restarts a
    // spin or cuts a presentation short.
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Turning;
    if (auto* b = noThanks.get()) b->SetInteractable(false);  // a spin is a choice: no consolation on top
    currentSpeed = startSpeed;
    // Stops the idle blink before the spinning one starts, as both write the same lamps.
    StopAllRoutines();
    StartRoutine(WheelRotate());
    StartRoutine(SwitchColorSecondAnimation());
    if (auto* go = rewardedSpinButtonGameObject.get()) go->SetActive(false);
    if (auto* go = freeSpinButtonGameObject.get()) go->SetActive(false);
}

// Turns at full speed for a random time, slows down in equal steps, then finds the winner. The
// result is not chosen beforehand: the random time decides where the disc stops. Update does the
// turning from currentSpeed while this routine changes it.
engine::Routine LuckyWheelScreen::WheelRotate() {
    isTurn = true;
    co_await engine::Seconds(random.Range(0.0f, MaxFullSpeedSeconds));
    if (GameObject* p = particle.get()) p->SetActive(true);
    // Each step is taken from this starting speed, so the slowdown is linear. With 720, a step of
    // 0.1 and 0.15 seconds a step, the speed goes 648, 576 and so on to 0 in ten steps, about 1.5
    // seconds and 486 degrees.
    const float v = currentSpeed;
    // A step of zero or less would never stop the wheel: one step stops it then.
    const float step = stepSlowdown > 0.0f ? stepSlowdown : 1.0f;
    float p = 0.0f;
    do {
        p += step;
        // The clamp keeps an uneven step from reversing the disc: with a step of 0.3 the fourth
        // sum is 1.2, which counts as 1 and gives speed 0.
        currentSpeed = v * (1.0f - std::min(p, 1.0f));
        co_await engine::Seconds(delaySlowdown);
    } while (p < 1.0f);
    StartRoutine(SwitchColorThirtAnimation());
    co_await engine::Seconds(0.1f);
    isTurn = false;
    if (GameObject* p2 = particle.get()) p2->SetActive(false);
    // Read once the disc is at rest, because the answer depends on the slots' positions at this
    // moment.
    GameObject* won = WinSector();
    GameObject* model = nullptr;
    // The prize is recognised by its WheelPrize component, so other children of the slot are
    // passed over. With no slot or no prize the model stays null, and GetReward pays money.
    if (won)
        for (engine::Transform* child : won->transform().children())
            if (child->gameObject().GetComponent<WheelPrize>()) {
                model = &child->gameObject();
                break;
            }
    phase_ = Phase::Presenting;
    StartRoutine(GetReward(model));
}

// Finds the slot closest to the win point in world space, where the disc's turn is already
// included. Without a win point the world origin is used; without slots the result is null.
GameObject* LuckyWheelScreen::WinSector() {
    GameObject* best = nullptr;
    const vec3 pointer = winPoint ? winPoint->transform().position() : vec3(0.0f);
    float bestDistance = 0.0f;
    for (const auto& slot : listSpawnPosition) {
        GameObject* s = slot.get();
        if (!s) continue;
        const vec3 d = s->transform().position() - pointer;
        // Squared distance is enough for comparing and saves the square root.
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {  // on a tie the earlier slot stays
            best = s;
            bestDistance = distance;
        }
    }
    winSector = best;
    return best;
}

// ---- Presentation and payment ----

engine::Routine LuckyWheelScreen::GetReward(engine::Ref<GameObject> reward) {
    co_await engine::Seconds(delayGetReward);
    GameObject* model = reward.get();
    ContentKey key = ContentKey::Money;
    if (model)
        if (auto* prize = model->GetComponent<WheelPrize>()) key = prize->contentKey;
    if (model) {
        const vec3 startPosition = model->transform().position();
        const engine::quat startRotation = model->transform().rotation();
        const vec3 s = model->transform().localScale();
        // Moved out of the wheel with its world pose kept, since the wheel is about to shrink and
        // would take the prize with it. This also takes it out of DestroyPrizeModels' reach.
        if (GameObject* target = moveToPoint.get()) model->transform().SetParent(&target->transform(), true);
        presented_ = model;
        StartRoutine(ScaleDown(wheelPrefap));
        float p = 0.0f;
        // Twenty steps of 0.05 bring t to 1. Halfway, with a fade of 0.75, the overlay's alpha is
        // 0.375.
        for (int i = 0; i < 20; ++i) {
            p += 0.05f;
            const float t = std::min(p, 1.0f);
            if (auto* fadeImage = imageFade.get()) {
                Color c = fadeImage->color();
                c.a = t * fade;
                fadeImage->SetColor(c);
            }
            SetScale(particles.get(), t);
            if (GameObject* m = reward.get()) {
                const vec3 to = moveToPoint ? moveToPoint->transform().position() : startPosition;
                m->transform().SetPosition(glm::mix(startPosition, to, t));
                // The start scale was read in the slot but is applied under MoveToPoint, which
                // Build scales by 2.2: a prize of scale 1 ends at 1.3 x 2.2 = 2.86.
                m->transform().SetLocalScale(glm::mix(s, s * 1.3f, t));
                m->transform().SetRotation(engine::Slerp(startRotation, engine::quat(1, 0, 0, 0), t));
            }
            co_await engine::Seconds(0.01f);
        }
    }
    // Paid and saved before the player takes it: a quit from here on keeps the prize.
    if (key == ContentKey::Money)
        PlayerStorage::AddMoney(MoneyPrize);
    else
        UnlockContentManager::ObtainContent({key});
    PlayerStorage::SaveDataOnPoints();
    engine::Log::Info("Lucky wheel: won {}", ContentKeyName(key));
    co_await engine::Seconds(1.0f);
    // The phase changes together with the button's appearance; until then OnClickGetButton turns a
    // press away.
    phase_ = Phase::WaitingForGet;
    if (auto* b = getButton.get()) b->gameObject().SetActive(true);
}

// Shrinks an object in two steps, to 40 percent of its starting scale and then to nothing. It
// serves both the wheel and the presented prize, and an empty Ref ends it at once.
engine::Routine LuckyWheelScreen::ScaleDown(engine::Ref<GameObject> gm) {
    GameObject* target = gm.get();
    if (!target) co_return;
    const vec3 start = target->transform().localScale();
    for (float progress : {0.6f, 1.0f}) {
        if (GameObject* t = gm.get()) t->transform().SetLocalScale(glm::mix(start, vec3(0.0f), progress));
        co_await engine::Seconds(0.01f);
    }
    // A presented prize is finished with and is destroyed; the wheel has no WheelPrize on it and
    // stays for the next opening.
    if (GameObject* t = gm.get(); t && t->GetComponent<WheelPrize>()) engine::Destroy(t);
}

// Undoes the presentation's backdrop in five steps: the overlay clears while the burst of rays
// shrinks. With a fade of 0.75 the first step leaves an alpha of 0.6.
engine::Routine LuckyWheelScreen::ScaleUp() {
    float p = 0.0f;
    for (int i = 0; i < 5; ++i) {
        p += 0.2f;
        const float t = std::min(p, 1.0f);
        if (auto* fadeImage = imageFade.get()) {
            Color c = fadeImage->color();
            c.a = fade * (1.0f - t);
            fadeImage->SetColor(c);
        }
        SetScale(particles.get(), 1.0f - t);
        co_await engine::Seconds(0.01f);
    }
}

// ---- Leaving ----

void LuckyWheelScreen::OnClickGetButton() {
    if (phase_ != Phase::WaitingForGet) return;
    phase_ = Phase::Closing;
    // Taking the prize ends the free-spin mode, so the next Init shows the video button.
    if (PlayerStorage::IsNeededLuckyWheelForInstagram()) PlayerStorage::SetIsNeededLuckyWheelForInstagram(false);
    if (auto* b = getButton.get()) b->gameObject().SetActive(false);
    // The presented prize hangs under MoveToPoint and shrinks away by itself; the call below
    // clears those still in the slots.
    StartRoutine(ScaleDown(presented_));
    DestroyPrizeModels();
    Hub::PlaySFXUiclick.Fire();
    StartRoutine(ScaleUp());
    // Nothing is paid here, as GetReward has already done it. The camera transition waits for the
    // end of the delay, giving the shrinking and fading time to play.
    StartRoutine(CloseAfter(TakeCloseSeconds, true));
}

void LuckyWheelScreen::OnClickNoThanksButton() {
    if (phase_ != Phase::Idle) return;  // from the spin on, the wheel's own prize is the answer
    phase_ = Phase::Closing;
    if (auto* b = noThanks.get()) b->SetInteractable(false);
    Hub::PlaySFXUiclick.Fire();
    // The consolation is the first ordinary prize in list order that is still locked. It is
    // unlocked, not obtained, unlike a prize won on the wheel; if all are unlocked already,
    // nothing is given.
    if (luckyWheelRewardData)
        for (ContentKey key : luckyWheelRewardData->ListDefaultReward())
            if (!PlayerStorage::IsContentUnlocked(key)) {
                UnlockContentManager::UnlockContent({key});
                engine::Log::Info("Lucky wheel: {} offered instead", ContentKeyName(key));
                break;
            }
    DestroyPrizeModels();
    if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
    // The transition has started above, so CloseAfter is told not to start it again.
    StartRoutine(CloseAfter(NoThanksCloseSeconds, false));
}

// The common end of both exits. The Closing phase set by the callers keeps it from being started
// twice in one opening.
engine::Routine LuckyWheelScreen::CloseAfter(float seconds, bool transitIn) {
    co_await engine::Seconds(seconds);
    if (transitIn)
        if (CameraTransition* transition = CameraTransition::Instance()) transition->TransitIn();
    GAManager::SendFortuneWheelExitEvent();
    StartShopLevel();
    // Comes last because it triggers OnDisable, which resets the phase to Hidden.
    gameObject().SetActive(false);
}

// ---- Lamps ----

void LuckyWheelScreen::SetLamps(const Color& first, const Color& second) {
    for (const auto& lamp : firstMaterial[0])
        if (auto* l = lamp.get()) l->SetColor(first);
    for (const auto& lamp : firstMaterial[1])
        if (auto* l = lamp.get()) l->SetColor(second);
}

engine::Routine LuckyWheelScreen::SwitchColorFirstAnimation() {
    for (int i = 0;; ++i) {
        // The idle blink has no end of its own; it stops when the disc turns or when
        // StopAllRoutines is called.
        if (isTurn) co_return;
        if (i % 2 == 0)
            SetLamps(offFirstMatColor, onSecondMatColor);
        else
            SetLamps(onFirstMatColor, offSecondMatColor);
        co_await engine::Seconds(firstAnimDelay);
    }
}

engine::Routine LuckyWheelScreen::SwitchColorSecondAnimation() {
    // Taken once, so each step is reckoned from the same base. From 0.08 towards 0.5 the waits
    // grow from 0.101 to 0.248 seconds over eight steps, about 1.4 seconds in all, and the lamps
    // then hold their last colours.
    const float startValue = secondAnimDelay;
    float p = 0.0f;
    for (int i = 0; i < 8; ++i) {
        p += 0.05f;
        secondAnimDelay = startValue + std::min(p, 1.0f) * (firstAnimDelay - startValue);
        if (i % 2 == 0)
            SetLamps(offFirstMatColor, onSecondMatColor);
        else
            SetLamps(onFirstMatColor, offSecondMatColor);
        co_await engine::Seconds(secondAnimDelay);
    }
}

// Here both groups go on and off together, unlike the alternating blinks. At 0.12 seconds a step
// it lasts about 0.96 seconds, by which time isTurn is off and the idle blink it starts can keep
// running.
engine::Routine LuckyWheelScreen::SwitchColorThirtAnimation() {
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0)
            SetLamps(offFirstMatColor, offSecondMatColor);
        else
            SetLamps(onFirstMatColor, onSecondMatColor);
        co_await engine::Seconds(thirdAnimDelay);
    }
    StartRoutine(SwitchColorFirstAnimation());
}

}  // namespace tw

namespace tw {

LuckyWheelScreen* LuckyWheelScreen::Build(engine::Transform& parent) {
    using engine::ui::ProceduralSprites;
    const Color green(0.36f, 0.8f, 0.42f, 1.0f), lavender(0.55f, 0.6f, 0.9f, 1.0f), orange(1.0f, 0.62f, 0.26f, 1.0f);
    const Color pink(1.0f, 0.45f, 0.64f, 1.0f), gold(1.0f, 0.8f, 0.3f, 1.0f);

    GameObject* root = ui::RectTransform::CreateUIObject("LuckyWheelScreen", &parent);
    RectOf(root)->SetStretch();
    // Stays off while the parts are made, so that OnEnable, and with it Init, first runs with the
    // fields wired.
    root->SetActive(false);
    auto* back = root->AddComponent<ui::Image>();
    back->SetColor(Color(0.3f, 0.16f, 0.42f, 0.72f));
    // The backdrop takes the presses that miss the buttons, keeping them from what lies behind the
    // screen.
    back->raycastTarget = true;
    engine::Transform* s = &root->transform();

    GameObject* header = UIHubBuilder::Panel("LuckySpinHeader", s, {0.5f, 0.86f}, {0, 0}, {860, 200}, orange,
                                             ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &header->transform(), "LUCKY WHEEL", 100, UIHubBuilder::Shade(orange, 0.55f));
    GameObject* feedHeader = UIHubBuilder::Panel("RewardSpinHeader", s, {0.5f, 0.86f}, {0, 0}, {860, 200}, pink,
                                                 ProceduralSprites::RoundedRect(64, 18, 0.8f));
    UIHubBuilder::Label("Title", &feedHeader->transform(), "FREE SPIN!", 100, UIHubBuilder::Shade(pink, 0.55f));

    // The wheel: a golden rim with lamps, the turning disc of coloured sectors with a prize
    // slot in each, the hub and the pointer on top.
    GameObject* wheel = ui::RectTransform::CreateUIObject("Wheel", s);
    RectOf(wheel)->SetAnchors({0.5f, 0.52f}, {0.5f, 0.52f});
    RectOf(wheel)->SetSizeDelta({kWheelSize, kWheelSize});
    GameObject* glow = UIHubBuilder::Icon("Glow", &wheel->transform(), "rays", {0.5f, 0.5f}, {0, 0}, kWheelSize * 1.35f);
    glow->AddComponent<UIConstantZRotation>()->rotationSpeed = 10.0f;
    UIHubBuilder::Panel("RimShadow", &wheel->transform(), {0.5f, 0.5f}, {0, -14}, {kWheelSize, kWheelSize},
                        Color(0.55f, 0.3f, 0.12f, 1.0f), ProceduralSprites::Circle(512));
    UIHubBuilder::Panel("Rim", &wheel->transform(), {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize}, gold,
                        ProceduralSprites::Circle(512));
    // The disc alone turns; rim, lamps, hub and pointer hang on the wheel beside it and stand
    // still. Hence the two references below: wheelObject for turning, wheelPrefap for scaling
    // everything.
    GameObject* disc = ui::RectTransform::CreateUIObject("Disc", &wheel->transform());
    RectOf(disc)->SetSizeDelta({kWheelSize - 90, kWheelSize - 90});
    std::vector<engine::Ref<GameObject>> slots;
    for (int i = 0; i < 8; ++i) {
        // Sector i spans 45 degrees clockwise from its start; its slot sits in the middle.
        GameObject* sector = UIHubBuilder::Panel("Sector", &disc->transform(), {0.5f, 0.5f}, {0, 0},
                                                 {kWheelSize - 90, kWheelSize - 90}, kSectorColors[i],
                                                 ProceduralSprites::Circle(512));
        auto* image = sector->GetComponent<ui::Image>();
        image->type = ui::Image::Type::Filled;
        image->fillMethod = ui::Image::FillMethod::Radial360;
        image->fillOrigin = ui::Image::RadialRight;
        image->fillClockwise = false;
        // An eighth of the circle is 45 degrees, filled counter-clockwise from the right. Turned
        // by the slot angle less 22.5, sector 0 covers 0 to 45 with its slot at 22.5.
        image->SetFillAmount(0.125f);
        sector->transform().SetLocalEulerAngles({0, 0, kSlotAngles[i] - 22.5f});
    }
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(kSlotAngles[i]);
        GameObject* slot = ui::RectTransform::CreateUIObject("Slot" + std::to_string(i), &disc->transform());
        RectOf(slot)->SetAnchoredPosition({std::cos(a) * kSlotRadius, std::sin(a) * kSlotRadius});
        RectOf(slot)->SetSizeDelta({kPrizeSize, kPrizeSize});
        // Less 90 because an unturned slot points up: its top then faces away from the centre, and
        // a slot at 90 degrees would need no turn.
        slot->transform().SetLocalEulerAngles({0, 0, kSlotAngles[i] - 90.0f});
        slots.push_back(slot);
    }
    GameObject* hub = UIHubBuilder::Panel("Hub", &wheel->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}, gold,
                                          ProceduralSprites::Circle(256));
    UIHubBuilder::Icon("Star", &hub->transform(), "spot_active", {0.5f, 0.5f}, {0, 0}, 120);
    std::array<std::vector<engine::Ref<ui::Image>>, 2> lamps;
    // Sixteen lamps 22.5 degrees apart; even ones go to the first group and odd ones to the
    // second, so neighbours can blink in turn.
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(i * 22.5f);
        GameObject* lamp = UIHubBuilder::Panel("Lamp", &wheel->transform(), {0.5f, 0.5f},
                                               {std::cos(a) * (kWheelSize * 0.5f - 24), std::sin(a) * (kWheelSize * 0.5f - 24)},
                                               {34, 34}, Color::white(), ProceduralSprites::Circle(64));
        lamps[i % 2].push_back(lamp->GetComponent<ui::Image>());
    }
    // An invisible marker for WinSector, straight above the centre. The visible pointer is
    // separate and plays no part in choosing the winner.
    GameObject* pointer = UIHubBuilder::Panel("WinPoint", &wheel->transform(), {0.5f, 0.5f},
                                              {0, kSlotRadius}, {10, 10}, Color(1, 1, 1, 0));
    GameObject* arrow = UIHubBuilder::Panel("Pointer", &wheel->transform(), {0.5f, 1.0f}, {0, -20}, {120, 150}, pink,
                                            ProceduralSprites::Circle(128));
    UIHubBuilder::Panel("Tip", &arrow->transform(), {0.5f, 0.0f}, {0, 6}, {60, 60}, pink, ProceduralSprites::Circle(64))
        ->transform()
        .SetLocalEulerAngles({0, 0, 45});
    UIHubBuilder::Panel("Shine", &arrow->transform(), {0.5f, 0.5f}, {0, 14}, {60, 60}, Color(1, 1, 1, 0.6f),
                        ProceduralSprites::Circle(64));
    GameObject* sparkle = UIHubBuilder::Icon("Particle", &wheel->transform(), "rays", {0.5f, 0.5f}, {0, 0}, kWheelSize * 1.15f);
    sparkle->AddComponent<UIConstantZRotation>()->rotationSpeed = -90.0f;

    // Buttons.
    GameObject* spin = UIHubBuilder::MakeButton("SpinButton", s, {0.5f, 0.0f}, {0, 330}, {620, 200}, green, "SPIN", 92,
                                                "video");
    auto* video = spin->AddComponent<RewardedVideoButton>();
    video->button = spin->GetComponent<ui::Button>();
    // In the same place as the video button; Init shows one of the two.
    GameObject* free = UIHubBuilder::MakeButton("FreeSpinButton", s, {0.5f, 0.0f}, {0, 330}, {620, 200}, green,
                                                "FREE SPIN", 88);
    GameObject* no = UIHubBuilder::MakeButton("NoThanksButton", s, {0.5f, 0.0f}, {0, 140}, {420, 130}, lavender,
                                              "NO THANKS", 54);

    // The presentation: a darkening overlay, a burst of rays and the prize in the middle.
    GameObject* fadeGo = ui::RectTransform::CreateUIObject("ImageFade", s);
    RectOf(fadeGo)->SetStretch();
    auto* fadeImage = fadeGo->AddComponent<ui::Image>();
    fadeImage->SetColor(Color(0.12f, 0.06f, 0.2f, 0.0f));
    // The overlay covers the screen even when transparent, so it must let presses through to the
    // buttons under it.
    fadeImage->raycastTarget = false;
    GameObject* burst = UIHubBuilder::Icon("Particles", s, "rays", {0.5f, 0.55f}, {0, 0}, 1200);
    burst->AddComponent<UIConstantZRotation>()->rotationSpeed = 20.0f;
    GameObject* target = ui::RectTransform::CreateUIObject("MoveToPoint", s);
    RectOf(target)->SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});
    RectOf(target)->SetSizeDelta({kPrizeSize, kPrizeSize});
    target->transform().SetLocalScale(vec3(2.2f));
    GameObject* get = UIHubBuilder::MakeButton("GetButton", s, {0.5f, 0.0f}, {0, 300}, {600, 210}, green, "GET", 100);

    auto* screen = root->AddComponent<LuckyWheelScreen>();
    screen->wheelPrefap = wheel;
    screen->wheelObject = disc;
    screen->winPoint = pointer;
    screen->moveToPoint = target;
    screen->imageFade = fadeImage;
    screen->particles = burst;
    screen->particle = sparkle;
    screen->rewardSpinButton = spin->GetComponent<ui::Button>();
    screen->rewardedVideoButton = video;
    screen->freeSpinButton = free->GetComponent<ui::Button>();
    screen->rewardedSpinButtonGameObject = spin;
    screen->freeSpinButtonGameObject = free;
    screen->noThanks = no->GetComponent<ui::Button>();
    screen->getButton = get->GetComponent<ui::Button>();
    screen->luckySpinHeader = header;
    screen->rewardSpinHeader = feedHeader;
    screen->listSpawnPosition = slots;
    screen->firstMaterial = lamps;
    // Static, so repeated builds share one handle for each asset, and the screen's pointer to the
    // prize list outlives this call.
    static ResourceAsset<LuckyWheelRewardData> rewards(LuckyWheelRewardData::ResourcePath);
    static ResourceAsset<LuckyWheelSettings> tunables(LuckyWheelSettings::ResourcePath);
    screen->luckyWheelRewardData = rewards.Value();
    // The values are copied once, at building; without the asset the screen keeps its members' own
    // defaults.
    if (const LuckyWheelSettings* t = tunables.Value()) {
        screen->startSpeed = t->startSpeed;
        screen->stepSlowdown = t->stepSlowdown;
        screen->delaySlowdown = t->delaySlowdown;
        screen->firstAnimDelay = t->firstAnimDelay;
        screen->secondAnimDelay = t->secondAnimDelay;
        screen->thirdAnimDelay = t->thirdAnimDelay;
        screen->delayGetReward = t->delayGetReward;
        screen->fade = t->fade;
        // With 5 slots, slots 5 to 7 are switched off and dropped from the list, so they get no
        // prize and cannot win, though their sectors stay painted. Eight or more changes nothing,
        // as eight are built.
        if (t->slots >= 0 && static_cast<size_t>(t->slots) < screen->listSpawnPosition.size()) {
            for (size_t i = static_cast<size_t>(t->slots); i < screen->listSpawnPosition.size(); ++i)
                if (GameObject* extra = screen->listSpawnPosition[i].get()) extra->SetActive(false);
            screen->listSpawnPosition.resize(static_cast<size_t>(t->slots));
        }
    }
    return screen;
}

}  // namespace tw
