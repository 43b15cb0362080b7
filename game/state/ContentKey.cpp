/*
 * Answers questions about a key's name, kind and number from one table expanded from
 * TW_CONTENT_KEYS. The table is built at the first lookup and only read afterwards, so every query
 * sees the same names. Reading JSON looks text up by name and keeps numbers as they are, named or
 * not; writing gives the number.
 */
#include "game/state/ContentKey.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

namespace tw {

namespace {

// A key's kind by the block its name starts with.
ContentKind KindOfName(std::string_view name) {
    // Each prefix ends in an underscore and none begins another, so the order of the rows does not
    // matter.
    static constexpr std::pair<std::string_view, ContentKind> blocks[] = {
        {"Toy_", ContentKind::Toy},           {"Texture_", ContentKind::Texture},
        {"Color_", ContentKind::Color},       {"PaintingCan_", ContentKind::PaintingCan},
        {"Accesoir_", ContentKind::Accesoir}, {"Sticker_", ContentKind::Sticker},
        {"GiftBox_", ContentKind::GiftBox},   {"BathBomb_", ContentKind::BathBomb},
    };
    for (const auto& [prefix, kind] : blocks)
        if (name.substr(0, prefix.size()) == prefix) return kind;
    return ContentKind::None;
}

struct NameTable {
    std::unordered_map<int, std::string_view> names;
    std::unordered_map<std::string_view, ContentKey> keys;
    std::unordered_map<int, ContentKind> kinds;
    std::vector<ContentKey> all;

    NameTable() {
        const std::pair<ContentKey, std::string_view> entries[] = {
#define TW_CONTENT_KEY_ENTRY(name, value) {ContentKey::name, #name},
            TW_CONTENT_KEYS(TW_CONTENT_KEY_ENTRY)
#undef TW_CONTENT_KEY_ENTRY
        };
        // The views point at string literals, which live as long as the program, so they outlast
        // entries.
        for (const auto& [key, name] : entries) {
            names.emplace(static_cast<int>(key), name);
            keys.emplace(name, key);
            kinds.emplace(static_cast<int>(key), KindOfName(name));
            all.push_back(key);
        }
        // Keeps the promised ascending order even if the list is rearranged; the markers come
        // first, from -101.
        std::sort(all.begin(), all.end());
    }
};

const NameTable& Table() {
    static const NameTable table;
    return table;
}

}  // namespace

std::string ContentKeyName(ContentKey key) {
    const auto& names = Table().names;
    const auto it = names.find(static_cast<int>(key));
    if (it == names.end()) return std::to_string(static_cast<int>(key));
    return std::string(it->second);
}

bool IsNamedContentKey(ContentKey key) {
    return Table().names.count(static_cast<int>(key)) != 0;
}

std::optional<ContentKey> ContentKeyFromName(std::string_view name) {
    const auto& keys = Table().keys;
    const auto it = keys.find(name);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

const std::vector<ContentKey>& AllContentKeys() {
    return Table().all;
}

ContentKind ContentKindOf(ContentKey key) {
    const auto& kinds = Table().kinds;
    const auto it = kinds.find(static_cast<int>(key));
    return it == kinds.end() ? ContentKind::None : it->second;
}

void FromJson(const nlohmann::json& j, ContentKey& out, engine::JsonReadContext& ctx) {
    if (j.is_string()) {
        const auto key = ContentKeyFromName(j.get_ref<const std::string&>());
        // Fail must not return here, as the next line reads the optional.
        if (!key) ctx.Fail("a content key name or integer", j);
        out = *key;
        return;
    }
    // The bounds are those of int, the enum's underlying type, so the cast loses nothing.
    out = static_cast<ContentKey>(static_cast<int>(engine::JsonReadInteger(j, ctx, INT_MIN, INT_MAX)));
}

nlohmann::ordered_json ToJson(ContentKey key) {
    return static_cast<int>(key);
}

}  // namespace tw
