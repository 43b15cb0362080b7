/*
 * Gives the object's decal a random distance from its surface once, in Awake, and does nothing
 * without a Decal.
 */
#include "game/framework/DecalPreProcessor.h"

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/Decal.h"

namespace tw {

void DecalPreProcessor::Awake() {
    // One generator is shared by all instances, so successive decals take successive values of a
    // single sequence.
    static std::mt19937 rng{std::random_device{}()};
    auto* decal = gameObject().GetComponent<engine::render::Decal>();
    if (!decal) return;
    // Both ends included.
    std::uniform_real_distribution<float> distance(MinDistance, std::nextafter(MaxDistance, 1.0f));
    decal->SetDistanceFromSurface(distance(rng));
}

}  // namespace tw
