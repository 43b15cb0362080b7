// The returning player's wheel on the loading screen, when the player comes back 12 hours
// or more after the last entry: its tiles show content the player does not own, the spin's
// end is set by how many of the listed contents the player already owns, and the winning
// tile's content is unlocked and owned, with its order started first by the shop. The prize
// is paid before the start-up hears that the wheel ended, so the save that follows keeps it.
#pragma once

#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/state/CustomersOrder.h"
#include "game/state/IStartupWheel.h"

namespace tw {

class NotificationFortuneWheel : public engine::Component, public IStartupWheel {
public:
    struct WheelTileContent {
        engine::ui::SpritePtr sprite;  // none: drawn from the content's model
        ContentKey contentKey = ContentKey::None;
        CustomersOrder order;
    };
    struct WheelTile {
        float startRotation = 0.0f, endRotation = 0.0f;  // final wheel angles that make it win
        engine::Ref<engine::GameObject> prizeTransform;
        engine::Ref<engine::ui::Image> spriteRenderer;
        std::optional<WheelTileContent> tileContent;
    };

    // The order the shop starts next (none until a prize is taken).
    static inline std::optional<CustomersOrder>& order = StartupWheelOrder::order;

    engine::Ref<engine::GameObject> spinningObject;
    engine::Ref<engine::GameObject> buttonSpin, buttonGet;
    engine::Ref<engine::GameObject> middlePosition;  // not read
    float rotationTime = 5.0f;
    float targetZAngle = 2520.0f;  // seven full turns
    bool isRotating = false;
    float startZAngle = 0.0f;
    std::vector<WheelTile> wheelTiles;
    std::vector<WheelTileContent> wheelTileContents;  // in priority order
    int resultTile = -1;
    int unlockedContentCount = 0;

    void Awake() override;
    bool HasContentToShow() const override;
    void Initialize() override;
    void Spin();
    engine::Routine StartRotation(float time, float angle);
    void GetPrize();

    // 173, 15, 60, -19 for 0 to 3 owned contents; a random angle in [0, 360] from 4 on.
    static float Offset(int unlockedContentCount);
    // The first tile whose range holds the angle (taken into [0, 360)); tile 0 when none does.
    int ResultTileFor(float angle) const;

    // The wheel, hidden, under `parent` (the loading canvas), with its tiles and contents.
    static NotificationFortuneWheel* Build(engine::Transform& parent);

private:
    std::vector<WheelTileContent> Offered(int* owned) const;
    bool spun_ = false, taken_ = false;
};

}  // namespace tw
