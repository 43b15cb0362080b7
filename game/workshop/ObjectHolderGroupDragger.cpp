/*
 * Fills a rack with toys and scrolls them as one row. Initialize turns the current order into a
 * Choice, Fill builds a point and a toy for its keys, and RefreshHolder spaces the points from the
 * middle of the path and sets the bounds. After that Move does the shifting for finger, glide,
 * snap and preview alike, adding the same amount to each distance so that the spacing holds.
 * objectHolders, createdToyes and objectHolderDistances share one index. Dragging starts switched
 * off, and PreviewItems switches it on when it ends.
 */
#include "game/workshop/ObjectHolderGroupDragger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/framework/Hub.h"
#include "game/framework/Singleton.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/GameExtensions.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/DragInput.h"
#include "game/workshop/GameController.h"
#include "game/workshop/Toy.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

using engine::Input;
using engine::vec3;
using Order = CustomersOrder::OrderType;

namespace {

// has tells a key without unlock data from one that unlocks at day 0, level 0.
struct Unlock {
    bool has = false;
    int day = 0, level = 0;
};
Unlock UnlockOf(ContentKey key) {
    Unlock u;
    if (const UnlockContentSettings* s = UnlockContentManager::Settings()) {
        UnlockContentSettings::Data d;
        if (s->TryFindData(key, d)) u = {true, d.unlockDayIndex, d.unlockLevelIndex};
    }
    return u;
}

std::vector<ContentKey> SortedCatalogueToys() {
    std::vector<ContentKey> toys;
    if (const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance())
        for (const auto& t : storage->allToysData) toys.push_back(t.key);
    // Sorted by day, then by level within the day: (1, 5) comes before (2, 0). Keys without unlock
    // data compare as (0, 0) and so come among the first, and the stable sort keeps catalogue
    // order between equals.
    std::stable_sort(toys.begin(), toys.end(), [](ContentKey a, ContentKey b) {
        const Unlock ua = UnlockOf(a), ub = UnlockOf(b);
        return ua.day != ub.day ? ua.day < ub.day : ua.level < ub.level;
    });
    return toys;
}

}  // namespace

// Builds the rack order in passes over one sorted list: paid toys not yet obtained, then
// rewarded-video ones, then the obtained toys inserted after both, then the rest. insertPosition
// ends as the index of the first obtained toy and unlockedItemsCount as their number, which is
// what PreviewItems relies on.
ObjectHolderGroupDragger::Choice ObjectHolderGroupDragger::ChooseToys(const CustomersOrder& order, int levelIndex) {
    Choice c;
    // The first level ignores the order and offers a single toy, the earliest one both unlocked
    // and obtained. Both counts stay 0, so the preview has nothing to scroll.
    if (levelIndex == 0) {
        for (ContentKey key : SortedCatalogueToys())
            if (PlayerStorage::IsContentUnlocked(key) && PlayerStorage::IsContentObtained(key)) {
                c.toys.push_back(key);
                break;
            }
        return c;
    }
    switch (order.orderType) {
        case Order::ToyOrder:
        case Order::PromotionOrder:
            c.toys.push_back(order.toyKey);
            return c;
        // Only this type goes on to the whole catalogue; the other known types offer just the toy
        // they name.
        case Order::AuctionInvite:
            break;
        default:
            c.known = false;
            engine::Log::Error("No logic for currentOrder.orderType ={0} found", static_cast<int>(order.orderType));
            return c;
    }
    std::vector<ContentKey> toys;
    // A toy from the claw machine is listed only once it is both unlocked and obtained; other toys
    // pass without that test.
    for (ContentKey key : SortedCatalogueToys())
        if (!PlayerStorage::IsClawMachineContainsContent(key) ||
            (PlayerStorage::IsContentUnlocked(key) && PlayerStorage::IsContentObtained(key)))
            toys.push_back(key);
    const int day = PlayerStorage::CurrentDayIndex(), local = PlayerStorage::CurrentLocalLevelIndex();
    auto obtained = [](ContentKey k) { return PlayerStorage::IsContentObtained(k); };
    for (ContentKey k : toys)
        if (!obtained(k) && GameExtensions::IsPaidContent(k)) {
            c.toys.push_back(k);
            ++c.insertPosition;
        }
    for (ContentKey k : toys) {
        const Unlock u = UnlockOf(k);
        if (!obtained(k) && GameExtensions::IsRewardedVideoContent(k) &&
            (!u.has || (u.day >= day && u.level >= local))) {
            c.toys.push_back(k);
            ++c.insertPosition;
        }
    }
    for (ContentKey k : toys)
        if (obtained(k)) {
            // insertPosition does not move in this loop, so each toy goes in before the previous
            // one: obtained A, B, C end up as C, B, A, the latest unlock first.
            c.toys.insert(c.toys.begin() + c.insertPosition, k);
            ++c.unlockedItemsCount;
        }
    for (ContentKey k : toys)
        if (!obtained(k) && !GameExtensions::IsRewardedVideoContent(k) && !GameExtensions::IsPaidContent(k))
            c.toys.push_back(k);
    return c;
}

void ObjectHolderGroupDragger::Awake() {
    WorkshopLayers::Define();
    mask = ~engine::LayerMask::GetMask({"Toy"});
    engine::Ref<ObjectHolderGroupDragger> self = this;
    // The manager keeps this callback, so it tests its handle to the rack before using it, and
    // OnDestroy replaces it with an empty one.
    UnlockContentManager::SetRackToyRefresh([self](ContentKey key) {
        if (self) self->RefreshToy(key);
    });
}

void ObjectHolderGroupDragger::OnDestroy() {
    UnlockContentManager::SetRackToyRefresh({});
}

bool ObjectHolderGroupDragger::Initialize() {
    LevelPrefabManager* levels = engine::FindObjectOfType<LevelPrefabManager>(true);
    // Without a manager a default order is used; on the first level that makes no difference,
    // since ChooseToys does not read the order there.
    const CustomersOrder order = levels ? levels->currentOrder : CustomersOrder{};
    const Choice choice = ChooseToys(order, PlayerStorage::CurrentLevelIndex());
    return Fill(choice);
}

void ObjectHolderGroupDragger::ClearToys() {
    for (auto& toy : createdToyes)
        if (toy) engine::Destroy(&toy->gameObject());
    for (auto& point : objectHolders)
        if (point) engine::Destroy(point.get());
    // The three lists are emptied together because they are read by the same index.
    createdToyes.clear();
    objectHolders.clear();
    objectHolderDistances.clear();
}

// Returns null, after logging, when the key has no data or no usable template; callers must handle
// that. The toy comes back inactive, so it is not seen before its point has been placed.
Toy* ObjectHolderGroupDragger::MakeToy(ContentKey key, engine::Transform* point) {
    const StorageSettings* storage = SingletonScriptableObject<StorageSettings>::Instance();
    const StorageSettings::ToyData* data = storage ? storage->FindToyData(key) : nullptr;
    if (!data) {
        engine::Log::Error("No data found with key ={0} in {1}", ContentKeyName(key), "StorageSettings");
        return nullptr;
    }
    const engine::Prefab* prefab = engine::Prefab::Find(data->toy);
    engine::GameObject* go = prefab ? prefab->Instantiate(point) : nullptr;
    Toy* toy = go ? go->GetComponent<Toy>() : nullptr;
    if (!toy) {
        engine::Log::Error("No toy template named '{}'", data->toy);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    toy->Initialize();
    go->SetActive(false);
    const vec3 scale = storage->FindChooseSpotScale(key);
    go->transform().SetLocalPosition(storage->FindChooseSpotOffset(key) + vec3(0.0f, -0.3f, 0.0f));
    go->transform().SetLocalScale(scale);
    if (auto* capsule = toy->capsuleCollider.get()) {
        capsule->SetCenter(capsule->center() * scale.x);
        capsule->SetHeight(capsule->height() * scale.x);
        capsule->SetRadius(capsule->radius() * scale.x);
        // Back on the rack the capsule stands up again around this centre, not the unscaled one.
        toy->capsuleColliderCenter = capsule->center();
    }
    // The reciprocal cancels the toy's scale for the painting colliders and the lock: at scale 0.5
    // the counter is 2, and the product is 1 again. An axis of 0 gets 1 to avoid a division by
    // zero.
    const vec3 counter(scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f,
                       scale.z != 0.0f ? 1.0f / scale.z : 1.0f);
    for (auto& part : toy->meshRenderersWithColliders)
        if (auto* collider = part.paintingCollider.get()) collider->transform().SetLocalScale(counter);
    if (engine::GameObject* lock = toy->lockRoot.get()) lock->transform().SetLocalScale(counter);
    toy->SetMaterial(defaultMaterial, defaultMaterialKey);
    toy->InitTransform();
    return toy;
}

void ObjectHolderGroupDragger::SetMeshOffscreenUpdateEnabled(bool enabled) {
    // The engine skins a part only when it is drawn and its pose changed, so this only records
    // the choice for the rack's toys.
    meshOffscreenUpdateEnabled = enabled;
}

bool ObjectHolderGroupDragger::Fill(const Choice& choice) {
    ClearToys();
    // The counts are copied before the check, and the old toys are already gone, so an unknown
    // order type leaves an empty rack rather than the previous one.
    unlockedItemsCount = choice.unlockedItemsCount;
    insertPosition = choice.insertPosition;
    if (!choice.known) return false;
    engine::Transform* root = toysRoot ? &toysRoot->transform() : &transform();
    for (ContentKey key : choice.toys) {
        engine::GameObject* point = engine::GameObject::Create("ToyPoint", root);
        if (hanger)
            if (engine::GameObject* h = hanger(&point->transform())) {
                h->transform().SetLocalPosition(hangerPosition);
                h->transform().SetLocalScale(hangerScale);
            }
        Toy* toy = MakeToy(key, &point->transform());
        // A point without a toy is dropped at once, so both lists grow together and keep the same
        // index.
        if (!toy) {
            engine::Destroy(point);
            continue;
        }
        objectHolders.emplace_back(point);
        createdToyes.emplace_back(toy);
    }
    RefreshHolder();
    return true;
}

void ObjectHolderGroupDragger::RefreshToy(ContentKey key) {
    for (size_t k = 0; k < createdToyes.size(); ++k) {
        Toy* old = createdToyes[k].get();
        if (!old || old->GetContentKey() != key || !objectHolders[k]) continue;
        // The toy on the conveyor is the level's toy now, not the rack's copy.
        if (old->transform().parent() != &objectHolders[k]->transform()) continue;
        // Remembered because MakeToy returns the new toy inactive; a hidden toy must stay hidden
        // after the rebuild.
        const bool shown = old->gameObject().activeSelf();
        engine::DestroyImmediate(&old->gameObject());
        Toy* toy = MakeToy(key, &objectHolders[k]->transform());
        // The entry is kept even when it becomes null, so later indices still match their points.
        // That is why loops over createdToyes test each toy.
        createdToyes[k] = toy;
        if (toy) toy->gameObject().SetActive(shown);
    }
}

void ObjectHolderGroupDragger::PlacePoint(size_t k) {
    if (objectHolders[k]) objectHolders[k]->transform().SetLocalPosition(path.GetPointAtDistance(objectHolderDistances[k]));
}

void ObjectHolderGroupDragger::RefreshHolder() {
    const int n = static_cast<int>(objectHolders.size());
    const float sp = distanceBetweenObjects;
    middleDist = path.length() / 2.0f;
    distancesOnPath.clear();
    objectHolderDistances.assign(n, middleDist);
    leftBound = rightBound = middleDist;
    if (n == 0) {
        engine::Log::Warning("[ObjectHolderGroupDragger] The rack '{}' has no toys", name());
        return;
    }
    // Slots alternate around the middle. For 3 toys, middle 10 and spacing 2 the list is 10, 8,
    // 12, 6, 14: the toys take the even entries 10, 12, 14, and the last two entries become the
    // bounds 6 and 14.
    for (int i = 0; i <= 2 * n - 2; ++i) {
        const float steps = std::ceil(i / 2.0f);
        distancesOnPath.push_back(i % 2 == 0 ? middleDist + steps * sp : middleDist - steps * sp);
    }
    // With a single toy the index would be -1; the clamp makes it 0, so both bounds are the middle
    // and the toy cannot be scrolled.
    leftBound = distancesOnPath[std::clamp(2 * n - 3, 0, 999)];
    rightBound = distancesOnPath[std::clamp(2 * n - 2, 0, 999)];
    for (int k = 0; k < n; ++k) {
        objectHolderDistances[k] = distancesOnPath[2 * k];
        PlacePoint(k);
    }
    for (auto& toy : createdToyes)
        if (toy) toy->gameObject().SetActive(true);
}

void ObjectHolderGroupDragger::Move(float delta) {
    if (objectHolderDistances.empty()) return;
    const float f = FirstDistance(), l = LastDistance();
    // The shift is cut so that the last toy does not pass rightBound nor the first one leftBound.
    // With toys at 10, 12, 14 and bounds 6 and 14, a delta of 1 becomes 0, and a delta of -10
    // becomes -4, which brings the last toy to the middle.
    float d = l + delta < rightBound ? delta : rightBound - l;
    if (!(f + d > leftBound)) d = leftBound - f;
    for (size_t k = 0; k < objectHolderDistances.size(); ++k) {
        objectHolderDistances[k] += d;
        PlacePoint(k);
    }
}

vec3 ObjectHolderGroupDragger::RayPoint() const {
    auto* cam = GameController::MainCamera();
    if (!cam) return vec3(0.0f);
    return cam->ScreenPointToRay(Input::mousePosition()).GetPoint(DragInput::kPointerRayDistance);
}

void ObjectHolderGroupDragger::Update() {
    if (!isCanDrag) return;
    if (Input::GetMouseButtonDown(0)) {
        auto* cam = GameController::MainCamera();
        if (!cam) return;
        const auto hit = engine::physics::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()),
                                                           DragInput::kRayLength, mask);
        if (!hit || !hit->collider || &hit->collider->gameObject() != &gameObject()) return;
        startDraggingPoint = worldPoint = RayPoint();
        isStarted = true;
        isCheckedDragging = false;
        StopAllRoutines();
        calibrating_ = false;
        // StopAllRoutines has also ended the click poll, so each press starts it again; it then
        // runs on through the glide and the snap.
        StartRoutine(CheckPos());
    } else if (Input::GetMouseButton(0) && isStarted) {
        const vec3 p = RayPoint();
        const float dy = std::abs(p.y - startDraggingPoint.y);
        const float dx = p.x - startDraggingPoint.x;
        // Until a direction is settled, a mostly vertical step gives the scroll up before the rack
        // moves. Equal steps, such as a finger at rest, leave the question open for the next
        // frame.
        if (!isCheckedDragging && dy > std::abs(dx)) {
            isStarted = false;
            return;
        }
        if (dy != std::abs(dx)) isCheckedDragging = true;
        Move(dx * kScrollFactor);
        startDraggingPoint = p;
    } else if (Input::GetMouseButtonUp(0) && isStarted) {
        OnObjectHolderGroupDragged.Invoke();
        isStarted = false;
        StartRoutine(InertionMove((RayPoint().x - startDraggingPoint.x) * kScrollFactor));
    }
}

engine::Routine ObjectHolderGroupDragger::InertionMove(float delta) {
    while (std::abs(delta) > 0.1f) {
        delta -= delta * std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
        Move(delta);
        co_await engine::NextFrame();
    }
    MoveToClosestPoint();
}

void ObjectHolderGroupDragger::MoveToClosestPoint() {
    if (objectHolderDistances.empty() || distanceBetweenObjects <= 0.0f) return;
    // One snap, to the nearest slot a whole number of spacings from the middle (the lower
    // one at exactly half a spacing), within the rack's bounds.
    const float sp = distanceBetweenObjects, f = FirstDistance();
    // With middle 10 and spacing 2, a first toy at 8.8 gives floor(-0.6) = -1 and so lower = 8; it
    // is 0.8 above that, within half a spacing, and snaps to 8. From 9.4 it would go to 10.
    const float lower = middleDist + std::floor((f - middleDist) / sp) * sp;
    const float slot = std::clamp(f - lower <= sp / 2.0f ? lower : lower + sp, leftBound, middleDist);
    calibrating_ = true;
    StartRoutine(CalibrateMove(slot));
}

engine::Routine ObjectHolderGroupDragger::CalibrateMove(float target) {
    // The rack may be cleared while the snap waits for a frame, so emptiness is tested on each
    // pass and once more after the loop.
    while (!objectHolderDistances.empty() && std::abs(FirstDistance() - target) > kSnapTolerance) {
        const float f = FirstDistance();
        Move(f + (target - f) * std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f) - f);
        // The event goes out on the first snap step that really moves the rack; the flag then
        // stays set, so later snaps do not repeat it.
        if (!flag) {
            flag = true;
            OnScrollToys.Invoke();
        }
        co_await engine::NextFrame();
    }
    if (!objectHolderDistances.empty()) Move(target - FirstDistance());
    calibrating_ = false;
}

engine::Routine ObjectHolderGroupDragger::CheckPos() {
    // Does not end by itself; StopAllRoutines on the next press is what stops it.
    while (true) {
        const float f = FirstDistance();
        // Travel is measured from the place of the last click: with checkSound 10, 11.9 is silent
        // and 12 clicks. The base then becomes the current distance, so a jump of 5 between two
        // polls gives one click, not two.
        if (f >= checkSound + kClickEvery || f <= checkSound - kClickEvery) {
            Hub::PlaySFXScrollerClick.Fire();
            ++clicks;
            checkSound = f;
        }
        co_await engine::Seconds(kClickPollSeconds);
    }
}

engine::Routine ObjectHolderGroupDragger::PreviewItems() {
    const int n = static_cast<int>(objectHolderDistances.size());
    // The preview starts with toy i + u in the middle and ends with toy i there. With
    // insertPosition 2 and 3 obtained toys, i is 1: it runs from index 4, the last obtained toy,
    // back to index 1, the last one before the obtained group.
    const int i = std::max(insertPosition - 1, 0);
    const int u = unlockedItemsCount;
    checkSound = FirstDistance();
    const float startDist = (u < n) ? objectHolderDistances[u] - middleDist : 0.0f;
    // With nothing to scroll the player gets control at once. The test on startDist also protects
    // the division in the speed curve below.
    if (n == 0 || i + u <= 0 || u >= n || i + u >= n || std::abs(startDist) < 1e-6f) {
        StartRoutine(CheckPos());
        isCanDrag = true;
        co_return;
    }
    const float speed = std::abs(startDist * 3.0f);
    Move(middleDist - objectHolderDistances[i + u]);
    co_await engine::Seconds(0.5f);
    StartRoutine(CheckPos());
    while (true) {
        const float diff = objectHolderDistances[i] - middleDist;
        if (diff >= -0.01f) break;
        // diff runs from about -startDist up to 0, which takes the cosine through one full turn.
        // The factor is 0.1 at both ends and 2.1 halfway, so the scroll starts and stops gently;
        // without the extra 0.1 it would stand still at the start.
        Move(engine::Time::deltaTime() * speed *
             (1.1f - std::cos((1.0f - diff / startDist) * 2.0f * static_cast<float>(M_PI))));
        co_await engine::NextFrame();
    }
    isCanDrag = true;
}

}  // namespace tw
