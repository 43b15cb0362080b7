// The toy choice station, first station of a new toy: the player drags a toy from the rack
// onto the conveyor (or taps it), may swap it for another or send it back, from the second
// level on may drop a material swatch on it, and pulls the lever. The chosen toy becomes the
// level's toy; a toy of several parts switches the level to the multi-part station list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/render/Material.h"
#include "game/state/ContentKey.h"
#include "game/workshop/InteractionSpot.h"
#include "game/workshop/stations/ToyChooser/AccuracyToyChooseData.h"

namespace tw {

class DragController;
class MaterialHolder;
class ObjectHolderDragger;
class ObjectHolderGroupDragger;
class Toy;

class ToyChooser : public InteractionSpot {
public:
    static constexpr const char* TemplateName = "ToyChooser";
    static constexpr float kDropBelowY = -2.0f;      // a toy let go this low lands on the belt
    static constexpr float kShelfSlideSeconds = 0.8f;
    static constexpr float kMaterialHintDelay = 1.5f;
    static constexpr float kFinalWait = 0.5f;
    static constexpr float kMaterialJumpSeconds = 0.5f;
    static constexpr float kMaterialJumpPower = 0.1f;
    static inline const std::string ToyTag = "Toy";
    static inline const std::string MaterialTag = "MaterialHolder";
    static inline const std::string ConveyorTag = "Conveyor";

    // Scene parts (wired by the template).
    engine::Ref<engine::GameObject> materialSystem, materialSystemLevel2;
    engine::Ref<ObjectHolderDragger> objectHolderDragger, objectHolderDraggerLevel2;
    engine::Ref<ObjectHolderGroupDragger> objectHolderGroupDragger;
    // The puff where a material lands (made at a world point).
    std::function<engine::GameObject*(const engine::vec3& at)> poofParticle;
    // What a rack toy wears before a material is put on it.
    engine::Ref<MaterialHolder> defaultMaterialHolder;

    engine::Event<> OnMaterialChosed, OnToyChosed, OnLeverPressed;

    // Set on creation.
    engine::Ref<engine::GameObject> currentMaterialSystem;
    engine::Ref<ObjectHolderDragger> currentObjectHolderDragger;
    unsigned maskForToy = ~0u;
    unsigned maskForMaterial = ~0u;

    // Run state.
    engine::Ref<Toy> selectedToy;
    engine::Ref<MaterialHolder> selectedMaterial;  // the material the toy on the conveyor wears
    bool toyInterractionCompleted = false;
    bool materialInterractionCompleted = false;

    // The level's choosing station (the tutorial listens to its events), or none.
    static ToyChooser* Instance();

    void Awake() override;
    engine::Routine SpotCycle() override;
    void RefreshContent() override {}

    // The record of a choice: the kinds of the toy and of its material (Default without one).
    static AccuracyToyChooseData ChooseRecord(ContentKey toy, std::optional<ContentKey> material);
    static ToyAccuracyStageData::ItemType KindOf(ContentKey key);
    // The swatches the two shelves hold, in shelf order (the level-1 shelf has a few).
    static std::vector<ContentKey> ShelfMaterials(bool firstMaterialLevel);

    // The station's scene from primitives: the rack, the two material shelves, the drop zone
    // on the belt, the puff and the gift-box table.
    static void Build(engine::GameObject& root);

private:
protected:
    engine::Event<>* TutorialCompletingEvent(const std::string& step) override;
    engine::Event<>* TutorialHidingEvent(const std::string& step) override;

    // The dragged toy counts as dropped on the belt (ray on the belt, let go low, or a tap).
    bool IsToyDropped(const DragController& drag, engine::GameObject& dragged) const;
    engine::Routine DropToy(Toy* dragged);
    engine::Routine PutOnConveyor(Toy* toy);
    // The swatch dragged or tapped onto the toy on the conveyor, if that is what this frame is.
    Toy* MaterialTarget(const DragController& drag, engine::GameObject& dragged) const;
    engine::Routine DropMaterial(MaterialHolder* holder, Toy* toy);
    void DressInDefault(Toy& toy) const;
    // The conveyor is empty again: no toy, no material, no lever.
    void ClearConveyor();
    void SlideShelfIn();
};

}  // namespace tw
