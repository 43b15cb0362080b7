// An accessory the player can fit on the toy. For now only its slots; the tray item itself
// comes with the accessory station.
#pragma once

#include "engine/core/Component.h"
#include "game/state/AccesoirLocation.h"

namespace tw {

class Accesoir : public engine::Component {
public:
    using AccesoirLocation = tw::AccesoirLocation;
};

}  // namespace tw
