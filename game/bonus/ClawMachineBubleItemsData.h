// The claw machine's capsules ("Ingame/ClawMachineBubleItemsData"): every capsule the
// machine can hold, the money capsule used as filler, and the choice of the next capsule.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/core/GameObject.h"
#include "game/state/ContentKey.h"

namespace tw {

class ClawMachineBubleItem;

// A capsule template: its name, the prize inside and the shell's colour.
struct ClawCapsuleTemplate {
    std::string name;
    ContentKey itemContentKeyInsideBuble = ContentKey::Money;
    engine::Color shellColor{1.0f, 0.6f, 0.75f, 1.0f};
};
TW_FIELDS(ClawCapsuleTemplate, name, itemContentKeyInsideBuble, shellColor)

struct ClawMachineBubleItemsData {
    static constexpr const char* ResourcePath = "Ingame/ClawMachineBubleItemsData";
    static constexpr float CapsuleRadius = 0.17f;

    std::vector<ClawCapsuleTemplate> bubleItems;
    ClawCapsuleTemplate moneyBubleItem;

    // A fresh copy of bubleItems in a new random order.
    std::vector<const ClawCapsuleTemplate*> ShuffledBubbleItems() const;
    // The first template of a shuffled copy whose prize no capsule in the machine holds and
    // that is money or not owned yet; none when no template qualifies.
    const ClawCapsuleTemplate* GetBubleItemToSpawn(const std::vector<engine::Ref<ClawMachineBubleItem>>& spawnedItems) const;
    // Whether some listed capsule holds this key (the trays' claw-prize lock look).
    bool ContainsContent(ContentKey key) const;

    // Builds a capsule from a template: a shell of two halves around the prize model, a
    // sphere collider tagged ClawMachineToy and a body (kinematic until it drops).
    static ClawMachineBubleItem* Instantiate(const ClawCapsuleTemplate& t, engine::Transform* parent);
    static const ClawMachineBubleItemsData* asset();
};
TW_FIELDS(ClawMachineBubleItemsData, bubleItems, moneyBubleItem)

}  // namespace tw
