/*
 * Turns a part's rounded shapes into one mesh in the toy's space. BuildPart samples each shape's
 * surface on a fixed grid, measures the grid to lay out its UV island, packs the islands into a
 * square, then emits vertices, deflation deltas and triangles. These stages share the grid's row
 * and column order, so a change to it must be made in all of them. BuildShape is a thin wrapper
 * that runs the same path with no bones.
 */
#include "game/workshop/ToyMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

namespace {

using engine::vec2;
using engine::vec3;
using engine::render::Mesh;
using engine::render::MeshPtr;

constexpr int kSegments = 28;  // around
constexpr int kRings = 16;     // bottom to top
constexpr float kPi = std::numbers::pi_v<float>;

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// magnitude and the sign put back: SignedPow(-0.5, 0.35) is about -0.78.
float SignedPow(float x, float e) { return std::copysign(std::pow(std::fabs(x), e), x); }

// A point of the shape's surface in its own space (before rotation and placement);
// u runs around (0..1), v from the bottom (0) to the top (1).
vec3 Surface(const ToyDescription::Shape& s, float u, float v) {
    const float phi = u * 2.0f * kPi, theta = v * kPi;
    // The cosine is negated so that v = 0 lands at y = -1, the bottom, and v = 1 at the top.
    const float st = std::sin(theta), ct = -std::cos(theta), cp = std::cos(phi), sp = std::sin(phi);
    const vec3 half = s.size * 0.5f;
    if (s.shape == "box") {  // a rounded box: a superellipsoid
        // An exponent of 1 would give an ellipsoid; the closer to 0, the more the points are
        // pushed out to flat faces and tight corners.
        const float e = 0.35f;
        return vec3(SignedPow(st, e) * SignedPow(cp, e), SignedPow(ct, e), SignedPow(st, e) * SignedPow(sp, e)) * half;
    }
    if (s.shape == "capsule") {  // along y; radius from x and z, full height from y
        // The size (0.4, 1, 0.4) gives r = 0.2 and rest = 0.3: v up to 0.35 runs the lower cap
        // from y = -0.5 to -0.3, the middle goes on to 0.3, and the upper cap ends at 0.5. When
        // the height is below the width, rest is 0 and the two caps meet.
        const float r = std::min(half.x, half.z), rest = std::max(0.0f, half.y - r);
        float y, ring;
        if (v < 0.35f) {
            const float t = v / 0.35f * 0.5f * kPi;
            y = -rest - r * std::cos(t), ring = std::sin(t);
        } else if (v > 0.65f) {
            const float t = (v - 0.65f) / 0.35f * 0.5f * kPi;
            y = rest + r * std::sin(t), ring = std::cos(t);
        } else {
            y = -rest + (v - 0.35f) / 0.3f * 2.0f * rest, ring = 1.0f;
        }
        return vec3(ring * cp * half.x, y, ring * sp * half.z);
    }
    if (s.shape == "torus") {  // ring in the xz plane; size.y is the tube's thickness
        const float tube = half.y, a = v * 2.0f * kPi;
        // The tube is taken out of the ring's radius so that the outer edge ends at half.x. With
        // half.x = 0.5 and tube = 0.1, major is 0.8 and r runs from 0.6 to 1, so x reaches 0.3 to
        // 0.5. The 1e-3 keeps a zero width from dividing by zero.
        const float major = 1.0f - tube / std::max(half.x, 1e-3f);
        const float r = major + tube / std::max(half.x, 1e-3f) * std::cos(a);
        return vec3(r * cp * half.x, -std::sin(a) * tube, r * sp * half.z);
    }
    if (s.shape == "drop") {  // a blob narrowing to the top
        const float taper = 1.0f - 0.45f * v;
        return vec3(st * cp * half.x * taper, ct * half.y, st * sp * half.z * taper);
    }
    return vec3(st * cp, ct, st * sp) * half;  // sphere / ellipsoid
}

// One shape's UV island: its rings unrolled one above the other, each centred, so the
// rings' shared edges keep one length and every quad keeps its surface area.
struct Island {
    int shape = 0;
    // Lengths here are in the toy's units, relative to the island's corner; place adds the packed
    // corner, and the division by the square's side comes last, when the UVs are written.
    float width = 0.0f, height = 0.0f;
    std::vector<float> rowY;               // kRings + 1
    std::vector<std::vector<float>> ringU;  // kRings + 1 rings of kSegments + 1
    vec2 place{0.0f};
};

}  // namespace

MeshPtr ToyMeshBuilder::BuildShape(const ToyDescription::Shape& s) {
    ToyDescription::Part part;
    part.shapes.push_back(s);
    // Position and rotation are cleared because whoever places the mesh applies them to its
    // object; left in, they would count twice.
    part.shapes.back().position = vec3(0.0f);
    part.shapes.back().rotation = vec3(0.0f);
    return BuildPart(part, {}, {}, 0.0f);
}

MeshPtr ToyMeshBuilder::BuildPart(const ToyDescription::Part& part, const std::vector<std::string>& boneNames,
                                  const std::vector<engine::mat4>& bindPoses, float floorY) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = part.name;
    const size_t n = part.shapes.size();
    // Grid points in the toy's space, per shape.
    std::vector<std::vector<vec3>> grid(n), normals(n);
    for (size_t k = 0; k < n; ++k) {
        const auto& s = part.shapes[k];
        // The scale stays 1, since Surface has already applied the shape's size.
        const engine::mat4 m = engine::TRS(s.position, engine::EulerToQuat(s.rotation), vec3(1.0f));
        auto at = [&](float u, float v) { return vec3(m * engine::vec4(Surface(s, u, v), 1.0f)); };
        for (int j = 0; j <= kRings; ++j)
            for (int i = 0; i <= kSegments; ++i) {
                // The modulo makes column 28 repeat the position of column 0 exactly, which closes
                // the seam. The column is still stored twice because its two copies need different
                // UVs.
                const float u = float(i % kSegments) / kSegments, v = float(j) / kRings;
                grid[k].push_back(at(u, v));
                // Normal from the surface's derivatives (nudged off the poles).
                const float vn = std::clamp(v, 0.002f, 0.998f), e = 1e-3f;
                // On a pole the points for all u can coincide, so du would vanish there; vn keeps
                // the samples just off it. The order dv, du matches the winding of the triangles
                // below.
                const vec3 du = at(u + e, vn) - at(u - e, vn), dv = at(u, std::min(vn + e, 1.0f)) - at(u, std::max(vn - e, 0.0f));
                vec3 nrm = glm::cross(dv, du);
                const float len = glm::length(nrm);
                nrm = len > 1e-12f ? nrm / len : vec3(0, v < 0.5f ? -1.0f : 1.0f, 0);
                normals[k].push_back(nrm);
            }
    }
    auto G = [&](size_t k, int i, int j) { return grid[k][size_t(j) * (kSegments + 1) + i]; };

    std::vector<Island> strips;
    float area = 0.0f, widest = 0.0f;
    for (size_t k = 0; k < n; ++k) {
        Island st;
        st.shape = int(k);
        st.ringU.assign(kRings + 1, std::vector<float>(kSegments + 1, 0.0f));
        st.rowY.assign(kRings + 1, 0.0f);
        for (int j = 0; j <= kRings; ++j) {
            // Running sum of the edge lengths around the ring, so the last entry is the ring's
            // full length, and 0 for a ring collapsed to a point.
            for (int i = 0; i < kSegments; ++i)
                st.ringU[j][i + 1] = st.ringU[j][i] + glm::length(G(k, i + 1, j) - G(k, i, j));
            st.width = std::max(st.width, st.ringU[j].back());
            if (j < kRings) {
                float h = 0.0f;
                for (int i = 0; i < kSegments; ++i) h += glm::length(G(k, i, j + 1) - G(k, i, j));
                // The row step is the mean length of the 28 edges between the two rings, as they
                // may differ from column to column.
                st.rowY[j + 1] = st.rowY[j] + h / kSegments;
            }
        }
        st.height = std::max(st.rowY.back(), 1e-4f);
        st.width = std::max(st.width, 1e-4f);
        for (auto& ring : st.ringU) {
            // A ring of length 2 in an island 3 wide starts at 0.5.
            const float o = 0.5f * (st.width - ring.back());
            for (float& u : ring) u += o;
        }
        area += st.width * st.height;
        widest = std::max(widest, st.width);
        strips.push_back(std::move(st));
    }

    // Shelf packing, tallest first; the side grows until everything fits with the padding.
    std::vector<size_t> order(strips.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return strips[a].height > strips[b].height; });
    // First guess, with some slack: an area of 4 and a widest island of 1.5 give max(2.2, 1.575) =
    // 2.2. A part without shapes gives 0, but then no vertex is divided by it.
    float side = std::max(std::sqrt(area) * 1.1f, widest * 1.05f);
    for (int attempt = 0; attempt < 200; ++attempt, side *= 1.04f) {
        // The padding is fixed in texels, so it grows with the side: 3 texels at a side of 2.2 are
        // about 0.013 units.
        const float pad = float(StripPadding) * side / float(TextureSize);
        float x = pad, y = pad, shelf = 0.0f;
        bool fits = true;
        for (size_t idx : order) {
            Island& st = strips[idx];
            if (x + st.width + pad > side) x = pad, y += shelf + pad, shelf = 0.0f;
            // Still too wide on a fresh shelf: this side cannot work, so the next, larger one is
            // tried.
            if (x + st.width + pad > side) { fits = false; break; }
            st.place = vec2(x, y);
            x += st.width + pad;
            shelf = std::max(shelf, st.height);
        }
        // Leaving by break skips the growth step, so side still matches the places just assigned.
        if (fits && y + shelf + pad <= side) break;
    }

    const bool skinned = !boneNames.empty();
    engine::render::BlendShape deflated;
    deflated.name = "Deflate";
    for (const Island& st : strips) {
        const size_t k = size_t(st.shape);
        const auto& s = part.shapes[k];
        int bone = 0;
        if (skinned) {
            auto it = std::find(boneNames.begin(), boneNames.end(), s.bone);
            // A shape on an unknown bone is bound to bone 0.
            bone = it == boneNames.end() ? 0 : int(it - boneNames.begin());
        }
        const uint32_t base = uint32_t(mesh->positions.size());
        for (int j = 0; j <= kRings; ++j)
            for (int i = 0; i <= kSegments; ++i) {
                const vec3 p = G(k, i, j);
                mesh->positions.push_back(p);
                mesh->normals.push_back(normals[k][size_t(j) * (kSegments + 1) + i]);
                mesh->uvs.push_back((st.place + vec2(st.ringU[j][i], st.rowY[j])) / side);
                mesh->colors.push_back(s.color);
                if (skinned) {
                    mesh->boneIndices.push_back(glm::ivec4(bone, 0, 0, 0));
                    mesh->boneWeights.push_back(engine::vec4(1, 0, 0, 0));
                }
                // Deflated: flat front to back, a little wider, sagging towards the floor,
                // with soft wrinkles.
                const vec3 d = p - s.position;
                // Both sines are zero at the grid's borders, so the seam and the poles do not tear
                // open when the toy deflates.
                const float wrinkle = 0.03f * std::sin(float(i) * 2.0f * kPi * 3.0f / kSegments) * std::sin(float(j) * kPi * 2.0f / kRings);
                // A shape whose centre is 1 above the floor sinks by 0.22; one at or below the
                // floor does not sink.
                const float sag = 0.22f * std::max(0.0f, s.position.y - floorY);
                const vec3 flat(d.x * 1.1f + wrinkle, d.y * 0.85f - sag - 0.05f * std::fabs(d.x), d.z * 0.28f);
                deflated.deltaPositions.push_back(flat - d);
            }
        for (int j = 0; j < kRings; ++j)
            for (int i = 0; i < kSegments; ++i) {
                const uint32_t a = base + uint32_t(j * (kSegments + 1) + i), b = a + 1, c = a + kSegments + 1, e = c + 1;
                mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, e});
            }
    }
    // Drop triangles collapsed at the poles.
    std::vector<uint32_t> kept;
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        const vec3 &p0 = mesh->positions[mesh->indices[t]], &p1 = mesh->positions[mesh->indices[t + 1]],
                   &p2 = mesh->positions[mesh->indices[t + 2]];
        // Where a ring collapses to a point, as at the bottom of a sphere, a and b coincide and
        // one triangle of the quad has no area. The vertices stay, so the indices and the blend
        // deltas keep matching.
        if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-9f)
            kept.insert(kept.end(), mesh->indices.begin() + long(t), mesh->indices.begin() + long(t) + 3);
    }
    mesh->indices = std::move(kept);
    if (skinned) {
        mesh->bindPoses = bindPoses;
        mesh->blendShapes.push_back(std::move(deflated));
    }
    return mesh;
}

}  // namespace tw
