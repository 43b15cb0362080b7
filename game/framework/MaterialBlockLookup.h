// Batches renderer property overrides: any number of changes to one renderer within a
// frame cost one application at the end of the frame (the last value wins). Blocks are kept
// per renderer for the process, so later changes build on the earlier ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace tw::Utility::RenderUtils {

class MaterialBlockLookup {
public:
    using Renderer = engine::render::Renderer;
    using Block = engine::render::MaterialPropertyBlock;

    // Starts the per-frame pass in that engine (once per engine).
    static void Init(engine::Engine& engine);

    // The renderer's stored block, or a new empty one (not stored).
    static Block FetchBlock(Renderer& renderer);
    static void SetFloat(Renderer& renderer, int shaderConst, float value);
    static void SetColor(Renderer& renderer, int shaderConst, const engine::Color& color);
    static void SetVector4(Renderer& renderer, int shaderConst, const engine::vec4& vector);
    static void SetTexture(Renderer& renderer, int shaderConst, engine::render::TexturePtr texture);
    static void SetFloat(const std::vector<Renderer*>& renderers, int shaderConst, float value);
    static void SetColor(const std::vector<Renderer*>& renderers, int shaderConst,
                         const engine::Color& color);
    static void SetVector4(const std::vector<Renderer*>& renderers, int shaderConst,
                           const engine::vec4& vector);
    // Removes the override from each renderer now (the stored blocks stay).
    static void ResetBlock(const std::vector<Renderer*>& renderers);

    // Applies the queued blocks (what the per-frame pass does).
    static void ApplyQueued();
    static size_t QueuedCount();
    static void ClearForTests();
};

}  // namespace tw::Utility::RenderUtils
