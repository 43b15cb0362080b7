/*
 * Carries one toy through the workshop: its pose on rack and conveyor, its filling, its look, its
 * painting and its final pay. InitTransform records the rack pose that MoveToyOnHolder later plays
 * back, so it has to run before the toy leaves. ActivatePainting creates the paint layers and
 * counters that coverage, undo and part highlighting read; before it they find no parts. Pay and
 * likes come from the level's stage records and bonuses, unless a callback is set to supply them
 * instead.
 */
#include "game/workshop/Toy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/paint/Percent.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/state/CustomersOrder.h"
#include "game/state/GameExtensions.h"
#include "game/state/LevelPrefabManager.h"
#include "game/state/PlayerStorage.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/PaintColor.h"
#include "game/workshop/ToyAccuracy.h"

namespace tw {

namespace {

using engine::vec3;
namespace tween = engine::tween;

// Null when the settings asset is not there; each caller checks for that.
const UnlockContentSettings* Unlock() { return UnlockContentSettings::asset.Value(); }

}  // namespace

std::string Toy::GetPaidItem() const {
    const UnlockContentSettings* u = Unlock();
    return u ? u->paidToyLocker : std::string();
}

std::string Toy::GetRewardedVideoContentItem() const {
    const UnlockContentSettings* u = Unlock();
    return u ? u->rewardedVideoContentToy : std::string();
}

void Toy::Initialize() {
    ToyCreateItem::Initialize();
    for (auto& j : joints)
        if (auto* joint = j.get()) joint->SetAutoConfigureConnectedAnchor(false);
    // Kept because lying down zeroes the centre; RotateCapsuleColliderVertical puts this value
    // back.
    if (auto* c = capsuleCollider.get()) capsuleColliderCenter = c->center();
    if (engine::Transform* hip = Hip()) {
        // The hip pose for resets at a station. InitTransform keeps a separate pair for the way
        // back to the rack.
        hipPosition = hip->localPosition();
        hipRotation = hip->localRotation();
    }
}

// Records the pose to return to: hip, own local position, parent and each joint. The additional
// painting colliders are switched off here as well.
void Toy::InitTransform() {
    for (auto& part : meshRenderersWithColliders)
        for (auto& extra : part.additionalPaintingCollider)
            if (auto* c = extra.get()) c->SetEnabled(false);
    if (engine::Transform* hip = Hip()) {
        startHipLocalPosition = hip->localPosition();
        startHipLocalRoatation = hip->localRotation();
    }
    startTransformPosition = transform().localPosition();
    startTransformParent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    // A second call records afresh: the rack pose is the latest one, never a stale first.
    holderBonesPositions.clear();
    holderBonesRotations.clear();
    for (auto& j : joints) {
        engine::physics::ConfigurableJoint* joint = j.get();
        // A missing joint still gets a placeholder entry, so index i in both lists keeps matching
        // joints[i] when MoveToyOnHolder reads them.
        holderBonesPositions.push_back(joint ? joint->transform().localPosition() : vec3(0.0f));
        holderBonesRotations.push_back(joint ? joint->transform().localRotation() : engine::quat(1, 0, 0, 0));
    }
}

// Takes the filling time as it stands and updates stiffness and shape from it. The weight rises as
// the seconds fall: with a maximum of 10, 10 s gives 0, 2.5 s gives 75 and 0 s gives 100.
// Colliders and paint layers keep the earlier shape until BakeMeshCollider runs.
void Toy::FillToy(float seconds) {
    currentSecondsToGetFull = seconds;
    ChangeConfigurableJoint();
    float w = 100.0f;
    // With no positive maximum the division is skipped and the weight stays at 100.
    if (maxSecondsToGetFulls > 0.0f) w = 100.0f * (1.0f - std::clamp(seconds / maxSecondsToGetFulls, 0.0f, 1.0f));
    w = std::clamp(w, 0.0f, 100.0f);
    for (auto& part : meshRenderersWithColliders)
        if (auto* r = part.renderer.get()) r->SetBlendShapeWeight(0, w);
}

float Toy::JointSpring() const {
    // The load check refuses a non-positive filling time; a toy built without one stays limp.
    float spring = maxSecondsToGetFulls > 0.0f
                       ? configurableJointMultiplyParam * (currentSecondsToGetFull / maxSecondsToGetFulls * 500.0f)
                       : 0.0f;
    // A maximum of -1 means no limits. Otherwise the spring is held between 10 and twice the
    // maximum: with a multiplier of 1 and a maximum of 100, the full time gives 500, cut to 200,
    // and zero seconds gives 0, raised to 10.
    if (maximumAngularSpring != -1.0f) spring = std::max(10.0f, std::min(spring, 2.0f * maximumAngularSpring));
    return spring;
}

// One drive, with no damping and practically unlimited force, is set on both angular axes, so the
// spring alone decides how stiff the joints are.
void Toy::ChangeConfigurableJoint() {
    engine::physics::JointDrive drive;
    drive.positionSpring = JointSpring();
    drive.positionDamper = 0.0f;
    drive.maximumForce = std::numeric_limits<float>::max();
    for (auto& j : joints)
        if (auto* joint = j.get()) {
            joint->SetAngularXDrive(drive);
            joint->SetAngularYZDrive(drive);
        }
}

// Snaps each joint to the rest transform at the same index. Pairs beyond the shorter list, or with
// a missing half, are left as they are.
void Toy::InitBones() {
    for (size_t i = 0; i < joints.size() && i < transforms.size(); ++i) {
        auto* joint = joints[i].get();
        engine::Transform* rest = transforms[i] ? &transforms[i]->transform() : nullptr;
        if (!joint || !rest) continue;
        joint->transform().SetLocalPosition(rest->localPosition());
        joint->transform().SetLocalRotation(rest->localRotation());
    }
}

// The instant reset: the hip goes to the pose saved by Initialize and the bones to their rest
// transforms. MoveHipToStartPosition reaches the same pose over one second.
void Toy::SetHipToStartPosition() {
    if (engine::Transform* hip = Hip()) {
        hip->SetLocalPosition(hipPosition);
        hip->SetLocalRotation(hipRotation);
    }
    SetRagdollActive(false);
    InitBones();
}

void Toy::MoveHipToStartPosition() {
    // The ragdoll goes off before the tweens start, so the two do not drive the bones at once.
    SetRagdollActive(false);
    if (engine::Transform* hip = Hip()) {
        tween::LocalMove(*hip, hipPosition, 1.0f);
        tween::LocalRotate(*hip, engine::QuatToEuler(hipRotation), 1.0f);
    }
    for (size_t i = 0; i < joints.size() && i < transforms.size(); ++i) {
        auto* joint = joints[i].get();
        engine::Transform* rest = transforms[i] ? &transforms[i]->transform() : nullptr;
        if (!joint || !rest) continue;
        tween::LocalMove(joint->transform(), rest->localPosition(), 1.0f);
        tween::LocalRotate(joint->transform(), engine::QuatToEuler(rest->localRotation()), 1.0f);
    }
}

void Toy::SetRagdollActive(bool active) {
    if (auto* r = ragdoll.get()) r->SetActive(active);
}

namespace {
// Connected means held in place: kinematic and without gravity. Otherwise the body falls and
// reacts to forces. A transform without a Rigidbody is left alone.
void SetBody(engine::Transform* t, bool connected) {
    if (!t) return;
    if (auto* body = t->gameObject().GetComponent<engine::physics::Rigidbody>()) {
        body->SetUseGravity(!connected);
        body->SetIsKinematic(connected);
    }
}
}  // namespace

void Toy::ConnectHip() { SetBody(Hip(), true); }
void Toy::UnConnectHip() { SetBody(Hip(), false); }
void Toy::ConnectTopHead() { SetBody(TopHead(), true); }
void Toy::UnConnectTopHead() {
    SetBody(TopHead(), false);
    if (auto* top = topHeadTransform.get()) top->SetActive(false);
}

// The capsule setting for the conveyor, where the hip is turned by 90 degrees: direction 0 and a
// zero centre. The vertical counterpart restores direction 1 and the centre read in Initialize, so
// Initialize has to come first.
void Toy::RotateCapsuleColliderHorizontal() {
    if (auto* c = capsuleCollider.get()) {
        c->SetDirection(0);
        c->SetCenter(vec3(0.0f));
    }
}

void Toy::RotateCapsuleColliderVertical() {
    if (auto* c = capsuleCollider.get()) {
        c->SetDirection(1);
        c->SetCenter(capsuleColliderCenter);
    }
}

engine::Transform* Toy::Hip() const { return hipTransform ? &hipTransform->transform() : nullptr; }

engine::Transform* Toy::TopHead() const { return topHeadTransform ? &topHeadTransform->transform() : nullptr; }

// Moves the toy to the conveyor and finishes once it has landed. Without a middle point it ends at
// once and changes nothing.
engine::Routine Toy::MoveToyOnConveyor(engine::Transform* middlePoint) {
    if (!middlePoint) co_return;
    // An adult toy skips the ragdoll, body and capsule changes and is only tweened;
    // MoveToyOnHolder makes the same exception.
    if (!isAdultToy) {
        SetRagdollActive(true);
        UnConnectTopHead();
        // The hold passes from the top of the head to the hip, so the hip can be tweened while the
        // other bodies hang from it.
        ConnectHip();
        RotateCapsuleColliderHorizontal();
    }
    if (engine::Transform* hip = Hip()) {
        tween::LocalMove(*hip, vec3(0.0f), 0.35f);
        tween::LocalRotate(*hip, vec3(0.0f, 0.0f, 90.0f) + rotationConveyor, 0.35f);
    }
    tween::Jump(transform(), middlePoint->position() + deltaConveyor, 0.4f, 1, 0.35f);
    // Parented with the world pose kept, so the toy does not jump as it changes parent.
    transform().SetParent(middlePoint, true);
    // A little longer than the 0.35 s tweens, so the caller goes on with the toy at rest.
    co_await engine::Seconds(0.45f);
}

// The reverse trip: bones, hip and toy go back to what InitTransform recorded, and the hold passes
// from the hip to the head again.
engine::Routine Toy::MoveToyOnHolder() {
    if (!isAdultToy) {
        SetRagdollActive(false);
        for (size_t i = 0; i < joints.size() && i < holderBonesPositions.size(); ++i) {
            auto* joint = joints[i].get();
            if (!joint) continue;
            tween::LocalMove(joint->transform(), holderBonesPositions[i], 0.35f);
            tween::LocalRotate(joint->transform(), engine::QuatToEuler(holderBonesRotations[i]), 0.35f);
        }
        ConnectTopHead();
        UnConnectHip();
        RotateCapsuleColliderVertical();
    }
    if (engine::Transform* hip = Hip()) {
        tween::LocalMove(*hip, startHipLocalPosition, 0.35f);
        tween::LocalRotate(*hip, engine::QuatToEuler(startHipLocalRoatation), 0.35f);
    }
    // The old parent is restored before the jump because startTransformPosition is local to it. A
    // toy that had no parent goes back to having none.
    transform().SetParent(startTransformParent ? &startTransformParent->transform() : nullptr, true);
    tween::LocalJump(transform(), startTransformPosition, 0.4f, 1, 0.35f);
    co_await engine::Seconds(0.45f);
}

std::vector<engine::physics::ConfigurableJoint*> Toy::ShakenJoints() const {
    std::vector<engine::physics::ConfigurableJoint*> out;
    if (contentKey == ContentKey::Toy_Giraffe || joints.size() < 3) return out;
    // Integer division picks the first third of the list: 10 joints give the first 3. Fewer than
    // three joints, or the giraffe, give none.
    for (size_t i = 0; i < joints.size() / 3; ++i)
        if (auto* j = joints[i].get()) out.push_back(j);
    return out;
}

void Toy::ShakeBody() {
    for (auto* joint : ShakenJoints()) {
        engine::Transform& t = joint->transform();
        // The world rotation is taken before the shake and restored in the last 0.1 s, so repeated
        // shakes do not leave the bone turned.
        const vec3 back = engine::QuatToEuler(t.rotation());
        tween::Sequence(joint->gameObject())
            .Append(tween::ShakeRotation(t, 6.0f, 0.5f, 6, 45.0f, true))
            .Append(tween::Rotate(t, back, 0.1f));
    }
}

void Toy::SetMaterial(const engine::render::MaterialPtr& material, ContentKey key) {
    // The key is stored even when there is no material to show.
    materialKey = key;
    if (!material || meshRenderersWithColliders.empty()) return;
    auto* first = meshRenderersWithColliders.front().renderer.get();
    // The first part's slot count, at least 1, is used for each part, and one material fills all
    // the slots.
    const size_t count = std::max<size_t>(1, first ? first->materialCount() : 1);
    for (auto& part : meshRenderersWithColliders) {
        auto* r = part.renderer.get();
        if (!r) continue;
        r->SetSharedMaterials(std::vector<engine::render::MaterialPtr>(count, material));
        for (auto& own : r->materials()) own->SetFloat("_Outline", 0.0f);
    }
}

void Toy::SetColor(const engine::Color& colour) {
    // A fresh block replaces the old one, so a texture set earlier through SetTexture is dropped;
    // SetTexture drops the colour in the same way.
    materialPropertyBlock = engine::render::MaterialPropertyBlock();
    materialPropertyBlock.SetColor("_Color", colour);
    for (auto& part : meshRenderersWithColliders)
        if (auto* r = part.renderer.get()) r->SetPropertyBlock(materialPropertyBlock);
}

void Toy::SetTexture(const engine::render::TexturePtr& texture) {
    materialPropertyBlock = engine::render::MaterialPropertyBlock();
    // With no texture the block stays empty, which removes the earlier overrides.
    if (texture) materialPropertyBlock.SetTexture("_MainTex", texture);
    for (auto& part : meshRenderersWithColliders)
        if (auto* r = part.renderer.get()) r->SetPropertyBlock(materialPropertyBlock);
}

void Toy::SetAccesoir(ContentKey key, AccesoirLocation location) {
    if (auto* holder = accesoirHolder.get())
        if (engine::GameObject* go = holder->FindAccesoir(key)) {
            // The model is built on first use, when its slot has no child yet; later calls only
            // switch the slot on.
            if (go->transform().childCount() == 0 && buildAccesoirModel) buildAccesoirModel(key, *go);
            go->SetActive(true);
        }
    // Recorded even if the holder has no slot for the key. Setting the same key again replaces its
    // location.
    accesoirDict[key] = location;
}

// Removes each accessory at this location, as several keys may share one.
void Toy::UnsetAccesoir(AccesoirLocation location) {
    for (auto it = accesoirDict.begin(); it != accesoirDict.end();) {
        if (it->second != location) {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the entry; the reset callback still needs the
        // key afterwards.
        const ContentKey key = it->first;
        if (auto* holder = accesoirHolder.get())
            if (engine::GameObject* go = holder->FindAccesoir(key)) go->SetActive(false);
        it = accesoirDict.erase(it);
        // Only when an accessory station runs in this level; other levels have none.
        if (resetPlacedAccesoir) resetPlacedAccesoir(key);
    }
}

void Toy::UnsetAllAccesories() {
    for (AccesoirLocation l : {AccesoirLocation::TopHead, AccesoirLocation::Eyes, AccesoirLocation::Glasses,
                               AccesoirLocation::Mouth, AccesoirLocation::Body})
        UnsetAccesoir(l);
}

// Hides and forgets all accessories in one go. Unlike UnsetAccesoir it does not call
// resetPlacedAccesoir.
void Toy::UnsetAllAccesoriesForBathSpot() {
    if (auto* holder = accesoirHolder.get())
        for (const auto& [key, location] : accesoirDict)
            if (engine::GameObject* go = holder->FindAccesoir(key)) go->SetActive(false);
    accesoirDict.clear();
}

// Only shows the accessories of the saved data. accesoirDict is not filled, so the Unset methods
// do not know about them.
void Toy::SetAllAccesoirs(const ToyData& toyData) {
    if (auto* holder = accesoirHolder.get())
        for (ContentKey key : toyData.accesoirIds)
            if (engine::GameObject* go = holder->FindAccesoir(key)) {
                if (go->transform().childCount() == 0 && buildAccesoirModel) buildAccesoirModel(key, *go);
                go->SetActive(true);
            }
}

void Toy::RefreshAvailabilityVisual() {
    if (!isNeedToUpdateVisual) return;
    ToyCreateItem::RefreshAvailabilityVisual();
    const LevelPrefabManager* levels = LevelPrefabManager::Instance();
    const bool toyOrder = levels && levels->currentOrder.orderType == CustomersOrder::OrderType::ToyOrder;
    // An order for a toy makes the toy available even if the player has not obtained it.
    const bool available = PlayerStorage::IsContentObtained(contentKey) || toyOrder;
    const bool video = GameExtensions::IsRewardedVideoContent(contentKey);
    if (auto* lock = lockRoot.get())
        lock->SetActive(!available && !GameExtensions::IsPaidContent(contentKey) && !video);
    const UnlockContentSettings* unlock = Unlock();
    UnlockContentSettings::Data data;
    if (unlock && unlock->TryFindData(contentKey, data)) {
        if (!lockText && lockRoot) lockText = lockRoot->GetComponentInChildren<engine::ui::Text>(true);
        // The stored day index starts at 0: index 4 reads DAY 5.
        if (auto* text = lockText.get()) text->SetText("DAY " + std::to_string(data.unlockDayIndex + 1));
    }
    if (unlock) SetColor(available ? unlock->UnlockedColor : unlock->LockedColor);
    if (video && !available) {
        if (auto* lock = lockRoot.get()) lock->SetActive(false);
        // Comes after the general colour on purpose, since the last SetColor replaces the block.
        if (unlock) SetColor(unlock->RewardColor);
    }
    if (auto* drag = dragCollider.get()) drag->SetEnabled(available);
}

// Gives each part with a mesh a fresh, fully transparent layer built from its current pose, so
// coverage starts at zero. Calling it again throws away the earlier part entries, and their paint
// with them as far as this list is concerned.
void Toy::ActivatePainting() {
    partPaintings.clear();
    for (auto& part : meshRenderersWithColliders) {
        auto* r = part.renderer.get();
        if (!r || !r->sharedMesh()) continue;
        engine::render::Mesh baked;
        r->BakeMesh(baked);
        PartPainting p;
        p.layer = std::make_shared<engine::paint::PaintLayer>(baked, PaintTextureSize, PaintTextureSize,
                                                              engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        p.channelCounter = std::make_shared<engine::paint::ChannelCounter>(
            p.layer, engine::paint::ChannelCounter::ThresholdByte(0.5f), 3);
        p.colorCounter = std::make_shared<engine::paint::ColorCounter>(
            p.layer, engine::paint::ColorCounter::ThresholdFrom(1.0f), 5);
        p.colorCounter->interval = 1.0f;
        PaintColor::AddCounter(p.colorCounter);  // the brushes' colours present in the scene
        // The part shows its own layer over its material's colour.
        r->material()->SetMainTexture(p.layer->texture());
        // After the loop these two hold the counters of the last part handled; use partPaintings
        // to reach a particular part.
        ChannelCounter = p.channelCounter;
        ColorCounter = p.colorCounter;
        partPaintings.push_back(std::move(p));
    }
    // Stopped first, so a second activation does not leave two loops ticking the same counters.
    countersRoutine_.Stop();
    countersRoutine_ = StartRoutine(TickCounters());
}

// Has no end of its own and runs until countersRoutine_ is stopped. The list is walked anew each
// frame with nothing held across the wait, so it may be rebuilt between frames.
engine::Routine Toy::TickCounters() {
    for (;;) {
        co_await engine::NextFrame();
        for (auto& p : partPaintings)
            if (p.colorCounter) p.colorCounter->Tick(engine::Time::deltaTime());
    }
}

// Brings the painting colliders and paint layers in line with the present pose and blend shape.
// Nothing in FillToy or the pose methods calls it, so it has to follow them before painting.
void Toy::BakeMeshCollider() {
    for (size_t i = 0; i < meshRenderersWithColliders.size(); ++i) {
        auto& part = meshRenderersWithColliders[i];
        auto* r = part.renderer.get();
        if (!r) continue;
        auto baked = std::make_shared<engine::render::Mesh>();
        r->BakeMesh(*baked);
        if (auto* c = part.paintingCollider.get()) {
            c->SetSharedMesh(nullptr);
            c->SetSharedMesh(baked);
        }
        // Stamps are placed by the baked pose's texels: re-bake so they land on this shape.
        if (i < partPaintings.size() && partPaintings[i].layer) partPaintings[i].layer->Rebuild(*baked);
    }
}

double Toy::PartPercent(size_t part) const {
    if (part >= partPaintings.size() || !partPaintings[part].channelCounter) return 0.0;
    auto& c = *partPaintings[part].channelCounter;
    // The count is refreshed here, so the result includes the latest stamps. A part without a
    // counter reads as 0.
    c.Refresh();
    return engine::paint::Percent(c.CountA(), c.Total());
}

// The painted share of the whole toy, weighted by size rather than averaged by part: 90 of 100 and
// 100 of 900 give 190 of 1000, so 0.19.
double Toy::Coverage() const {
    int64_t count = 0, total = 0;
    for (const auto& p : partPaintings) {
        if (!p.channelCounter) continue;
        p.channelCounter->Refresh();
        count += p.channelCounter->CountA();
        total += p.channelCounter->Total();
    }
    return engine::paint::Percent(count, total) / 100.0;
}

// The stack is made on first call and owned by the toy. Each call adds layers it does not hold
// yet, so layers from a later ActivatePainting join without duplicates.
engine::paint::UndoStack& Toy::UndoStates() {
    if (!undoStates_) undoStates_ = std::make_unique<engine::paint::UndoStack>();
    for (const PartPainting& p : partPaintings) {
        const auto& held = undoStates_->layers();
        if (p.layer && std::find(held.begin(), held.end(), p.layer) == held.end()) undoStates_->AddLayer(p.layer);
    }
    return *undoStates_;
}

// Bakes the renderers into one static mesh with a collider, under the toy. Null entries are
// skipped; if there is nothing else, it logs an error and returns null.
engine::GameObject* Toy::CombineSkinnedMeshRenderers(
    const std::vector<engine::render::SkinnedMeshRenderer*>& renderers) {
    bool any = false;
    for (auto* r : renderers) any = any || r;
    if (!any) {
        engine::Log::Error("No SkinnedMeshRenderers provided.");
        return nullptr;
    }
    auto combined = std::make_shared<engine::render::Mesh>();
    combined->name = "CombinedMesh";
    for (auto* r : renderers) {
        if (!r) continue;
        engine::render::Mesh baked;
        r->BakeMesh(baked);
        const engine::mat4 m = r->transform().localToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        const engine::mat3 nm = glm::transpose(glm::inverse(engine::mat3(m)));
        // Shifts each part's indices past the vertices already added: after a part of 100
        // vertices, index 5 of the next becomes 105.
        const auto base = static_cast<uint32_t>(combined->positions.size());
        for (size_t v = 0; v < baked.positions.size(); ++v) {
            combined->positions.push_back(vec3(m * engine::vec4(baked.positions[v], 1.0f)));
            if (v < baked.normals.size()) combined->normals.push_back(glm::normalize(nm * baked.normals[v]));
            // Padded with zero so the texture coordinates stay aligned with the positions.
            combined->uvs.push_back(v < baked.uvs.size() ? baked.uvs[v] : engine::vec2(0.0f));
        }
        for (uint32_t idx : baked.indices) combined->indices.push_back(base + idx);
    }
    // If a part lacked some normals the lists no longer line up, so all of them are computed
    // again.
    if (combined->normals.size() != combined->positions.size()) combined->RecalculateNormals();
    engine::GameObject* go = engine::GameObject::Create("CombinedMesh", &transform());
    // The vertices are already in world space, so the object sits at the world origin unrotated;
    // otherwise the toy's offset would count twice.
    go->transform().SetPosition(vec3(0.0f));
    go->transform().SetRotation(engine::quat(1, 0, 0, 0));
    go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(combined);
    auto invisible = engine::render::Material::Create("UnlitTransparent", engine::Color(1, 1, 1, 0));
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(invisible);
    go->AddComponent<engine::physics::MeshCollider>()->SetSharedMesh(combined);
    return go;
}

// A triangle wave from 0 to 16 and back every 1.33 s: t = 0 gives 0, t = 1 gives r = 1.5 and so 8,
// and the peak is at about 0.67 s.
float Toy::OutlinePulse(float t) {
    const float r = std::clamp(t * 1.5f - 2.0f * std::floor(t * 1.5f / 2.0f), 0.0f, 2.0f);
    return 16.0f * (1.0f - std::fabs(r - 1.0f));
}

void Toy::TriggerClearPartHighlighting() {
    // One pulse at a time: a running one is stopped and its outline cleared first.
    StopClearPartHighlighting();
    for (size_t i = 0; i < meshRenderersWithColliders.size() && i < partPaintings.size(); ++i) {
        // Parts painted to 90 percent or more count as done. Only the first part below that
        // pulses; if there is none, nothing does.
        if (PartPercent(i) >= 90.0) continue;
        auto* r = meshRenderersWithColliders[i].renderer.get();
        if (!r) return;
        // Remembered so that the stop clears the outline on the very material that was pulsing.
        highlightedMaterial = r->sharedMaterial();
        if (!highlightedMaterial) return;
        materialHighlightingCoroutine = StartRoutine(PulseOutline(highlightedMaterial));
        return;
    }
}

void Toy::StopClearPartHighlighting() {
    if (materialHighlightingCoroutine.IsRunning() && highlightedMaterial) {
        materialHighlightingCoroutine.Stop();
        highlightedMaterial->SetFloat("_Outline", 0.0f);
        highlightedMaterial.reset();
    }
}

// Takes its own share of the material, which keeps it alive while the routine is suspended. It
// loops until StopClearPartHighlighting ends it.
engine::Routine Toy::PulseOutline(engine::render::MaterialPtr material) {
    float t = 0.0f;
    for (;;) {
        material->SetFloat("_Outline", OutlinePulse(t));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

std::vector<SpotBonus> Toy::Bonuses() const {
    if (spotBonuses) return spotBonuses();
    const LevelPrefabManager* levels = LevelPrefabManager::Instance();
    return levels ? levels->bonusForSpots : std::vector<SpotBonus>{};
}

namespace {
std::vector<ToyAccuracyStageResult> LevelStages(Day::Task task) {
    std::vector<ToyAccuracyStageResult> out;
    if (const LevelPrefabManager* levels = LevelPrefabManager::Instance())
        for (const auto& record : levels->accuracyToyStagesData)
            out.push_back(ToyAccuracy::GetToyStageResult(record.get(), task));
    return out;
}
int SumOf(const std::vector<SpotBonus>& bonuses, SpotBonus::BonusType type) {
    int sum = 0;
    for (const auto& b : bonuses)
        if (b.bonusType == type) sum += b.value;
    return sum;
}
}  // namespace

// Pay for a finished toy under the given task: four times the stage money for an order or repair,
// twice the offer for an auction, and 0 for other tasks.
int Toy::GetToyDefaultMoney(int task) const {
    if (task == static_cast<int>(Day::Task::ToyOrder) || task == static_cast<int>(Day::Task::ToyRepair)) {
        const auto t = static_cast<Day::Task>(task);
        float sum = 0.0f;
        for (const auto& r : stagesResult ? stagesResult(t) : LevelStages(t)) sum += r.money;
        // The sum is cut to whole money before the factor: 10.5 and 5.25 make 15.75, so 15, and
        // pay 60 rather than 63.
        return 4 * static_cast<int>(std::trunc(sum));
    }
    if (task == static_cast<int>(Day::Task::AuctionInvite)) {
        // Without a live trade level there is no offer to pay.
        const std::optional<float> offer = lastOfferMoney ? lastOfferMoney() : std::nullopt;
        return offer ? 2 * static_cast<int>(std::trunc(*offer)) : 0;
    }
    return 0;
}

// Money bonuses are paid double: 5 and 10 give 30. Tickets follow the same rule, but likes are
// added once.
int Toy::GetToyBonusMoney() const { return 2 * SumOf(Bonuses(), SpotBonus::BonusType::Money); }

int Toy::GetToyBonusTickets() const { return 2 * SumOf(Bonuses(), SpotBonus::BonusType::Tickets); }

int Toy::GetToyLikesForFoto() const {
    float sum = 0.0f;
    // The stages are scored as for an auction, whatever task is current.
    const auto stages = stagesResult ? stagesResult(Day::Task::AuctionInvite) : LevelStages(Day::Task::AuctionInvite);
    for (const auto& r : stages) sum += r.money;
    float r = 1.0f;
    if (likesRandom) {
        r = likesRandom();
    } else {
        // Seeded once and kept between calls, so each call draws the next number; likesRandom
        // replaces the draw entirely.
        static std::mt19937 rng{std::random_device{}()};
        r = std::uniform_real_distribution<float>(0.95f, 1.05f)(rng);
    }
    const int likes = static_cast<int>(std::trunc(sum * PlayerStorage::CurrentLikesMultiplier() * r));
    // Bonus likes are added after the multiplier and the random factor, so neither changes them:
    // 20.5 with multiplier 2 and factor 1 gives 41, and a bonus of 5 makes 46.
    return likes + SumOf(Bonuses(), SpotBonus::BonusType::Likes);
}

}  // namespace tw
