/*
 * Turns parsed JSON into scalars, strings, glm vectors and colors, and writes the same types back
 * as JSON. Readers check the kind of a value before converting it and report a mismatch through
 * the context's Fail, which throws, so the code after a failed check never runs. Vector and color
 * components go back through the context, which adds the component to the path and calls the
 * scalar readers here.
 */
#include "engine/assets/JsonFields.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Indexed by the vector's dimension, so slots 0 and 1 are placeholders.
constexpr const char* kVecShapes[] = {"", "", "vec2 ({\"x\",\"y\"} or [x, y])",
                                      "vec3 ({\"x\",\"y\",\"z\"} or [x, y, z])",
                                      "vec4 ({\"x\",\"y\",\"z\",\"w\"} or [x, y, z, w])"};
constexpr const char* kVecMembers[] = {"x", "y", "z", "w"};

template <int N>
void ReadVec(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out, JsonReadContext& ctx) {
    // Members are optional in the object form: {"y": 2} read over (1, 1, 1) gives (1, 2, 1). The
    // array form must supply exactly N numbers.
    if (j.is_object()) {
        for (int i = 0; i < N; ++i) ctx.Read(j, kVecMembers[i], out[i]);
        return;
    }
    if (j.is_array()) {
        if (j.size() != static_cast<size_t>(N))
            ctx.Fail(std::string("expected ") + kVecShapes[N] + ", found array of " +
                     std::to_string(j.size()));
        for (int i = 0; i < N; ++i)
            ctx.ReadElement(j[static_cast<size_t>(i)], static_cast<size_t>(i), out[i]);
        return;
    }
    ctx.Fail(kVecShapes[N], j);
}

template <int N>
nlohmann::ordered_json WriteVec(const glm::vec<N, float, glm::defaultp>& v) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (int i = 0; i < N; ++i) out[kVecMembers[i]] = ToJson(v[i]);
    return out;
}

}  // namespace

int64_t JsonReadInteger(const nlohmann::json& j, JsonReadContext& ctx, int64_t min, int64_t max) {
    auto outOfRange = [&](const std::string& found) {
        ctx.Fail("expected integer from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                 found);
    };
    // This test must precede is_number_integer, which is also true for unsigned values. Checking
    // against max before the cast keeps values above INT64_MAX from turning negative. There is no
    // check against min, so callers must pass a min of zero or less.
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(max)) outOfRange(std::to_string(v));
        return static_cast<int64_t>(v);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < min || v > max) outOfRange(std::to_string(v));
        return v;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // 3.0 is accepted as 3, while 2.5 fails here as a non-integer before its range is
        // considered.
        if (!std::isfinite(v) || v != std::trunc(v)) ctx.Fail("integer", j);
        // max + 1 is a power of two, exact in double even where max itself is not.
        if (v < static_cast<double>(min) || v >= static_cast<double>(max) + 1.0) outOfRange(j.dump());
        return static_cast<int64_t>(v);
    }
    ctx.Fail("integer", j);
}

void FromJson(const nlohmann::json& j, bool& out, JsonReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("boolean", j);
    out = j.get<bool>();
}

void FromJson(const nlohmann::json& j, float& out, JsonReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("number", j);
    const double v = j.get<double>();
    // Below FLT_MAX plus half a float step the value still rounds to a finite float.
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    // Written as a negated less-than so that NaN, which fails every comparison, is rejected too.
    if (!(std::fabs(v) < kFloatLimit)) ctx.Fail("number within float range", j);
    out = static_cast<float>(v);
}

void FromJson(const nlohmann::json& j, double& out, JsonReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("number", j);
    out = j.get<double>();
}

void FromJson(const nlohmann::json& j, std::string& out, JsonReadContext& ctx) {
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail("string", j);
    out = j.get<std::string>();
}

void FromJson(const nlohmann::json& j, glm::vec2& out, JsonReadContext& ctx) {
    ReadVec<2>(j, out, ctx);
}
void FromJson(const nlohmann::json& j, glm::vec3& out, JsonReadContext& ctx) {
    ReadVec<3>(j, out, ctx);
}
void FromJson(const nlohmann::json& j, glm::vec4& out, JsonReadContext& ctx) {
    ReadVec<4>(j, out, ctx);
}

void FromJson(const nlohmann::json& j, Color& out, JsonReadContext& ctx) {
    static constexpr const char* kShape = "color (\"#RRGGBB\", \"#RRGGBBAA\" or {\"r\",\"g\",\"b\",\"a\"})";
    if (j.is_object()) {
        ctx.Read(j, "r", out.r);
        ctx.Read(j, "g", out.g);
        ctx.Read(j, "b", out.b);
        ctx.Read(j, "a", out.a);
        return;
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        // The '#' is required here, before FromHex sees the text, and the message quotes the
        // offending string.
        if (text.empty() || text[0] != '#' || !Color::FromHex(text.c_str(), out))
            ctx.Fail(std::string("expected ") + kShape + ", found string " + j.dump());
        return;
    }
    ctx.Fail(kShape, j);
}

nlohmann::ordered_json ToJson(bool value) {
    return value;
}

nlohmann::ordered_json ToJson(float value) {
    // JSON has no NaN or infinity, so these become null, which the float reader rejects.
    if (!std::isfinite(value)) return nullptr;
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    // Widening 0.1f directly would print as 0.10000000149011612. Going through its shortest text,
    // "0.1", gives the double 0.1, which prints briefly and still reads back as the same float.
    // to_chars adds no terminator, so written.ptr marks the end.
    double shortest = value;
    std::from_chars(buf, written.ptr, shortest);
    return shortest;
}

nlohmann::ordered_json ToJson(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}

nlohmann::ordered_json ToJson(const std::string& value) {
    return value;
}
nlohmann::ordered_json ToJson(const glm::vec2& value) {
    return WriteVec<2>(value);
}
nlohmann::ordered_json ToJson(const glm::vec3& value) {
    return WriteVec<3>(value);
}
nlohmann::ordered_json ToJson(const glm::vec4& value) {
    return WriteVec<4>(value);
}

nlohmann::ordered_json ToJson(const Color& value) {
    // ordered_json keeps insertion order, so the output is always r, g, b, a.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["r"] = ToJson(value.r);
    out["g"] = ToJson(value.g);
    out["b"] = ToJson(value.b);
    out["a"] = ToJson(value.a);
    return out;
}

}  // namespace engine
