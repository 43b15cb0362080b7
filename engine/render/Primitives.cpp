#include "engine/render/Primitives.h"

#include <array>
#include <vector>

namespace engine::render {

namespace {

constexpr float kTiny = 1e-12f;

// Appends vertices and triangles; each triangle is wound so that cross(b - a, c - a) agrees
// with its vertex normals (the front face is the outside).
struct Builder {
    Mesh& mesh;

    uint32_t Add(const vec3& p, const vec3& n, const vec2& uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(glm::clamp(uv, vec2(0.0f), vec2(1.0f)));
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh.positions;
        const auto& n = mesh.normals;
        const vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // a, b, c, d in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

MeshPtr NewMesh(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    return mesh;
}

float TriangleArea(const vec3& a, const vec3& b, const vec3& c) {
    return 0.5f * glm::length(glm::cross(b - a, c - a));
}

// A point of a surface of revolution around Y: distance from the axis, height, and the normal
// in the (radial, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    vec2 normal;
};

// Revolves a profile (listed bottom to top) around Y. u runs once around; v follows the profile
// with each strip's share of v proportional to its area (pole fans use half their UV strip, so
// they get twice the height). `closed` joins the last profile point back to the first (torus).
void Lathe(Builder& b, std::vector<ProfilePoint> profile, int segments, bool closed) {
    if (profile.size() < 2) return;
    if (closed) profile.push_back(profile.front());
    const size_t count = profile.size();
    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    auto pointAt = [&](const ProfilePoint& pp, float angle) {
        return vec3(pp.radius * std::cos(angle), pp.y, pp.radius * std::sin(angle));
    };
    auto isPole = [](const ProfilePoint& pp) { return pp.radius <= 1e-7f; };

    std::vector<float> weights(count - 1, 0.0f);
    float total = 0.0f;
    for (size_t k = 0; k + 1 < count; ++k) {
        const ProfilePoint& lo = profile[k];
        const ProfilePoint& hi = profile[k + 1];
        const vec3 a0 = pointAt(lo, 0.0f), a1 = pointAt(lo, step);
        const vec3 b0 = pointAt(hi, 0.0f), b1 = pointAt(hi, step);
        float w = 0.0f;
        if (isPole(lo) && isPole(hi))
            w = 0.0f;
        else if (isPole(lo))
            w = 2.0f * TriangleArea(a0, b0, b1);
        else if (isPole(hi))
            w = 2.0f * TriangleArea(a0, a1, b0);
        else
            w = TriangleArea(a0, a1, b1) + TriangleArea(a0, b1, b0);
        weights[k] = w;
        total += w;
    }
    std::vector<float> v(count, 0.0f);
    for (size_t k = 1; k < count; ++k)
        v[k] = v[k - 1] + (total > kTiny ? weights[k - 1] / total : 1.0f / static_cast<float>(count - 1));
    v.back() = 1.0f;

    std::vector<uint32_t> rowStart(count);
    for (size_t k = 0; k < count; ++k) {
        const ProfilePoint& pp = profile[k];
        rowStart[k] = static_cast<uint32_t>(b.mesh.positions.size());
        const bool pole = isPole(pp);
        const int columns = pole ? segments : segments + 1;
        for (int j = 0; j < columns; ++j) {
            const float uj = (static_cast<float>(j) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            const float angle = uj * 2.0f * Mathf::PI;
            const vec3 n = glm::normalize(
                vec3(pp.normal.x * std::cos(angle), pp.normal.y, pp.normal.x * std::sin(angle)));
            b.Add(pointAt(pp, angle), n, vec2(uj, v[k]));
        }
    }
    for (size_t k = 0; k + 1 < count; ++k) {
        const bool poleLo = isPole(profile[k]), poleHi = isPole(profile[k + 1]);
        const uint32_t lo = rowStart[k], hi = rowStart[k + 1];
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            if (poleLo && poleHi) continue;
            if (poleLo)
                b.Triangle(lo + j, hi + j, hi + j + 1);
            else if (poleHi)
                b.Triangle(lo + j, lo + j + 1, hi + j);
            else
                b.Quad(lo + j, lo + j + 1, hi + j + 1, hi + j);
        }
    }
}

// Places rectangular islands (world-unit sizes) in rows with a gap, at one common scale, and
// gives each island's UV origin and the scale.
struct IslandLayout {
    std::vector<vec2> origins;
    float scale = 1.0f;

    IslandLayout(const std::vector<std::vector<vec2>>& rows, float gap) {
        float width = 0.0f, height = gap;
        for (const auto& row : rows) {
            float w = gap, h = 0.0f;
            for (const vec2& s : row) {
                w += s.x + gap;
                h = std::max(h, s.y);
            }
            width = std::max(width, w);
            height += h + gap;
        }
        const float extent = std::max(width, height);
        scale = extent > kTiny ? 1.0f / extent : 1.0f;
        float y = gap;
        for (const auto& row : rows) {
            float x = gap, h = 0.0f;
            for (const vec2& s : row) {
                origins.push_back(vec2(x, y) * scale);
                x += s.x + gap;
                h = std::max(h, s.y);
            }
            y += h + gap;
        }
    }
};

// One face of a box-like shape: a grid over `cu` x `cv` (face-local coordinates along U and V),
// UV = origin + scale * (du, dv) (unfolded lengths). `place` maps a point on the flat face to the
// final position and normal.
struct FaceFrame {
    vec3 normal, u, v;
};

FaceFrame Face(const vec3& normal, const vec3& up) {
    return {normal, glm::cross(normal, up), up};
}

template <class Place>
void FaceGrid(Builder& b, const FaceFrame& f, float depth, const std::vector<float>& cu,
              const std::vector<float>& cv, const std::vector<float>& du, const std::vector<float>& dv,
              vec2 origin, float scale, Place place) {
    const uint32_t start = static_cast<uint32_t>(b.mesh.positions.size());
    const uint32_t nu = static_cast<uint32_t>(cu.size());
    for (size_t j = 0; j < cv.size(); ++j)
        for (size_t i = 0; i < cu.size(); ++i) {
            const vec3 flat = f.normal * depth + f.u * cu[i] + f.v * cv[j];
            vec3 p, n;
            place(flat, f.normal, p, n);
            b.Add(p, n, origin + scale * vec2(du[i], dv[j]));
        }
    for (uint32_t j = 0; j + 1 < cv.size(); ++j)
        for (uint32_t i = 0; i + 1 < nu; ++i) {
            const uint32_t a = start + j * nu + i;
            b.Quad(a, a + 1, a + 1 + nu, a + nu);
        }
}

std::vector<float> Uniform(float from, float to, int steps) {
    std::vector<float> c(steps + 1);
    for (int i = 0; i <= steps; ++i)
        c[i] = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    return c;
}

// The six faces of a box: outward normal, up direction, and which size components span U and V.
struct BoxFace {
    vec3 normal, up;
    int uAxis, vAxis, nAxis;
};
const std::array<BoxFace, 6> kBoxFaces = {{
    {{0, 0, 1}, {0, 1, 0}, 0, 1, 2},    // +Z (U = -X)
    {{-1, 0, 0}, {0, 1, 0}, 2, 1, 0},   // -X (U = -Z)
    {{0, 0, -1}, {0, 1, 0}, 0, 1, 2},   // -Z (U = +X)
    {{1, 0, 0}, {0, 1, 0}, 2, 1, 0},    // +X (U = +Z)
    {{0, 1, 0}, {0, 0, 1}, 0, 2, 1},    // +Y (U = +X)
    {{0, -1, 0}, {0, 0, -1}, 0, 2, 1},  // -Y (U = +X)
}};

// Face islands of a box whose faces unfold to `unfolded` (per axis): the four sides in one row,
// top and bottom below.
IslandLayout BoxLayout(const vec3& unfolded) {
    std::vector<std::vector<vec2>> rows(2);
    for (size_t i = 0; i < kBoxFaces.size(); ++i) {
        const BoxFace& f = kBoxFaces[i];
        rows[i < 4 ? 0 : 1].push_back(vec2(unfolded[f.uAxis], unfolded[f.vAxis]));
    }
    const float gap = 0.02f * std::max({unfolded.x, unfolded.y, unfolded.z});
    return IslandLayout(rows, gap);
}

}  // namespace

MeshPtr CreateBox(vec3 size) {
    size = glm::abs(size);
    auto mesh = NewMesh("Box");
    Builder b{*mesh};
    const vec3 h = size * 0.5f;
    const IslandLayout layout = BoxLayout(size);
    for (size_t i = 0; i < kBoxFaces.size(); ++i) {
        const BoxFace& bf = kBoxFaces[i];
        const FaceFrame f = Face(bf.normal, bf.up);
        const float hu = h[bf.uAxis], hv = h[bf.vAxis];
        FaceGrid(b, f, h[bf.nAxis], {-hu, hu}, {-hv, hv}, {0.0f, 2.0f * hu}, {0.0f, 2.0f * hv},
                 layout.origins[i], layout.scale, [](const vec3& flat, const vec3& n, vec3& p, vec3& outN) {
                     p = flat;
                     outN = n;
                 });
    }
    return mesh;
}

MeshPtr CreateRoundedBox(vec3 size, float radius, int segments) {
    size = glm::abs(size);
    const vec3 h = size * 0.5f;
    const float r = Mathf::Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const vec3 inner = h - vec3(r);
    const int steps = std::max(1, (segments + 1) / 2);  // per face, across half of each rounded edge
    const float quarterArc = r * Mathf::PI * 0.25f;
    auto mesh = NewMesh("RoundedBox");
    Builder b{*mesh};

    // Coordinates along one face axis with flat half-size `in`: the rounded zones are spaced evenly in
    // angle (their projection onto the rounding radius), the flat zone is one step.
    auto axisCoords = [&](float in, std::vector<float>& c, std::vector<float>& d) {
        c.clear();
        d.clear();
        const bool rounded = r > kTiny;
        if (rounded) {
            for (int k = 0; k < steps; ++k) {
                const float phi =
                    (Mathf::PI * 0.25f) * static_cast<float>(steps - k) / static_cast<float>(steps);
                c.push_back(-in - r * std::tan(phi));
                d.push_back(quarterArc * static_cast<float>(k) / static_cast<float>(steps));
            }
        }
        c.push_back(-in);
        d.push_back(rounded ? quarterArc : 0.0f);
        if (in > kTiny) {
            c.push_back(in);
            d.push_back(d.back() + 2.0f * in);
        }
        if (rounded) {
            const float base = d.back();
            for (int k = 1; k <= steps; ++k) {
                const float phi = (Mathf::PI * 0.25f) * static_cast<float>(k) / static_cast<float>(steps);
                c.push_back(in + r * std::tan(phi));
                d.push_back(base + quarterArc * static_cast<float>(k) / static_cast<float>(steps));
            }
        }
        if (c.size() == 1) {  // a flat face of zero size
            c.push_back(c.back());
            d.push_back(d.back());
        }
    };
    const vec3 unfolded = 2.0f * inner + vec3(2.0f * quarterArc);
    const IslandLayout layout = BoxLayout(unfolded);
    std::vector<float> cu, cv, du, dv;
    for (size_t i = 0; i < kBoxFaces.size(); ++i) {
        const BoxFace& bf = kBoxFaces[i];
        const FaceFrame f = Face(bf.normal, bf.up);
        axisCoords(inner[bf.uAxis], cu, du);
        axisCoords(inner[bf.vAxis], cv, dv);
        FaceGrid(b, f, h[bf.nAxis], cu, cv, du, dv, layout.origins[i], layout.scale,
                 [&](const vec3& flat, const vec3& n, vec3& p, vec3& outN) {
                     const vec3 core = glm::clamp(flat, -inner, inner);
                     const vec3 dir = flat - core;
                     const float len = glm::length(dir);
                     if (r <= kTiny || len <= kTiny) {
                         p = flat;
                         outN = n;
                     } else {
                         outN = dir / len;
                         p = core + outN * r;
                     }
                 });
    }
    return mesh;
}

MeshPtr CreateSphere(float radius, int segments, int rings) {
    radius = std::fabs(radius);
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto mesh = NewMesh("Sphere");
    Builder b{*mesh};
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float theta = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
        const vec2 n(std::cos(theta), std::sin(theta));
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * n.x, radius * n.y, n});
    }
    Lathe(b, profile, segments, false);
    return mesh;
}

MeshPtr CreateCapsule(float radius, float height, int axis, int segments, int rings) {
    radius = std::fabs(radius);
    height = std::max(std::fabs(height), 2.0f * radius);
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    const float half = height * 0.5f - radius;  // half-length of the cylinder part
    auto mesh = NewMesh("Capsule");
    Builder b{*mesh};
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {  // bottom hemisphere, pole to equator
        const float theta =
            -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
        const vec2 n(std::cos(theta), std::sin(theta));
        profile.push_back({k == 0 ? 0.0f : radius * n.x, -half + radius * n.y, n});
    }
    for (int k = 0; k <= rings; ++k) {  // top hemisphere, equator to pole
        const float theta = Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
        const vec2 n(std::cos(theta), std::sin(theta));
        if (k == 0 && half <= kTiny) continue;  // no cylinder: the equator ring is shared
        profile.push_back({k == rings ? 0.0f : radius * n.x, half + radius * n.y, n});
    }
    Lathe(b, profile, segments, false);
    if (axis == 0 || axis == 2) {
        // Rotations that take +Y to +X (about Z) or to +Z (about X); both keep the winding.
        auto turn = [axis](const vec3& p) { return axis == 0 ? vec3(p.y, -p.x, p.z) : vec3(p.x, -p.z, p.y); };
        for (vec3& p : mesh->positions) p = turn(p);
        for (vec3& n : mesh->normals) n = turn(n);
    }
    return mesh;
}

MeshPtr CreateTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorRadius = std::fabs(majorRadius);
    minorRadius = std::min(std::fabs(minorRadius), majorRadius);
    majorSegments = std::max(3, majorSegments);
    minorSegments = std::max(3, minorSegments);
    auto mesh = NewMesh("Torus");
    Builder b{*mesh};
    std::vector<ProfilePoint> profile;
    for (int k = 0; k < minorSegments; ++k) {
        // Starts at the inner equator so the v seam sits on the hidden side.
        const float phi =
            Mathf::PI + 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(minorSegments);
        const vec2 n(std::cos(phi), std::sin(phi));
        profile.push_back({std::max(majorRadius + minorRadius * n.x, 1e-6f), minorRadius * n.y, n});
    }
    Lathe(b, profile, majorSegments, true);
    return mesh;
}

MeshPtr CreateCylinder(float radius, float height, int segments) {
    radius = std::fabs(radius);
    height = std::fabs(height);
    segments = std::max(3, segments);
    auto mesh = NewMesh("Cylinder");
    Builder b{*mesh};
    const float circumference = 2.0f * Mathf::PI * radius;
    const float gap = 0.02f * std::max({circumference, height, 2.0f * radius});
    const IslandLayout layout({{vec2(circumference, height)}, {vec2(2.0f * radius), vec2(2.0f * radius)}},
                              gap);
    const float s = layout.scale, hh = height * 0.5f;
    const uint32_t side = static_cast<uint32_t>(mesh->positions.size());
    for (int row = 0; row < 2; ++row)
        for (int j = 0; j <= segments; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(segments);
            const float a = t * 2.0f * Mathf::PI;
            const vec3 n(std::cos(a), 0.0f, std::sin(a));
            b.Add(n * radius + vec3(0.0f, row ? hh : -hh, 0.0f), n,
                  layout.origins[0] + s * vec2(t * circumference, row ? height : 0.0f));
        }
    const uint32_t rowLength = static_cast<uint32_t>(segments + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
        b.Quad(side + j, side + j + 1, side + rowLength + j + 1, side + rowLength + j);
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? hh : -hh;
        const vec3 n(0.0f, cap ? 1.0f : -1.0f, 0.0f);
        const vec2 centre = layout.origins[1 + cap] + vec2(radius) * s;
        const uint32_t c = b.Add(vec3(0.0f, y, 0.0f), n, centre);
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const vec2 d(std::cos(a), std::sin(a));
            b.Add(vec3(d.x * radius, y, d.y * radius), n, centre + s * radius * vec2(cap ? d.x : -d.x, d.y));
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) b.Triangle(c, c + 1 + j, c + 2 + j);
    }
    return mesh;
}

MeshPtr CreateCone(float radius, float height, int segments) {
    radius = std::fabs(radius);
    height = std::fabs(height);
    segments = std::max(3, segments);
    auto mesh = NewMesh("Cone");
    Builder b{*mesh};
    const float slant = std::sqrt(radius * radius + height * height);
    // The side seen along the axis is a disc whose area is the side's area times cos(slope);
    // scaling that disc to radius sqrt(r * slant) keeps the texel density of the base.
    const float sideRadius = std::sqrt(radius * slant);
    const float gap = 0.02f * std::max(2.0f * sideRadius, 2.0f * radius);
    const IslandLayout layout({{vec2(2.0f * sideRadius), vec2(2.0f * radius)}}, gap);
    const float s = layout.scale, hh = height * 0.5f;
    const vec2 sideCentre = layout.origins[0] + vec2(sideRadius) * s;
    const vec2 baseCentre = layout.origins[1] + vec2(radius) * s;
    auto sideNormal = [&](float a) {
        const vec3 n(height * std::cos(a), radius, height * std::sin(a));
        const float len = glm::length(n);
        return len > kTiny ? n / len : vec3(0, 1, 0);
    };
    const uint32_t ring = static_cast<uint32_t>(mesh->positions.size());
    for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const vec2 d(std::cos(a), std::sin(a));
        b.Add(vec3(d.x * radius, -hh, d.y * radius), sideNormal(a), sideCentre + s * sideRadius * d);
    }
    for (int j = 0; j < segments; ++j) {
        const float a = 2.0f * Mathf::PI * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        const uint32_t apex = b.Add(vec3(0.0f, hh, 0.0f), sideNormal(a), sideCentre);
        b.Triangle(apex, ring + j, ring + j + 1);
    }
    const vec3 down(0.0f, -1.0f, 0.0f);
    const uint32_t c = b.Add(vec3(0.0f, -hh, 0.0f), down, baseCentre);
    for (int j = 0; j <= segments; ++j) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const vec2 d(std::cos(a), std::sin(a));
        b.Add(vec3(d.x * radius, -hh, d.y * radius), down, baseCentre + s * radius * vec2(-d.x, d.y));
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) b.Triangle(c, c + 1 + j, c + 2 + j);
    return mesh;
}

MeshPtr CreatePlane(vec2 size, int subdivisions) {
    size = glm::abs(size);
    subdivisions = std::max(1, subdivisions);
    auto mesh = NewMesh("Plane");
    Builder b{*mesh};
    const FaceFrame f = Face(vec3(0, 1, 0), vec3(0, 0, 1));  // U = +X, V = +Z
    const std::vector<float> cu = Uniform(-size.x * 0.5f, size.x * 0.5f, subdivisions);
    const std::vector<float> cv = Uniform(-size.y * 0.5f, size.y * 0.5f, subdivisions);
    const std::vector<float> t = Uniform(0.0f, 1.0f, subdivisions);
    FaceGrid(b, f, 0.0f, cu, cv, t, t, vec2(0.0f), 1.0f,
             [](const vec3& flat, const vec3& n, vec3& p, vec3& outN) {
                 p = flat;
                 outN = n;
             });
    return mesh;
}

MeshPtr CreateQuad(vec2 size) {
    size = glm::abs(size);
    auto mesh = NewMesh("Quad");
    Builder b{*mesh};
    const FaceFrame f = Face(vec3(0, 0, -1), vec3(0, 1, 0));  // U = +X, V = +Y
    const vec2 h = size * 0.5f;
    FaceGrid(b, f, 0.0f, {-h.x, h.x}, {-h.y, h.y}, {0.0f, 1.0f}, {0.0f, 1.0f}, vec2(0.0f), 1.0f,
             [](const vec3& flat, const vec3& n, vec3& p, vec3& outN) {
                 p = flat;
                 outN = n;
             });
    return mesh;
}

}  // namespace engine::render
