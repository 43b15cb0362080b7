// An accessory the player can fit on the toy. For now only its slots; the tray item itself
// comes with the accessory station.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class Accesoir : public engine::Component {
public:
    enum class AccesoirLocation { TopHead = 0, Eyes = 1, Glasses = 2, Mouth = 3, Body = 4 };
};

}  // namespace tw
