// Procedural meshes for toys, props and scenes: smooth-shaded, outward normals, centred on the
// origin. UVs lie in 0..1 without overlap, laid out so that texel density follows surface area
// where the shape allows it (boxes, cylinders, cones, spheres, capsules, tori), so painted-texel
// counts measure painted area.
#pragma once

#include "engine/render/Mesh.h"

namespace engine::render {

// Axis-aligned box; the six faces are separate UV islands at one common scale.
MeshPtr CreateBox(vec3 size = vec3(1.0f));
// UV sphere, poles on Y; u runs around Y, v from the bottom pole to the top with each ring's
// share of v equal to its share of the area.
MeshPtr CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Capsule of total height `height` (two hemispheres and a cylinder) along axis 0 (X), 1 (Y) or
// 2 (Z). `rings` is the ring count of each hemisphere. UVs as for the sphere.
MeshPtr CreateCapsule(float radius = 0.5f, float height = 2.0f, int axis = 1, int segments = 24,
                      int rings = 8);
// Capped cylinder along Y, from -height/2 to height/2.
MeshPtr CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Cone along Y: base disc at -height/2, apex at +height/2.
MeshPtr CreateCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Torus around Y in the XZ plane.
MeshPtr CreateTorus(float majorRadius = 0.5f, float minorRadius = 0.2f, int majorSegments = 32,
                    int minorSegments = 16);
// Grid in XZ facing +Y, `subdivisions` quads along each side.
MeshPtr CreatePlane(vec2 size = vec2(10.0f), int subdivisions = 1);
// Quad in XY facing -Z (towards a camera looking along +Z); u along +X, v along +Y.
MeshPtr CreateQuad(vec2 size = vec2(1.0f));
// Box with edges and corners rounded by `radius`; `segments` subdivisions across each rounded edge.
MeshPtr CreateRoundedBox(vec3 size = vec3(1.0f), float radius = 0.1f, int segments = 4);

}  // namespace engine::render
