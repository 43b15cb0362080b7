// Reference data per toy ("Ingame/ToyReferenceSettings"): its correct colour, accessories
// and stickers. Loadable for tools; the scoring reads the order itself.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/state/ContentKey.h"

namespace tw {

struct ToyReferenceSettings {
    static constexpr const char* ResourcePath = "Ingame/ToyReferenceSettings";
    struct Data {
        ContentKey toyKey{};
        engine::Color correctColor = engine::Color::white();
        std::vector<ContentKey> accsesoiresKeys;
        std::vector<ContentKey> stickerKeys;
    };
    std::vector<Data> data;
};
TW_FIELDS(ToyReferenceSettings::Data, toyKey, correctColor, accsesoiresKeys, stickerKeys)
TW_REQUIRED(ToyReferenceSettings::Data, toyKey)
TW_FIELDS(ToyReferenceSettings, data)
TW_REQUIRED(ToyReferenceSettings, data)

}  // namespace tw
