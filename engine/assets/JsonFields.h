// JSON shape of plain structs, declared once per struct with TW_FIELDS and used both to read
// designers' data and to write records:
//     struct Bar { int minLikesAmount = 0; float additionalLikesMultiplier = 0; };
//     TW_FIELDS(Bar, minLikesAmount, additionalLikesMultiplier)
// Use TW_FIELDS at namespace scope, in the namespace that encloses the struct (nested structs
// included); member names in JSON are the field names. A type with an odd shape provides its own
//     void FromJson(const nlohmann::json&, T&, engine::JsonReadContext&);
//     nlohmann::ordered_json ToJson(const T&);
// next to it (found by argument-dependent lookup), and those win over TW_FIELDS.
// Members the game cannot do without are declared required, after TW_FIELDS:
//     TW_REQUIRED(Bar, minLikesAmount)
// A required member that is missing or null fails the read, naming the member.
#pragma once

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReadContext.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <span>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class C, class M>
struct JsonField {
    const char* name;
    M C::*member;
};

template <class C, class... Fields>
constexpr auto MakeJsonFields(const C*, Fields... fields) {
    return std::make_tuple(fields...);
}

// Reads or writes any supported value (what TW_FIELDS structs and hooks use for their members).
template <class T>
void JsonReadValue(const nlohmann::json& j, T& out, JsonReadContext& ctx);
template <class T>
nlohmann::ordered_json JsonWriteValue(const T& value);

// An integer within [min, max]; a number with no fraction counts as an integer.
int64_t JsonReadInteger(const nlohmann::json& j, JsonReadContext& ctx, int64_t min, int64_t max);

template <class T>
concept JsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;
template <class T>
concept JsonEnum = std::is_enum_v<T>;

// The built-in shapes.
void FromJson(const nlohmann::json& j, bool& out, JsonReadContext& ctx);
void FromJson(const nlohmann::json& j, float& out, JsonReadContext& ctx);
void FromJson(const nlohmann::json& j, double& out, JsonReadContext& ctx);
void FromJson(const nlohmann::json& j, std::string& out, JsonReadContext& ctx);  // null: empty
void FromJson(const nlohmann::json& j, glm::vec2& out, JsonReadContext& ctx);    // {"x","y"} or [x, y]
void FromJson(const nlohmann::json& j, glm::vec3& out, JsonReadContext& ctx);
void FromJson(const nlohmann::json& j, glm::vec4& out, JsonReadContext& ctx);
// {"r","g","b","a"} or "#RRGGBB[AA]"
void FromJson(const nlohmann::json& j, Color& out, JsonReadContext& ctx);
// int, int64_t and the other integer types, range-checked (64-bit unsigned up to INT64_MAX).
template <JsonInteger I>
void FromJson(const nlohmann::json& j, I& out, JsonReadContext& ctx);
template <JsonEnum E>
void FromJson(const nlohmann::json& j, E& out, JsonReadContext& ctx);  // the enumerator's integer
template <class T>
void FromJson(const nlohmann::json& j, std::vector<T>& out, JsonReadContext& ctx);  // null: empty
template <class T>
void FromJson(const nlohmann::json& j, std::map<std::string, T>& out, JsonReadContext& ctx);  // null: empty
template <class T>
void FromJson(const nlohmann::json& j, std::optional<T>& out, JsonReadContext& ctx);  // null: nullopt

nlohmann::ordered_json ToJson(bool value);
nlohmann::ordered_json ToJson(float value);  // shortest text that reads back as the same float
nlohmann::ordered_json ToJson(double value);
nlohmann::ordered_json ToJson(const std::string& value);
nlohmann::ordered_json ToJson(const glm::vec2& value);
nlohmann::ordered_json ToJson(const glm::vec3& value);
nlohmann::ordered_json ToJson(const glm::vec4& value);
nlohmann::ordered_json ToJson(const Color& value);
template <JsonInteger I>
nlohmann::ordered_json ToJson(I value);
template <JsonEnum E>
nlohmann::ordered_json ToJson(E value);
template <class T>
nlohmann::ordered_json ToJson(const std::vector<T>& value);
template <class T>
nlohmann::ordered_json ToJson(const std::map<std::string, T>& value);
template <class T>
nlohmann::ordered_json ToJson(const std::optional<T>& value);

template <class T>
concept HasJsonFields = requires {
    TwJsonFields(static_cast<const T*>(nullptr));
};
template <class T>
concept HasJsonRequired = requires {
    TwJsonRequired(static_cast<const T*>(nullptr));
};
template <class T>
concept HasFromJson = requires(const nlohmann::json& j, T& out, JsonReadContext& ctx) {
    FromJson(j, out, ctx);
};
template <class T>
concept HasToJson = requires(const T& value) {
    { ToJson(value) } -> std::convertible_to<nlohmann::ordered_json>;
};

template <class T>
inline constexpr bool kJsonUnsupported = false;

template <class T>
void JsonReadValue(const nlohmann::json& j, T& out, JsonReadContext& ctx) {
    if constexpr (HasFromJson<T>) {
        FromJson(j, out, ctx);
    } else if constexpr (HasJsonFields<T>) {
        if constexpr (HasJsonRequired<T>) {
            if (!j.is_object()) ctx.Fail("object", j);
            for (const char* name : TwJsonRequired(static_cast<const T*>(nullptr))) {
                const auto it = j.find(name);
                if (it != j.end() && !it->is_null()) continue;
                ctx.PushMember(name);
                ctx.Fail(it == j.end() ? "required member is missing" : "required member is null");
            }
        }
        if (j.is_null()) {
            out = T();
            return;
        }
        if (!j.is_object()) ctx.Fail("object", j);
        std::apply([&](const auto&... f) { (ctx.Read(j, f.name, out.*(f.member)), ...); },
                   TwJsonFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kJsonUnsupported<T>, "type has neither TW_FIELDS nor a FromJson overload");
    }
}

template <class T>
nlohmann::ordered_json JsonWriteValue(const T& value) {
    if constexpr (HasToJson<T>) {
        return ToJson(value);
    } else if constexpr (HasJsonFields<T>) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        std::apply([&](const auto&... f) { ((out[f.name] = JsonWriteValue(value.*(f.member))), ...); },
                   TwJsonFields(static_cast<const T*>(nullptr)));
        return out;
    } else {
        static_assert(kJsonUnsupported<T>, "type has neither TW_FIELDS nor a ToJson overload");
    }
}

// Reads a whole asset into out (missing members keep out's values); a bad value throws
// AssetError naming fileForErrors, the member path, what was expected and what was found.
template <class T>
void JsonRead(const nlohmann::json& j, T& out, const std::string& fileForErrors) {
    JsonReadContext ctx(fileForErrors);
    try {
        JsonReadValue(j, out, ctx);
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& e) {  // from a custom hook
        ctx.Fail(e.what());
    }
}

// Members in declaration order.
template <class T>
nlohmann::ordered_json JsonWrite(const T& value) {
    return JsonWriteValue(value);
}

template <class T>
void JsonReadContext::Read(const nlohmann::json& object, const char* name, T& out) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    PushMember(name);
    JsonReadValue(*it, out, *this);
    Pop();
}

template <class T>
void JsonReadContext::ReadElement(const nlohmann::json& element, size_t index, T& out) {
    PushIndex(index);
    JsonReadValue(element, out, *this);
    Pop();
}

template <JsonInteger I>
void FromJson(const nlohmann::json& j, I& out, JsonReadContext& ctx) {
    const auto min = static_cast<int64_t>(std::numeric_limits<I>::min());
    const auto max = static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<I>::max(), INT64_MAX));
    out = static_cast<I>(JsonReadInteger(j, ctx, min, max));
}

template <JsonEnum E>
void FromJson(const nlohmann::json& j, E& out, JsonReadContext& ctx) {
    std::underlying_type_t<E> value{};
    FromJson(j, value, ctx);
    out = static_cast<E>(value);
}

template <class T>
void FromJson(const nlohmann::json& j, std::vector<T>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_array()) ctx.Fail("array", j);
    std::vector<T> result;
    result.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T element = T();
        ctx.ReadElement(j[i], i, element);
        result.push_back(std::move(element));
    }
    out = std::move(result);
}

template <class T>
void FromJson(const nlohmann::json& j, std::map<std::string, T>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_object()) ctx.Fail("object", j);
    std::map<std::string, T> result;
    for (const auto& [key, item] : j.items()) {
        T value = T();
        ctx.PushMember(key);
        JsonReadValue(item, value, ctx);
        ctx.Pop();
        result.emplace(key, std::move(value));
    }
    out = std::move(result);
}

template <class T>
void FromJson(const nlohmann::json& j, std::optional<T>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!out) out.emplace();
    JsonReadValue(j, *out, ctx);
}

template <JsonInteger I>
nlohmann::ordered_json ToJson(I value) {
    if constexpr (std::is_signed_v<I>)
        return static_cast<int64_t>(value);
    else
        return static_cast<uint64_t>(value);
}

template <JsonEnum E>
nlohmann::ordered_json ToJson(E value) {
    return ToJson(static_cast<std::underlying_type_t<E>>(value));
}

template <class T>
nlohmann::ordered_json ToJson(const std::vector<T>& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const T& element : value) out.push_back(JsonWriteValue(element));
    return out;
}

template <class T>
nlohmann::ordered_json ToJson(const std::map<std::string, T>& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, item] : value) out[key] = JsonWriteValue(item);
    return out;
}

template <class T>
nlohmann::ordered_json ToJson(const std::optional<T>& value) {
    return value ? JsonWriteValue(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace engine

// Preprocessor loop over the field names (up to 256 fields).
// clang-format off
#define TW_JSON_PARENS ()
#define TW_JSON_EXPAND(...) TW_JSON_EXPAND4(TW_JSON_EXPAND4(TW_JSON_EXPAND4(TW_JSON_EXPAND4(__VA_ARGS__))))
#define TW_JSON_EXPAND4(...) TW_JSON_EXPAND3(TW_JSON_EXPAND3(TW_JSON_EXPAND3(TW_JSON_EXPAND3(__VA_ARGS__))))
#define TW_JSON_EXPAND3(...) TW_JSON_EXPAND2(TW_JSON_EXPAND2(TW_JSON_EXPAND2(TW_JSON_EXPAND2(__VA_ARGS__))))
#define TW_JSON_EXPAND2(...) TW_JSON_EXPAND1(TW_JSON_EXPAND1(TW_JSON_EXPAND1(TW_JSON_EXPAND1(__VA_ARGS__))))
#define TW_JSON_EXPAND1(...) __VA_ARGS__
#define TW_JSON_FOR_EACH(macro, type, ...) \
    __VA_OPT__(TW_JSON_EXPAND(TW_JSON_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define TW_JSON_FOR_EACH_HELPER(macro, type, field, ...) \
    macro(type, field) __VA_OPT__(TW_JSON_FOR_EACH_AGAIN TW_JSON_PARENS (macro, type, __VA_ARGS__))
#define TW_JSON_FOR_EACH_AGAIN() TW_JSON_FOR_EACH_HELPER
#define TW_JSON_FIELD_ENTRY(Type, field) , ::engine::JsonField<Type, decltype(Type::field)>{#field, &Type::field}

#define TW_JSON_REQUIRED_ENTRY(Type, field) , (static_cast<void>(&Type::field), #field)
#define TW_REQUIRED(Type, ...) \
    [[maybe_unused]] inline std::span<const char* const> TwJsonRequired(const Type*) { \
        static const char* const names[] = {"" TW_JSON_FOR_EACH(TW_JSON_REQUIRED_ENTRY, Type, __VA_ARGS__)}; \
        return std::span<const char* const>(names).subspan(1); \
    }

#define TW_FIELDS(Type, ...) \
    [[maybe_unused]] inline auto TwJsonFields(const Type* tag) { \
        return ::engine::MakeJsonFields(tag TW_JSON_FOR_EACH(TW_JSON_FIELD_ENTRY, Type, __VA_ARGS__)); \
    }
// clang-format on
