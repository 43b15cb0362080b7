/*
 * Holds the checks and JSON conversions that stores share: it refuses floats that are not finite,
 * and turns floats and arbitrary bytes into JSON that stays readable and valid.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace engine {

PrefsStore::~PrefsStore() = default;

bool PrefsStore::IsStorableFloat(const std::string& key, float value) {
    if (std::isfinite(value)) return true;
    Log::Warning("Prefs: refused to store a non-finite float under key \"{}\"", key);
    return false;
}

nlohmann::json PrefsStore::FloatToJson(float value) {
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, value);
    // Widening 0.1f directly would print as 0.10000000149011612; going through its shortest text
    // "0.1" gives the double 0.1 instead.
    double asDouble = value;
    std::from_chars(buf, written.ptr, asDouble);
    return asDouble;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none there.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // C0 and C1 are left out because they could start only overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, and this test also keeps the reads
    // below in bounds.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

nlohmann::json PrefsStore::TextToJson(const std::string& text) {
    std::string out;
    bool escaped = false;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(text[i]);
        // One byte is escaped and the scan resumes at the next: "a", FF, "b" becomes a\xFFb, while
        // E2 82 AC passes whole as three bytes.
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
        escaped = true;
        ++i;
    }
    return escaped ? out : text;
}

}  // namespace engine
