// The process's caches of shared assets (textures from files, procedural sprites, fonts)
// register here, so the game can ask them all to let go of what nothing else holds: between
// levels and when the device runs low on memory. The renderer drops the GPU copy of anything
// released this way within a few frames.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Resources {
public:
    // Drops every cached asset only its cache still holds; returns how many went.
    using Releaser = std::function<size_t()>;
    static int AddCache(std::string name, Releaser releaser);
    static void RemoveCache(int id);

    // Asks every cache to release its unused assets; returns how many went in all.
    static size_t UnloadUnusedAssets();
};

// Drops the entries of a map of shared pointers that only the map holds.
template <class Map>
size_t ReleaseUnshared(Map& map) {
    size_t released = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.use_count() <= 1) {
            it = map.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

}  // namespace engine
