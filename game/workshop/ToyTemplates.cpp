/*
 * Turns the toy descriptions into prefabs and boot checks. Register gives each usable catalogue
 * row a prefab builder, which calls Build for the meshes shared by the toy's copies and
 * Instantiate for the objects of one copy: bones, bodies and joints, painted parts, details,
 * accessory anchors, pick capsule and lock. RegisterChecks goes through the same catalogue and
 * hands each description to Check, which lists its problems without building anything. The mesh
 * cache and the check counter are the state kept here between calls.
 */
#include "game/workshop/ToyTemplates.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/StorageSettings.h"
#include "game/workshop/RagdollFixer.h"
#include "game/workshop/Toy.h"
#include "game/workshop/ToyMeshBuilder.h"
#include "game/workshop/WorkshopLayers.h"

namespace tw {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::vec3;
using engine::render::MeshPtr;

constexpr int kToyLayer = WorkshopLayers::Toy;

// What a template shares between its copies.
struct Built {
    ToyDescription d;
    std::vector<std::string> boneNames;
    // Entry i belongs to d.parts[i], as detailMeshes[i] does to d.details[i]; Instantiate relies
    // on these matching orders.
    std::vector<MeshPtr> partMeshes;
    std::vector<MeshPtr> detailMeshes;
    MeshPtr lockBody, lockShackle;
};

// Nothing here removes an entry, so a description changed after its first build is not picked up.
// The stored pointer also keeps a Built alive while Register's builder uses it by reference.
std::map<std::string, std::shared_ptr<const Built>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Built>> cache;
    return cache;
}

// Counts the descriptions that loaded and reached Check; one that fails to load is not counted,
// and a repeated run counts again.
int checkedCount = 0;

// Returns the first bone of that name or null; callers then use the origin as the bone's position.
const ToyDescription::Bone* FindBone(const ToyDescription& d, const std::string& name) {
    for (const auto& b : d.bones)
        if (b.name == name) return &b;
    return nullptr;
}

// The cache is written last, so an exception from Load leaves no half-built entry behind.
std::shared_ptr<const Built> Build(const std::string& key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto b = std::make_shared<Built>();
    b->d = engine::Assets::Load<ToyDescription>(ToyDescription::Folder + key);
    std::vector<engine::mat4> bindPoses;
    float floorY = 1e9f;
    for (const auto& bone : b->d.bones) {
        b->boneNames.push_back(bone.name);
        // Bones rest without rotation, so the inverse is a plain shift: for a bone at y = 0.5, a
        // vertex at 0.5 comes to 0 in the bone's space.
        bindPoses.push_back(glm::inverse(engine::TRS(bone.position, engine::quat(1, 0, 0, 0), vec3(1.0f))));
    }
    // The floor is taken over all parts before the first mesh is built, so that they sag towards
    // the same height. A shape centred at y = 0.3 and 0.4 tall puts it at 0.1; the shape's
    // rotation is not considered.
    for (const auto& part : b->d.parts)
        for (const auto& s : part.shapes) floorY = std::min(floorY, s.position.y - 0.5f * s.size.y);
    for (const auto& part : b->d.parts) b->partMeshes.push_back(ToyMeshBuilder::BuildPart(part, b->boneNames, bindPoses, floorY));
    for (const auto& detail : b->d.details) b->detailMeshes.push_back(ToyMeshBuilder::BuildShape(detail));
    b->lockBody = engine::render::CreateRoundedBox(vec3(0.26f, 0.22f, 0.1f), 0.05f, 3);
    b->lockShackle = engine::render::CreateTorus(0.08f, 0.025f, 20, 8);
    cache[key] = b;
    return b;
}

GameObject* Child(const std::string& name, Transform* parent, vec3 localPosition = vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

void Instantiate(GameObject& root, const Built& b) {
    const ToyDescription& d = b.d;
    WorkshopLayers::Define();
    GameObject* armature = Child("Armature", &root.transform());
    std::map<std::string, GameObject*> bones;
    std::vector<Transform*> boneList;
    for (const auto& bone : d.bones) {
        // Parents must come before their children in the description: a parent not created yet is
        // not found here, and the bone goes under the armature.
        GameObject* parent = bone.parent.empty() ? armature : bones.count(bone.parent) ? bones[bone.parent] : armature;
        const ToyDescription::Bone* pb = FindBone(d, bone.parent);
        // Positions are given in the toy's space, so the parent's is subtracted: a bone at y = 0.8
        // under one at 0.5 gets the local height 0.3. This works because resting bones have no
        // rotation or scale.
        GameObject* go = Child(bone.name, &parent->transform(), bone.position - (pb ? pb->position : vec3(0.0f)));
        bones[bone.name] = go;
        // Must keep the order of boneNames in Build, since the vertices' bone indices refer to it.
        boneList.push_back(&go->transform());
    }
    Toy* toy = root.AddComponent<Toy>();
    GameObject* hip = d.bones.empty() ? nullptr : bones[d.bones.front().name];
    GameObject* top = bones.count(d.topHeadBone) ? bones[d.topHeadBone] : nullptr;
    GameObject* rest = Child("RestPose", &root.transform());
    // Holds plain objects that store the bones' rest positions, and is kept inactive.
    rest->SetActive(false);
    for (size_t i = 0; i < d.bones.size(); ++i) {
        GameObject* go = bones[d.bones[i].name];
        auto* body = go->AddComponent<engine::physics::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetMass(0.2f);
        // The bones follow their joints' poses and the moves' tweens; the hip and head-top
        // switch gravity and kinematic as the toy hangs or lies, without falling away.
        body->SetConstraints(engine::physics::RigidbodyConstraints::FreezeAll);
        // The hip and the head-top get a body but no joint, and so no rest pose entry either.
        if (i == 0 || go == top) continue;
        // A missing or unknown parent connects the joint to the hip.
        GameObject* parent = bones.count(d.bones[i].parent) ? bones[d.bones[i].parent] : hip;
        auto* joint = go->AddComponent<engine::physics::ConfigurableJoint>();
        joint->SetConnectedBody(parent ? parent->GetComponent<engine::physics::Rigidbody>() : nullptr);
        const vec3 lim = d.bones[i].limit;
        // One x value serves both directions: the default 30 allows -30 to 30 degrees.
        joint->SetLowAngularXLimit({-lim.x});
        joint->SetHighAngularXLimit({lim.x});
        joint->SetAngularYLimit({lim.y});
        joint->SetAngularZLimit({lim.z});
        toy->joints.push_back(joint);
        GameObject* pose = Child(d.bones[i].name, &rest->transform(), go->transform().localPosition());
        // Pushed together with the joint above, so joints[i] and transforms[i] describe the same
        // bone.
        toy->transforms.push_back(pose);
    }
    toy->hipTransform = hip;
    toy->topHeadTransform = top;

    // The ragdoll: the hip's contact body, on only while the toy lies on the conveyor.
    if (hip) {
        GameObject* ragdoll = Child("Ragdoll", &hip->transform());
        auto* c = ragdoll->AddComponent<engine::physics::SphereCollider>();
        // The default capsule radius 0.4 gives 0.32; very thin toys still get 0.1.
        c->SetRadius(std::max(0.1f, d.capsule.radius * 0.8f));
        ragdoll->AddComponent<RagdollFixer>();
        ragdoll->SetActive(false);
        toy->ragdoll = ragdoll;
    }

    // The paintable parts.
    auto material = engine::render::Material::Create("Toon", engine::Color::white());
    material->SetFloat("_Outline", 0.0f);
    material->SetFloat("_PaintOver", 1.0f);  // paint shows in its own colour over the design
    material->SetColor("_OutlineColor", engine::Color(1.0f, 0.95f, 0.35f));
    for (size_t p = 0; p < b.partMeshes.size(); ++p) {
        GameObject* go = Child("Part_" + d.parts[p].name, &root.transform());
        auto* r = go->AddComponent<engine::render::SkinnedMeshRenderer>();
        r->SetSharedMesh(b.partMeshes[p]);
        r->SetBones(boneList);
        if (hip) r->SetRootBone(&hip->transform());
        r->SetSharedMaterial(material);
        // Blend shape 0 is the deflated form, so a new toy starts out fully flat.
        r->SetBlendShapeWeight(0, 100.0f);
        auto* collider = go->AddComponent<engine::physics::MeshCollider>();
        collider->SetSharedMesh(b.partMeshes[p]);
        toy->meshRenderersWithColliders.push_back({r, collider, {}});
    }

    // Unpainted face details on the head (or the bone they name).
    for (size_t i = 0; i < b.detailMeshes.size(); ++i) {
        const auto& s = d.details[i];
        // A detail that names no bone goes on the head; a name that is not found falls back to the
        // hip, and without a hip the detail is left out.
        const std::string boneName = s.bone.empty() ? d.headBone : s.bone;
        GameObject* bone = bones.count(boneName) ? bones[boneName] : hip;
        const ToyDescription::Bone* bd = FindBone(d, boneName);
        if (!bone) continue;
        // BuildShape dropped the position and rotation, so both are applied here, the position
        // relative to the bone: an eye at y = 1.1 on a head at 1.0 sits at 0.1.
        GameObject* go = Child("Detail", &bone->transform(), s.position - (bd ? bd->position : vec3(0.0f)));
        go->transform().SetLocalEulerAngles(s.rotation);
        go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(b.detailMeshes[i]);
        go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
            engine::render::Material::Create("Toon", engine::Color::white()));
    }

    // Accessory anchors with the toy's own (hidden) accessory objects.
    auto* holder = root.AddComponent<ToyAccesoirHolder>();
    for (const auto& a : d.anchors) {
        const auto location = static_cast<AccesoirLocation>(a.location);
        // Body accessories follow the spine, or the first bone when there is no "Spine"; the other
        // slots follow the head. front() needs a description with at least one bone.
        const std::string boneName = location == AccesoirLocation::Body ? (FindBone(d, "Spine") ? "Spine" : d.bones.front().name) : d.headBone;
        GameObject* bone = bones.count(boneName) ? bones[boneName] : hip;
        if (!bone) continue;
        const ToyDescription::Bone* bd = FindBone(d, boneName);
        GameObject* anchor = Child(std::string("Anchor_") + AccesoirLocationName(location), &bone->transform(),
                                   a.position - (bd ? bd->position : vec3(0.0f)));
        anchor->transform().SetLocalEulerAngles(a.rotation);
        // The scale sits on the anchor, so it applies to the accessories placed under it.
        anchor->transform().SetLocalScale(vec3(a.scale));
        for (const std::string& key : a.accesoirs) {
            // The object starts empty and is named by its accessory key; the hook set in Register
            // can add the model to such an object.
            GameObject* item = Child(key, &anchor->transform());
            item->SetActive(false);
            holder->rawAccesoirs.push_back(item);
        }
    }
    // Runs after the loop, when rawAccesoirs holds the accessories of all the anchors.
    holder->Validate();
    toy->accesoirHolder = holder;

    // The pick capsule on a direct child of the root (the drag input takes the hit's parent).
    GameObject* pick = Child("Capsule", &root.transform());
    pick->SetTag("Toy");
    pick->SetLayer(kToyLayer);
    auto* capsule = pick->AddComponent<engine::physics::CapsuleCollider>();
    capsule->SetCenter(d.capsule.center);
    capsule->SetRadius(d.capsule.radius);
    capsule->SetHeight(d.capsule.height);
    capsule->SetDirection(1);
    toy->capsuleCollider = capsule;
    toy->dragCollider = capsule;
    root.SetTag("Toy");
    root.SetLayer(kToyLayer);

    // The lock sign over the toy's head with its day text.
    GameObject* lock = Child("Lock", &root.transform(), d.capsule.center + vec3(0.0f, d.capsule.height * 0.5f + 0.25f, -0.3f));
    GameObject* lockBody = Child("LockBody", &lock->transform());
    lockBody->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(b.lockBody);
    lockBody->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
        engine::render::Material::Create("Toon", engine::Color(0.98f, 0.78f, 0.3f)));
    GameObject* shackle = Child("LockShackle", &lock->transform(), vec3(0.0f, 0.12f, 0.0f));
    shackle->transform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
    shackle->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(b.lockShackle);
    shackle->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(
        engine::render::Material::Create("Toon", engine::Color(0.7f, 0.72f, 0.78f)));
    GameObject* text = Child("DayText", &lock->transform(), vec3(0.0f, -0.2f, 0.0f));
    toy->lockText = text->AddComponent<engine::ui::Text>();
    lock->SetActive(false);
    toy->lockRoot = lock;

    toy->rotationConveyor = d.rotationConveyor;
    toy->deltaConveyor = d.deltaConveyor;
    toy->rotationFiller = d.rotationFiller;
    toy->deltaFiller = d.deltaFiller;
    toy->maxSecondsToGetFulls = d.maxSecondsToGetFulls;
    toy->configurableJointMultiplyParam = d.configurableJointMultiplyParam;
    toy->maximumAngularSpring = d.maximumAngularSpring;
    toy->isAdultToy = d.isAdultToy;
}

}  // namespace

void ToyTemplates::Register() {
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    // Without the catalogue no prefab is registered, and the accessory hook is not set either.
    if (!storage) return;
    for (const StorageSettings::ToyData& row : storage->allToysData) {
        if (row.toy.empty()) continue;
        const std::string key = ContentKeyName(row.key);
        // Rows without a prefab name or a loadable description are skipped here; RegisterChecks
        // still covers them.
        if (!engine::Assets::TryLoad<ToyDescription>(ToyDescription::Folder + key)) continue;
        const ContentKey contentKey = row.key;
        // The key and content key are captured by value because the builder outlives this loop.
        // Build is called inside it, so the meshes are made at the first use of the toy, not at
        // registration.
        engine::Prefab::Register(row.toy, [key, contentKey](GameObject& root) {
            Instantiate(root, *Build(key));
            // Must follow Instantiate, which adds the Toy component.
            if (Toy* toy = root.GetComponent<Toy>()) toy->contentKey = contentKey;
        });
    }
    Toy::buildAccesoirModel = [](ContentKey key, GameObject& go) {
        const StorageSettings* s = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
        if (!s) return;
        // The first entry with the key wins; an unknown key leaves the object without a model.
        for (const auto& a : s->AllAccesoirs())
            if (a.contentKey == key) {
                ItemModelBuilder::Accessory(a.parts, &go.transform());
                return;
            }
    };
}

// Collects every problem instead of stopping at the first; an empty list means the description
// passed.
std::vector<std::string> ToyTemplates::Check(const std::string& key, const ToyDescription& d, int meshParts,
                                             const StorageSettings& storage) {
    std::vector<std::string> problems;
    const std::string f = std::string(ToyDescription::Folder) + key + ": ";  // the boot check names the file
    if (d.parts.empty()) problems.push_back(f + "parts: a toy needs at least one part");
    if (static_cast<int>(d.parts.size()) != meshParts)
        problems.push_back(f + "parts: " + std::to_string(d.parts.size()) + " parts, but the catalogue's meshParts is " +
                           std::to_string(meshParts));
    // Written as a negated comparison so that NaN is reported too, as in the spring factor test
    // below, which does allow 0.
    if (!(d.maxSecondsToGetFulls > 0.0f))
        problems.push_back(f + "maxSecondsToGetFulls: " + std::to_string(d.maxSecondsToGetFulls) +
                           " must be above 0 (the filling divides by it)");
    if (!(d.configurableJointMultiplyParam >= 0.0f))
        problems.push_back(f + "configurableJointMultiplyParam: negative spring factor");
    if (d.bones.empty()) problems.push_back(f + "bones: no hip");
    std::set<std::string> boneNames;
    for (const auto& b : d.bones) boneNames.insert(b.name);
    if (!boneNames.count(d.headBone)) problems.push_back(f + "headBone: no bone " + d.headBone);
    if (!boneNames.count(d.topHeadBone)) problems.push_back(f + "topHeadBone: no bone " + d.topHeadBone);
    for (size_t p = 0; p < d.parts.size(); ++p) {
        if (d.parts[p].shapes.empty()) problems.push_back(f + "parts[" + std::to_string(p) + "]: no shapes");
        // Without this report a misspelt bone would go unnoticed, because BuildPart binds such a
        // shape to bone 0.
        for (const auto& s : d.parts[p].shapes)
            if (!boneNames.count(s.bone))
                problems.push_back(f + "parts[" + std::to_string(p) + "]: shape on unknown bone " + s.bone);
    }
    std::set<int> slots;
    for (size_t i = 0; i < d.anchors.size(); ++i) {
        const auto& a = d.anchors[i];
        const std::string af = f + "anchors[" + std::to_string(i) + "]";
        if (a.location < 0 || a.location > 4) {
            problems.push_back(af + ".location: " + std::to_string(a.location) + " is no accessory slot");
            // An anchor with a bad location, say 7, fills no slot and its accessories are not
            // looked at.
            continue;
        }
        slots.insert(a.location);
        for (const std::string& name : a.accesoirs) {
            const auto k = ContentKeyFromName(name);
            const auto& all = storage.AllAccesoirs();
            // The name must be a known key and its catalogue slot must equal the anchor's: an
            // accessory of slot 2 listed on an anchor of slot 3 is reported.
            const bool ok = k && std::any_of(all.begin(), all.end(), [&](const auto& t) {
                                return t.contentKey == *k && static_cast<int>(t.location) == a.location;
                            });
            if (!ok) problems.push_back(af + ".accesoirs: " + name + " is no accessory of that slot");
        }
    }
    // Each of the slots 0 to 4 needs an anchor, even one that lists no accessories.
    for (int s = 0; s < 5; ++s)
        if (!slots.count(s))
            problems.push_back(f + "anchors: no anchor for " + AccesoirLocationName(static_cast<AccesoirLocation>(s)));
    return problems;
}

void ToyTemplates::RegisterChecks() {
    const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
    if (!storage) return;  // the catalogue's own check reports it
    for (const auto& row : storage->allToysData) {
        const std::string key = ContentKeyName(row.key);
        // Copied out of the row, as the check runs later and loads the catalogue afresh.
        const int meshParts = row.meshParts;
        AssetChecks::Register(ToyDescription::Folder + key, [key, meshParts] {
            const StorageSettings* s = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
            if (!s) return std::vector<std::string>{};
            const ToyDescription* d = nullptr;
            try {
                // Load is used rather than TryLoad so that the exception's message ends up in the
                // list of problems.
                d = &engine::Assets::Load<ToyDescription>(ToyDescription::Folder + key);
            } catch (const std::exception& e) {
                return std::vector<std::string>{e.what()};
            }
            ++checkedCount;
            return Check(key, *d, meshParts, *s);
        });
    }
}

int ToyTemplates::CheckedCount() { return checkedCount; }

}  // namespace tw
