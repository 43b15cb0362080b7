/*
 * Implements the rotation, transform, intersection and colour helpers that are too long to sit
 * inline in the header. The Euler conversions share one matrix order, Ry * Rx * Rz, so a change to
 * the order in one needs the same change in the other. Nothing here keeps global state;
 * Bounds::Encapsulate is the one method that changes its own object.
 */
#include "engine/math/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

quat EulerToQuat(const vec3& e) {
    const vec3 r = e * Mathf::Deg2Rad;
    const quat qx = glm::angleAxis(r.x, vec3(1, 0, 0));
    const quat qy = glm::angleAxis(r.y, vec3(0, 1, 0));
    const quat qz = glm::angleAxis(r.z, vec3(0, 0, 1));
    // The rightmost factor acts on a vector first, so swapping these changes the rotation order.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative such as -1e-6
    // rounds to exactly 360 when 360 is added, which the last test turns into 0.
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

vec3 QuatToEuler(const quat& qIn) {
    const quat q = glm::normalize(qIn);
    const mat3 m = glm::mat3_cast(q);
    // m[col][row]; R = Ry * Rx * Rz. m21 (row 1, col 2) = -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (sx > 0.99999f) {
        x = Mathf::PI * 0.5f;
        y = std::atan2(m[0][2], m[0][0]);
        z = 0.0f;
    } else if (sx < -0.99999f) {
        x = -Mathf::PI * 0.5f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(Mathf::Clamp(sx, -1.0f, 1.0f));
        // Both arguments of each atan2 carry the factor cos(x), which is positive in this branch
        // and so cancels out.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

quat LookRotation(const vec3& forwardIn, const vec3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return quat(1, 0, 0, 0);
    const vec3 f = glm::normalize(forwardIn);
    vec3 r = glm::cross(upIn, f);
    // Up parallel to forward gives no right vector, so world X stands in for up. With both at +Y,
    // right becomes +Z and the final up +X.
    if (glm::length(r) < 1e-6f) r = glm::cross(vec3(1, 0, 0), f);
    r = glm::normalize(r);
    const vec3 u = glm::cross(f, r);
    mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

vec3 Lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
quat Slerp(const quat& a, const quat& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }
float Angle(const quat& a, const quat& b) {
    // q and -q are the same rotation, hence the absolute value, which keeps the result within 0 to
    // 180. Differences under about 0.16 degrees are reported as 0.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

mat4 TRS(const vec3& t, const quat& r, const vec3& s) {
    mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts before rotation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = vec4(t, 1.0f);
    return m;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float vdot = glm::dot(ray.direction, normal);
    const float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-8f) {
        enter = 0.0f;
        return false;
    }
    // Solves dot(normal, origin + direction * enter) + distance = 0. From height 5 straight down
    // to the plane y = 0, this is -5 / -1 = 5. When the plane is behind, enter is negative though
    // the result is false; an origin on the plane also gives false.
    enter = ndot / vdot;
    return enter > 0.0f;
}

void Bounds::Encapsulate(const vec3& p) {
    // Both corners are taken before center changes, because min() and max() derive from it. A
    // default Bounds is a point at the origin, so growing one always includes the origin.
    const vec3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
}

bool Bounds::Contains(const vec3& p) const {
    const vec3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    // Narrows the stretch of the ray inside the box, axis by axis; it is a miss once the stretch
    // is empty. Starting at 0 rejects boxes behind the ray and gives distance 0 from inside. For a
    // box from -1 to 1 and a ray from z = -5 along +Z, the stretch is 4 to 6.
    float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
    const vec3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ray.direction[i]) < 1e-12f) {
            if (ray.origin[i] < mn[i] || ray.origin[i] > mx[i]) return false;
        } else {
            float t1 = (mn[i] - ray.origin[i]) / ray.direction[i];
            float t2 = (mx[i] - ray.origin[i]) / ray.direction[i];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
    }
    if (distance) *distance = tmin;
    return true;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex) return false;
    if (*hex == '#') ++hex;
    const size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255 for the six-digit form. "FF8000" gives 255, 128, 0, 255; out is written
    // only after every digit has passed.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = hex[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Color32 Color32::From(const Color& c) {
    // Rounds, so 0.5 becomes 128, while values above 1 clamp to 255.
    auto b = [](float f) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace engine
