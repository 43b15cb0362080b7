/*
 * Keys the authored accessory objects by name and looks them up by scanning data in order, so
 * changes to rawAccesoirs stay invisible to lookups until Validate runs again.
 */
#include "game/workshop/ToyAccesoirHolder.h"

#include "engine/core/Log.h"

namespace tw {

void ToyAccesoirHolder::Validate() {
    data.clear();
    for (const auto& ref : rawAccesoirs) {
        engine::GameObject* go = ref.get();
        if (!go) continue;
        const auto key = ContentKeyFromName(go->name());
        // Names that parse as a key of another kind are skipped with the same warning.
        if (!key || ContentKeyName(*key).find("Accesoir") == std::string::npos) {
            engine::Log::Warning("No game object with name ={} in heirarchy for ContentKey found", go->name());
            continue;
        }
        // Duplicates are kept, so AllKeys can repeat a key.
        data.push_back({*key, ref});
    }
}

std::vector<ContentKey> ToyAccesoirHolder::AllKeys() const {
    std::vector<ContentKey> keys;
    for (const Data& d : data) keys.push_back(d.key);
    return keys;
}

engine::GameObject* ToyAccesoirHolder::FindAccesoir(ContentKey key) const {
    for (const Data& d : data)
        if (d.key == key) return d.gameObject.get();
    return nullptr;
}

}  // namespace tw
