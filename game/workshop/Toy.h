// The toy a workshop level builds: an articulated, paintable character that hangs on the
// choosing station's rack, jumps onto the conveyor, is inflated, painted, bathed, stickered and
// dressed, and is finally kept for delivery. Its templates come from ToyTemplates; this class
// holds what every copy does: filling and joint springs, rack and conveyor moves, accessory
// slots, lock visuals, painting set-up with its coverage counters, and the pay formulas.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/ColorCounter.h"
#include "engine/paint/PaintLayer.h"
#include "engine/paint/UndoStack.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/state/AccesoirLocation.h"
#include "game/state/ContentKey.h"
#include "game/state/Day.h"
#include "game/state/SpotBonus.h"
#include "game/state/ToyCreateItem.h"
#include "game/workshop/ToyAccesoirHolder.h"
#include "game/workshop/ToyAccuracyStageResult.h"

namespace tw {

struct ToyData {
    ContentKey contentKey{};
    int toyID = 0;
    std::vector<ContentKey> accesoirIds;
    engine::render::MaterialPtr toyMaterial;
    ContentKey materialID{};
    std::string toyPaintableTextureName;
    std::vector<uint8_t> textureBytes;
    float toyFillingAmount = 0.0f;
};

class Toy : public ToyCreateItem {
public:
    struct MeshRendererWithCollider {
        engine::Ref<engine::render::SkinnedMeshRenderer> renderer;
        engine::Ref<engine::physics::MeshCollider> paintingCollider;
        std::vector<engine::Ref<engine::physics::Collider>> additionalPaintingCollider;
    };
    // The painting component of one part: its layer and its two counters.
    struct PartPainting {
        engine::paint::PaintLayerPtr layer;
        std::shared_ptr<engine::paint::ChannelCounter> channelCounter;
        std::shared_ptr<engine::paint::ColorCounter> colorCounter;
    };
    static constexpr int PaintTextureSize = 512;

    // Authored (wired by the template generator).
    // The bones' objects (their transforms are the hip and head-top transforms).
    engine::Ref<engine::GameObject> hipTransform, topHeadTransform;
    std::vector<engine::Ref<engine::physics::ConfigurableJoint>> joints;
    std::vector<engine::Ref<engine::GameObject>> transforms;  // rest pose of joints[i]
    engine::Ref<engine::GameObject> ragdoll;
    std::vector<MeshRendererWithCollider> meshRenderersWithColliders;
    engine::Ref<engine::physics::CapsuleCollider> capsuleCollider;
    engine::Ref<ToyAccesoirHolder> accesoirHolder;
    engine::vec3 rotationConveyor{0.0f}, deltaConveyor{0.0f};
    engine::vec3 rotationFiller{0.0f}, deltaFiller{0.0f};
    float maxSecondsToGetFulls = 2.5f;
    float configurableJointMultiplyParam = 1.0f;
    float maximumAngularSpring = -1.0f;
    bool isAdultToy = false;
    bool isNeedToUpdateVisual = true;
    bool isMaterialAdded = false;  // set by the choosing station once a material is applied
    engine::Ref<engine::GameObject> lockRoot;
    engine::Ref<engine::ui::Text> lockText;
    engine::render::MaterialPtr highlightedMaterial;

    // Run-time state.
    engine::vec3 capsuleColliderCenter{0.0f};
    engine::vec3 hipPosition{0.0f};
    engine::quat hipRotation{1, 0, 0, 0};
    engine::vec3 startHipLocalPosition{0.0f};
    engine::quat startHipLocalRoatation{1, 0, 0, 0};
    engine::vec3 startTransformPosition{0.0f};
    engine::Ref<engine::GameObject> startTransformParent;  // none: the scene root
    std::vector<engine::vec3> holderBonesPositions;
    std::vector<engine::quat> holderBonesRotations;
    float currentSecondsToGetFull = 0.0f;
    ContentKey materialKey{};
    std::map<ContentKey, AccesoirLocation> accesoirDict;
    engine::render::MaterialPropertyBlock materialPropertyBlock;
    std::shared_ptr<engine::paint::ChannelCounter> ChannelCounter;  // the last part's
    std::shared_ptr<engine::paint::ColorCounter> ColorCounter;      // the last part's
    std::vector<PartPainting> partPaintings;                          // every part's, in part order
    engine::RoutineHandle materialHighlightingCoroutine;

    // Seams for tests and for issues still to come: the stage results of the level under a
    // task's rules, the won station bonuses, the trade level's offer (none while no trade
    // level runs), the likes factor draw, and the accessory station's reset of a placed item.
    std::function<std::vector<ToyAccuracyStageResult>(Day::Task)> stagesResult;
    std::function<std::vector<SpotBonus>()> spotBonuses;
    static inline std::function<std::optional<float>()> lastOfferMoney;
    std::function<float()> likesRandom;
    static inline std::function<void(ContentKey)> resetPlacedAccesoir;
    // Builds an accessory's model into its (empty) object the first time it is worn.
    static inline std::function<void(ContentKey, engine::GameObject&)> buildAccesoirModel;

    engine::Transform* Hip() const;
    engine::Transform* TopHead() const;
    int id() const { return static_cast<int>(contentKey) - 100; }

    std::string GetPaidItem() const override;
    std::string GetRewardedVideoContentItem() const override;
    void Initialize() override;
    void RefreshAvailabilityVisual() override;
    void LoadMaterial(const engine::render::MaterialPtr&) {}

    void InitTransform();
    void FillToy(float seconds);
    void ChangeConfigurableJoint();
    // The current drive spring (what ChangeConfigurableJoint gives every joint).
    float JointSpring() const;
    void SetHipToStartPosition();
    void MoveHipToStartPosition();
    void InitBones();
    void SetRagdollActive(bool active);
    void ConnectHip();
    void UnConnectHip();
    void ConnectTopHead();
    void UnConnectTopHead();
    void RotateCapsuleColliderHorizontal();
    void RotateCapsuleColliderVertical();
    engine::Routine MoveToyOnConveyor(engine::Transform* middlePoint);
    engine::Routine MoveToyOnHolder();
    // The joints ShakeBody shakes (none for the giraffe or fewer than three joints).
    std::vector<engine::physics::ConfigurableJoint*> ShakenJoints() const;
    void ShakeBody();

    void SetMaterial(const engine::render::MaterialPtr& material, ContentKey key);
    void SetColor(const engine::Color& colour);
    void SetTexture(const engine::render::TexturePtr& texture);

    void SetAccesoir(ContentKey key, AccesoirLocation location);
    void UnsetAccesoir(AccesoirLocation location);
    void UnsetAllAccesories();
    void UnsetAllAccesoriesForBathSpot();
    void SetAllAccesoirs(const ToyData& toyData);

    void ActivatePainting();
    void BakeMeshCollider();
    // The painted share of every part together (0..1): sum of alpha counts over the sum of
    // totals, by the percentage rule.
    double Coverage() const;
    // One part's painted share in percent (its own channel counter).
    double PartPercent(size_t part) const;
    // The undo states of every part's paint (made on first use, holding the parts painted now).
    engine::paint::UndoStack& UndoStates();
    engine::GameObject* CombineSkinnedMeshRenderers(const std::vector<engine::render::SkinnedMeshRenderer*>& renderers);

    void TriggerClearPartHighlighting();
    void StopClearPartHighlighting();
    // The pulse's outline width t seconds after it started.
    static float OutlinePulse(float t);

    int GetToyDefaultMoney(int task) const;
    int GetToyBonusMoney() const;
    int GetToyBonusTickets() const;
    int GetToyLikesForFoto() const;

private:
    engine::Routine PulseOutline(engine::render::MaterialPtr material);
    engine::Routine TickCounters();
    std::vector<SpotBonus> Bonuses() const;
    engine::RoutineHandle countersRoutine_;
    std::unique_ptr<engine::paint::UndoStack> undoStates_;
};

}  // namespace tw
