// A prize capsule of the claw machine: a two-part shell around a prize model. It falls into
// the machine from a spawn point, is carried by the claw, and opens on the prize screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/ToyCreateItem.h"

namespace tw {

class ClawMachineBubleItem : public ToyCreateItem {
public:
    // The tag every capsule collider carries (the machine's trigger volumes look for it).
    static constexpr const char* ClawMachineToyTag = "ClawMachineToy";
    static constexpr int MoneyPrize = 200;

    ContentKey itemContentKeyInsideBuble = ContentKey::Money;
    engine::Ref<engine::GameObject> topCap;
    engine::Ref<engine::GameObject> downCap;
    engine::Ref<engine::physics::Rigidbody> itemRigidbody;
    engine::Ref<engine::physics::Collider> itemCollider;

    ContentKey ItemContentKeyInsideBuble() const { return itemContentKeyInsideBuble; }
    // A capsule has no price tag and no video lock, and none of the tray item's set-up.
    std::string GetPaidItem() const override { return {}; }
    std::string GetRewardedVideoContentItem() const override { return {}; }
    void Initialize() override {}
    void Awake() override;

    // Held by the claw or the prize screen (collider off, kinematic, under `captureParent`),
    // or free again (collider on, dynamic, detached).
    void SetCapture(bool isCapture, engine::Transform* captureParent);
    // The capsule and every child on layer 5, the UI layer.
    void SetUILayer();
    // The opening on the prize screen (money and content capsules open alike).
    void AnimatePrize();

private:
    void AnimateMoneyContent();
    void AnimateDefaultContent();
};

}  // namespace tw
