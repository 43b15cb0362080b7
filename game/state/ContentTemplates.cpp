#include "game/state/ContentTemplates.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/ItemModelBuilder.h"
#include "game/state/PaidItem.h"
#include "game/state/RewardedVideoContent.h"

namespace tw {

namespace {

using engine::GameObject;
using engine::vec3;

// The tag sits at the item's foot, towards the camera; the lock over the item's middle.
constexpr vec3 kTagPosition{0.0f, -0.12f, -0.42f};
constexpr vec3 kLockPosition{0.0f, 0.5f, -0.42f};

}  // namespace

void ContentTemplates::Register() {
    engine::Prefab::Register(PriceTag, [](GameObject& root) {
        root.transform().SetLocalPosition(kTagPosition);
        root.AddComponent<PaidItem>();
    });
    engine::Prefab::Register(VideoLock, [](GameObject& root) {
        auto* lock = root.AddComponent<RewardedVideoContent>();
        GameObject* badge = ItemModelBuilder::VideoLockBadge(&root.transform());
        badge->transform().SetLocalPosition(kLockPosition);
        // The badge is what the player taps.
        badge->AddComponent<engine::physics::BoxCollider>()->SetSize(vec3(0.7f, 0.7f, 0.15f));
        lock->visualLock = badge;
        if (AddLockTrigger) AddLockTrigger(root);
    });
    engine::Prefab::Register(NewMarker, [](GameObject& root) { ItemModelBuilder::NewStar(&root.transform()); });
}

}  // namespace tw
