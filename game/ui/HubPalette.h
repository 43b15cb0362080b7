// The shop's palette: the colours of the hub and of the screens built over it.
#pragma once

#include "engine/math/Math.h"

namespace tw::palette {

inline const engine::Color Ink(0.29f, 0.18f, 0.36f, 1.0f);
inline const engine::Color Green(0.36f, 0.8f, 0.42f, 1.0f);
inline const engine::Color Blue(0.38f, 0.6f, 0.98f, 1.0f);
inline const engine::Color Pink(1.0f, 0.45f, 0.64f, 1.0f);
inline const engine::Color Orange(1.0f, 0.62f, 0.26f, 1.0f);
inline const engine::Color Purple(0.66f, 0.48f, 0.95f, 1.0f);
inline const engine::Color Lavender(0.55f, 0.6f, 0.9f, 1.0f);
inline const engine::Color Red(0.95f, 0.3f, 0.32f, 1.0f);
inline const engine::Color Dim(0.16f, 0.1f, 0.22f, 0.55f);

}  // namespace tw::palette
