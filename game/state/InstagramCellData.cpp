/*
 * Reads and writes a stored post, with the photo as a plain JSON array of numbers. Reading fills a
 * local cell and moves it into the result as the last step.
 */
#include "game/state/InstagramCellData.h"

namespace tw {

void FromJson(const nlohmann::json& j, InstagramCellData& out, engine::JsonReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("object", j);
    InstagramCellData cell;
    // A missing or null photo leaves the bytes empty.
    if (const auto bytes = j.find("spriteBytes"); bytes != j.end() && !bytes->is_null()) {
        ctx.PushMember("spriteBytes");
        if (!bytes->is_array()) ctx.Fail("array", *bytes);
        cell.spriteBytes.reserve(bytes->size());
        for (size_t i = 0; i < bytes->size(); ++i) {
            // Keeps the element's index on the context's path while it is read; each push needs
            // its matching pop.
            ctx.PushIndex(i);
            cell.spriteBytes.push_back(
                static_cast<uint8_t>(engine::JsonReadInteger((*bytes)[i], ctx, 0, 255)));
            ctx.Pop();
        }
        ctx.Pop();
    }
    ctx.Read(j, "likesAmount", cell.likesAmount);
    out = std::move(cell);
}

nlohmann::ordered_json ToJson(const InstagramCellData& cell) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["spriteBytes"] = nlohmann::ordered_json::array();
    for (uint8_t b : cell.spriteBytes) out["spriteBytes"].push_back(static_cast<int>(b));
    out["likesAmount"] = cell.likesAmount;
    return out;
}

}  // namespace tw
