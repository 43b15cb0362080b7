/*
 * Builds the text of read errors from the file name, the stack of members and indexes being read,
 * and the kind of value found. Both Fail overloads end in the same throw of AssetError.
 */
#include "engine/assets/JsonReadContext.h"

#include "engine/assets/AssetError.h"

namespace engine {

std::string JsonReadContext::Path() const {
    std::string out;
    for (const Segment& s : path_) {
        if (s.isIndex) {
            // An index attaches without a dot: segments bars, 2, maxLikes give "bars[2].maxLikes".
            out += '[' + std::to_string(s.index) + ']';
        } else {
            if (!out.empty()) out += '.';
            out += s.name;
        }
    }
    return out;
}

void JsonReadContext::Fail(std::string_view expected, const nlohmann::json& found) const {
    Fail("expected " + std::string(expected) + ", found " + Describe(found));
}

void JsonReadContext::Fail(std::string_view message) const {
    std::string text = file_ + ": ";
    const std::string path = Path();
    // The path is empty when the top-level value itself is at fault, so only the file is named.
    if (!path.empty()) text += path + ": ";
    text += message;
    throw AssetError(text);
}

std::string JsonReadContext::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "integer";
        case nlohmann::json::value_t::number_float:
            // The value is included because its fraction is often the problem, as in "expected
            // integer, found number 2.5".
            return "number " + value.dump();
        case nlohmann::json::value_t::string:
            return "string";
        case nlohmann::json::value_t::array:
            return "array";
        case nlohmann::json::value_t::object:
            return "object";
        default:
            return "binary data";
    }
}

}  // namespace engine
