// The toy's accessory slots (Accesoir::AccesoirLocation).
#pragma once

namespace tw {

enum class AccesoirLocation { TopHead = 0, Eyes = 1, Glasses = 2, Mouth = 3, Body = 4 };

const char* AccesoirLocationName(AccesoirLocation location);

}  // namespace tw
