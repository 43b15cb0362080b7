/*
 * Enters the light in the RenderService while it is enabled and removes it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"

namespace engine::render {

vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { Engine::Current().Service<RenderService>().Register(this); }

// Engine and service are looked up softly, as either can be absent at shutdown.
void Light::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindService<RenderService>()) rs->Unregister(this);
}

}  // namespace engine::render
