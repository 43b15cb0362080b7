/*
 * Reads the pixels back through the current engine's render service, or makes an image of the same
 * size without an engine.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"

namespace engine::render {

Image RenderTexture::ReadPixels() const {
    if (Engine* e = Engine::CurrentOrNull()) return e->Service<RenderService>().ReadPixels(*this);
    return Image(width(), height());
}

}  // namespace engine::render
