// Base of every piece of content the player picks from a tray or rack (toy, material swatch,
// spray colour, paint can, bath bomb, sticker, accessory, claw-machine prize, gift box). From
// the ownership state and the unlock rules it decides, once on creation, whether the item is
// free to drag, carries a price tag (PaidItem) or a rewarded-video lock, and it can show the
// "new" marker.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/state/ContentKey.h"

namespace tw {

class PaidItem;
class RewardedVideoContent;

class ToyCreateItem : public engine::Component {
public:
    static constexpr engine::vec3 MarkerLocalPosition{0.35f, 0.6f, -0.15f};
    static constexpr float MarkerScale = 0.05f;

    // The collider the drag input picks the item by: enabled exactly when the content is owned.
    engine::Ref<engine::physics::Collider> dragCollider;
    ContentKey contentKey = ContentKey::None;
    engine::Ref<PaidItem> paidContent;                         // the attached price tag, or none
    engine::Ref<RewardedVideoContent> rewardedVideoContentItem;  // the attached video lock, or none
    engine::Ref<engine::GameObject> markerInstance;            // the "new" marker, or none

    virtual ContentKey GetContentKey() const { return contentKey; }
    // The key's name in lower case ("toy_cactus").
    virtual std::string AnalyticsKey() const;
    // The price tag and video lock templates of this kind (prefab names; empty: none).
    virtual std::string GetPaidItem() const = 0;
    virtual std::string GetRewardedVideoContentItem() const = 0;
    // Run once when the item is created: owned, priced, video-locked or merely unlocked.
    virtual void Initialize();
    virtual void ShowMarker();
    // Enables the drag collider when the content is owned, disables it otherwise.
    virtual void RefreshAvailabilityVisual();
    void HideMarker();
    // Shows or hides the attached price tag and video lock (reward views hide them).
    void SetAdditionalContentEnabled(bool enable);

    // Whether the bonus bubbles offer this key (answered by the bubbles once that subsystem
    // has set the test; false until then).
    static bool IsBubbleContent(ContentKey key);
    static void SetBubbleContentTest(std::function<bool(ContentKey)> test);

protected:
    // Attaches the kind's video lock with the attention flag; false when there is no template.
    bool AttachVideoLock(bool isNeededAdditionalVisual);
    // For a toy: no progress entry, or its entry is due at the current day and stage.
    bool IsToyDue() const;
};

}  // namespace tw
