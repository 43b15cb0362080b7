/*
 * Ties layer numbers 8 to 12 to their names in the engine; each constant and its string must stay
 * in step.
 */
#include "game/workshop/WorkshopLayers.h"

#include "engine/core/Engine.h"

namespace tw {

void WorkshopLayers::Define() {
    engine::LayerMask::DefineLayer(Toy, "Toy");
    engine::LayerMask::DefineLayer(Material, "Material");
    engine::LayerMask::DefineLayer(Brush, "Brush");
    engine::LayerMask::DefineLayer(ItemLocker, "ItemLocker");
    engine::LayerMask::DefineLayer(Conveyor, "Conveyor");
}

}  // namespace tw
