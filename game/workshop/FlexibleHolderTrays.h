// The four station trays that grow with their content (brushes, paint cans, stickers,
// accessories) and the accessory tray's group plate, built from primitives and registered as
// templates. A tray is the scrolling object (ObjectHolderDragger, with the pick collider it
// scrolls by) holding its end caps, its stretchable middle piece, the two item rows and the
// holder that fills them. A station puts a tray on a root in front of the toy and shapes the
// tray's path from the holder once its content is set.
#pragma once

#include "engine/core/GameObject.h"
#include "game/workshop/FlexibleHolder.h"
#include "game/workshop/ObjectHolderDragger.h"

namespace tw {

class FlexibleHolderTrays {
public:
    static constexpr const char* Painters = "TrayPainters";
    static constexpr const char* Cans = "TrayCans";
    static constexpr const char* Stickers = "TrayStickers";
    static constexpr const char* Accessories = "TrayAccessories";
    static constexpr const char* Plate = "TrayPlate";
    // One column of items along the tray (also the tray's snap spacing).
    static constexpr float kColumnWidth = 0.75f;
    // The tray root's place in a station, in front of the toy and below it.
    static constexpr engine::vec3 kTrayRootPosition{0.0f, 0.65f, -3.0f};

    struct Tray {
        ObjectHolderDragger* dragger = nullptr;
        FlexibleHolder* holder = nullptr;
    };

    static void Register();
    // A tray of the template `name` on a new "TrayRoot" under the station.
    static Tray Create(const char* name, engine::Transform* station);
    // The tray of a tray object (its dragger and its holder).
    static Tray Of(engine::GameObject& tray);
    // The station's tray path from its holder's ends (the sticker station's squeezed path
    // when `sticker`); the tray goes to the path's end.
    static void ShapePath(ObjectHolderDragger& dragger, const FlexibleHolder& holder, float stationWorldX,
                          bool sticker = false);
};

}  // namespace tw
