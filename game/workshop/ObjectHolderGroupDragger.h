// The toy rack of the choosing station: filled with the toys the current order allows, it
// moves every toy's hanger point along its path, evenly spaced, first toy in the middle. A
// finger scrolls it (x 4) between its bounds, it glides on, snaps a toy to the middle, clicks
// every 2 units and opens with a preview scroll before the player may touch it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/path/BezierPath.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "game/state/ContentKey.h"
#include "game/state/CustomersOrder.h"

namespace tw {

class Toy;

class ObjectHolderGroupDragger : public engine::Component {
public:
    static constexpr float kScrollFactor = 4.0f;
    static constexpr float kClickEvery = 2.0f;
    static constexpr float kClickPollSeconds = 0.05f;
    static constexpr float kSnapTolerance = 1e-4f;

    // What a fill puts on the rack, in rack order, with the counts the preview reads.
    struct Choice {
        std::vector<ContentKey> toys;
        int unlockedItemsCount = 0;
        int insertPosition = 0;
        bool known = true;  // false: the order type has no rack
    };
    // The rack's toys for an order at a level (index 0 is the very first level).
    static Choice ChooseToys(const CustomersOrder& order, int levelIndex);

    engine::path::BezierPath path;  // in the space of toysRoot
    engine::Ref<engine::GameObject> toysRoot;
    // Makes the hanger model under a point (none: points without hangers).
    std::function<engine::GameObject*(engine::Transform*)> hanger;
    engine::vec3 hangerPosition{0.0f}, hangerScale{1.0f};
    float distanceBetweenObjects = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> objectHolders;  // the "ToyPoint"s
    std::vector<engine::Ref<Toy>> createdToyes;
    // What every toy on the rack wears until a material is put on it: the choosing station's
    // default material holder.
    engine::render::MaterialPtr defaultMaterial;
    ContentKey defaultMaterialKey = ContentKey::None;
    // Whether the rack toys' parts are skinned while off screen (set by the choosing station).
    bool meshOffscreenUpdateEnabled = true;
    std::vector<float> objectHolderDistances;
    std::vector<float> distancesOnPath;
    float middleDist = 0.0f;
    float leftBound = 0.0f, rightBound = 0.0f;
    unsigned mask = ~0u;
    bool isCanDrag = false;
    bool isStarted = false, isCheckedDragging = false;
    engine::vec3 worldPoint{0.0f}, startDraggingPoint{0.0f};
    float checkSound = 0.0f;
    int unlockedItemsCount = 0, insertPosition = 0;
    bool flag = false;
    engine::Event<> OnObjectHolderGroupDragged;
    engine::Event<> OnScrollToys;

    void Awake() override;
    void Update() override;

    // Fills the rack for the current order (LevelPrefabManager); false for an order type
    // without a rack, which is logged.
    bool Initialize();
    bool Fill(const Choice& choice);
    void ClearToys();
    void RefreshHolder();
    void SetMeshOffscreenUpdateEnabled(bool enabled);
    void Move(float delta);
    void MoveToClosestPoint();
    engine::Routine InertionMove(float delta);
    engine::Routine CalibrateMove(float target);
    engine::Routine CheckPos();
    engine::Routine PreviewItems();
    // The rack copy of a toy that was just obtained is rebuilt with its new state.
    void RefreshToy(ContentKey key);
    float FirstDistance() const { return objectHolderDistances.empty() ? 0.0f : objectHolderDistances.front(); }
    float LastDistance() const { return objectHolderDistances.empty() ? 0.0f : objectHolderDistances.back(); }
    // Clicks of the scroller sound so far (one per 2 units of travel of the first toy).
    int clicks = 0;

private:
    engine::vec3 RayPoint() const;
    void PlacePoint(size_t k);
    Toy* MakeToy(ContentKey key, engine::Transform* point);
    void OnDestroy() override;
    bool calibrating_ = false;
};

}  // namespace tw
