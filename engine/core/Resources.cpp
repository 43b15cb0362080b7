/*
 * Keeps a mutex-guarded list of release callbacks, one per cache, and runs them all on request,
 * adding up what they report.
 */
#include "engine/core/Resources.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Cache {
    int id;
    std::string name;
    Resources::Releaser releaser;
};
struct Registry {
    std::mutex mutex;
    std::vector<Cache> caches;
    int nextId = 1;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

int Resources::AddCache(std::string name, Releaser releaser) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const int id = r.nextId++;
    r.caches.push_back({id, std::move(name), std::move(releaser)});
    return id;
}

void Resources::RemoveCache(int id) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.caches, [id](const Cache& c) { return c.id == id; });
}

size_t Resources::UnloadUnusedAssets() {
    std::vector<Cache> caches;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        // Copied so the callbacks run without the lock: one that adds or removes a cache would
        // otherwise deadlock. Such changes count from the next call.
        caches = r.caches;
    }
    size_t total = 0;
    // An empty releaser adds 0 instead of throwing std::bad_function_call.
    for (const Cache& c : caches) total += c.releaser ? c.releaser() : 0;
    if (total > 0) Log::Info("Unloaded {} unused assets", total);
    return total;
}

}  // namespace engine
