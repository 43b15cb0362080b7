/*
 * Each setter copies the renderer's stored block, changes one property and stores the result
 * twice: in a lasting lookup and in a queue. The end-of-frame hook hands each queued block to its
 * renderer and empties the queue. Since a block carries the properties set earlier too, applying
 * the newest one is enough. Both maps are process-wide statics without a lock, shared by all
 * engines, so calls must not overlap between threads.
 */
#include "game/framework/MaterialBlockLookup.h"

#include <map>

namespace tw::Utility::RenderUtils {

namespace {
struct Entry {
    engine::Ref<engine::render::Renderer> renderer;
    engine::render::MaterialPropertyBlock block;
};
// Keyed by the renderer's address; an entry whose renderer is gone belongs to nobody.
std::map<const engine::render::Renderer*, Entry>& Lookup() {
    static std::map<const engine::render::Renderer*, Entry> m;
    return m;
}
std::map<const engine::render::Renderer*, Entry>& InsertQueue() {
    static std::map<const engine::render::Renderer*, Entry> m;
    return m;
}
// The per-frame pass, one per engine.
class LookupPass : public engine::EngineService {
public:
    explicit LookupPass(engine::Engine& engine) {
        // The lambda captures nothing because the queue is static. Without Init, blocks gather in
        // the queue until something calls ApplyQueued.
        engine.AddHook(engine::Phase::AfterLate, [] { MaterialBlockLookup::ApplyQueued(); });
    }
};

void Store(engine::render::Renderer& renderer, const engine::render::MaterialPropertyBlock& block) {
    // The queue gets a copy before the lookup takes the entry by move; the other way round would
    // queue an emptied entry.
    Entry e{engine::Ref<engine::render::Renderer>(renderer), block};
    InsertQueue()[&renderer] = e;
    Lookup()[&renderer] = std::move(e);
}
}  // namespace

void MaterialBlockLookup::Init(engine::Engine& engine) {
    engine.Service<LookupPass>();
}

MaterialBlockLookup::Block MaterialBlockLookup::FetchBlock(Renderer& renderer) {
    auto it = Lookup().find(&renderer);
    // A new renderer can get the address of a destroyed one, so the key alone is not proof: the
    // stored Ref must still lead to this very renderer, or it would inherit a stranger's
    // overrides.
    if (it != Lookup().end() && it->second.renderer.get() == &renderer) return it->second.block;
    return Block();
}

void MaterialBlockLookup::SetFloat(Renderer& renderer, int shaderConst, float value) {
    // Works on a copy and writes it back whole. A SetFloat and then a SetColor in one frame leave
    // one queued block that holds both values.
    Block b = FetchBlock(renderer);
    b.SetFloat(shaderConst, value);
    Store(renderer, b);
}

void MaterialBlockLookup::SetColor(Renderer& renderer, int shaderConst, const engine::Color& color) {
    Block b = FetchBlock(renderer);
    b.SetColor(shaderConst, color);
    Store(renderer, b);
}

void MaterialBlockLookup::SetVector4(Renderer& renderer, int shaderConst, const engine::vec4& vector) {
    Block b = FetchBlock(renderer);
    b.SetVector(shaderConst, vector);
    Store(renderer, b);
}

void MaterialBlockLookup::SetTexture(Renderer& renderer, int shaderConst,
                                     engine::render::TexturePtr texture) {
    Block b = FetchBlock(renderer);
    b.SetTexture(shaderConst, std::move(texture));
    Store(renderer, b);
}

void MaterialBlockLookup::SetFloat(const std::vector<Renderer*>& renderers, int shaderConst, float value) {
    for (Renderer* r : renderers)
        if (r) SetFloat(*r, shaderConst, value);
}

void MaterialBlockLookup::SetColor(const std::vector<Renderer*>& renderers, int shaderConst,
                                   const engine::Color& color) {
    for (Renderer* r : renderers)
        if (r) SetColor(*r, shaderConst, color);
}

void MaterialBlockLookup::SetVector4(const std::vector<Renderer*>& renderers, int shaderConst,
                                     const engine::vec4& vector) {
    for (Renderer* r : renderers)
        if (r) SetVector4(*r, shaderConst, vector);
}

void MaterialBlockLookup::ResetBlock(const std::vector<Renderer*>& renderers) {
    // Neither map is touched, so the next setter on the renderer brings its earlier overrides back
    // along with the new one.
    for (Renderer* r : renderers)
        if (r) r->ClearPropertyBlock();
}

void MaterialBlockLookup::ApplyQueued() {
    auto& queue = InsertQueue();
    if (queue.empty()) return;
    for (auto& [key, entry] : queue) {
        if (engine::render::Renderer* r = entry.renderer.get()) {
            r->SetPropertyBlock(entry.block);
        } else if (auto it = Lookup().find(key); it != Lookup().end() && !it->second.renderer) {
            // The renderer went away after it was queued: its stored block is emptied, while the
            // map entry itself stays.
            it->second.block = Block();
        }
    }
    queue.clear();
}

size_t MaterialBlockLookup::QueuedCount() {
    return InsertQueue().size();
}

void MaterialBlockLookup::ClearForTests() {
    InsertQueue().clear();
    Lookup().clear();
}

}  // namespace tw::Utility::RenderUtils
