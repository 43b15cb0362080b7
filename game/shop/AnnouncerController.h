// The unlock announcer: a full-screen overlay over the shop that pops one spinning tile per
// newly unlocked item (at most six), waits for a tap anywhere, clears the saved list of new
// keys and hands back to the shop's decision step. It builds its own overlay when it wakes.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/Singleton.h"
#include "game/state/ContentKeysData.h"

namespace tw {

class ShopController;

// One tile: its card animator has the triggers "ShowContent", "HideContent" and the bool
// "RotateContent".
class AnnouncerContent : public engine::Component {
public:
    engine::Ref<engine::anim::Animator> contentAnimator;
    engine::Transform* parrentForVisual = nullptr;  // part of the tile
    engine::Ref<engine::ui::Text> nameText;

    void Show(const DataRelatedToContentKey& data);
    void Hide();
    // Moves the tile's parts half a cell to the right: the last tile of an odd count sits
    // alone in its row of two.
    void CenterVisual();

    static constexpr float kCenterOffset = 450.0f;
};

class AnnouncerController : public Singleton<AnnouncerController> {
public:
    engine::Transform* announcerContentParent = nullptr;  // part of the overlay
    engine::Ref<engine::ui::GridLayoutGroup> contentGridLayoutGroup;
    engine::Ref<engine::GameObject> announcerParrent;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> contentNameText;
    engine::Ref<engine::GameObject> tapToContinueVisual;
    std::vector<DataRelatedToContentKey> contentData;
    std::vector<engine::Ref<AnnouncerContent>> instantiatedContent;
    bool isWaitingForInput = false;
    ShopController* shopController = nullptr;

    static constexpr int kMaxTiles = 6;
    static constexpr float kFadeIn = 0.6f;
    static constexpr float kTileInterval = 0.2f;
    static constexpr float kTileDestroy = 0.15f;
    static constexpr float kEndDelay = 0.35f;
    static constexpr float kFadeOut = 0.5f;

    // Entry for the shop's decision step.
    static void StartAnnouncerCycle(ShopController& shop);
    void StartCycle(ShopController& shop);
    void SetScaleAnnouncer(bool isZero);
    void ReadyForTap(bool isReady);

    // Tile scale for a count of new entries (before trimming to six).
    static float TileScale(size_t count);

    void Awake() override;
    void Update() override;

private:
    void BuildOverlay();
    void ShowContent();
    void HideContent();
    void EndAnnouncerCycle();
};

}  // namespace tw
