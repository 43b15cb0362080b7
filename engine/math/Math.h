// Math basics shared by every module: glm types plus the conventions of the game
// (left-handed, +Y up, +Z forward; Euler angles in degrees applied Z, then X, then Y).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using glm::ivec2;
using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// The engine's approximate comparison: |a-b| below max(1e-6*max(|a|,|b|), 8*smallest float).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // half to even
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

// Quaternion from Euler degrees in the engine's order (Z, then X, then Y).
quat EulerToQuat(const vec3& eulerDegrees);
// Euler degrees (each in [0, 360)) of a rotation, inverse of EulerToQuat.
vec3 QuatToEuler(const quat& q);
// Rotation that looks along forward with the given up (left-handed, +Z forward).
quat LookRotation(const vec3& forward, const vec3& up = vec3(0, 1, 0));
vec3 Lerp(const vec3& a, const vec3& b, float t);
quat Slerp(const quat& a, const quat& b, float t);
float Angle(const quat& a, const quat& b);
// Translation * rotation * scale.
mat4 TRS(const vec3& t, const quat& r, const vec3& s);

struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};  // normalised
    Ray() = default;
    Ray(const vec3& o, const vec3& d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : d) {}
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    vec3 normal{0, 1, 0};
    float distance = 0.0f;  // plane: dot(normal, p) + distance = 0
    Plane() = default;
    Plane(const vec3& n, const vec3& point) : normal(glm::normalize(n)), distance(-glm::dot(normal, point)) {}
    // Distance along the ray to the plane; false when parallel or behind.
    bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
    vec3 center{0.0f};
    vec3 extents{0.0f};
    Bounds() = default;
    Bounds(const vec3& c, const vec3& size) : center(c), extents(size * 0.5f) {}
    vec3 size() const { return extents * 2.0f; }
    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    void Encapsulate(const vec3& p);
    bool Contains(const vec3& p) const;
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Linear RGBA colour, components 0..1 (HDR values allowed).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    // From "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool FromHex(const char* hex, Color& out);
    vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

// 8-bit RGBA colour, as stored in textures.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color32& o) const { return !(*this == o); }
};

}  // namespace engine
