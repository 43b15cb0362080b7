// One occupied accessory slot of the toy: where, what kind of item, which content.
#pragma once

#include "game/state/ContentKey.h"
#include "game/workshop/Accesoir.h"
#include "game/workshop/ToyAccuracyStageData.h"

namespace tw {

struct AccesoirData {
    Accesoir::AccesoirLocation accesoirLocation = Accesoir::AccesoirLocation::TopHead;
    ToyAccuracyStageData::ItemType accesoirType{};
    ContentKey accesoirContentKey{};

    AccesoirData() = default;
    AccesoirData(Accesoir::AccesoirLocation location, ToyAccuracyStageData::ItemType type, ContentKey key)
        : accesoirLocation(location), accesoirType(type), accesoirContentKey(key) {}
};

}  // namespace tw
