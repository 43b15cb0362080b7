// The returning wheel's scene data: its tiles' winning ranges (final wheel angles, 0 to 360,
// both ends included) and the contents it may offer, in priority order, each with the order
// the shop starts when it is won.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"
#include "game/state/CustomersOrder.h"

namespace tw {

struct NotificationWheelData {
    static constexpr const char* ResourcePath = "Ingame/NotificationWheelData";
    struct Tile {
        float startRotation = 0.0f;
        float endRotation = 0.0f;
    };
    struct Content {
        ContentKey contentKey = ContentKey::None;
        CustomersOrder order;
    };
    float rotationTime = 5.0f;
    float targetZAngle = 2520.0f;
    std::vector<Tile> tiles;
    std::vector<Content> contents;
};
TW_FIELDS(NotificationWheelData::Tile, startRotation, endRotation)
TW_FIELDS(NotificationWheelData::Content, contentKey, order)
TW_FIELDS(NotificationWheelData, rotationTime, targetZAngle, tiles, contents)

}  // namespace tw
