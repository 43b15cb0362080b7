// The VIP content ("Ingame/VipContentSettings"), owned from the first start. One asset of
// this type, reached with SingletonScriptableObject<VipContentSettings>. The sticker
// station's render material joins it with the sticker station.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct VipContentSettings {
    static constexpr const char* ResourcePath = "Ingame/VipContentSettings";
    std::vector<ContentKey> contentKeys;
};
TW_FIELDS(VipContentSettings, contentKeys)

}  // namespace tw
