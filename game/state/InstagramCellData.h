// One social-feed post as it is stored (preference key "instCellData_{n}"): the photo's
// PNG bytes and the post's likes. JSON: {"spriteBytes": [0..255, ...], "likesAmount": n}.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/JsonFields.h"

namespace tw {

struct InstagramCellData {
    std::vector<uint8_t> spriteBytes;
    int likesAmount = 0;
};

void FromJson(const nlohmann::json& j, InstagramCellData& out, engine::JsonReadContext& ctx);
nlohmann::ordered_json ToJson(const InstagramCellData& cell);

}  // namespace tw
