// One shared text builder for short-lived texts: AppendNew starts over, Append adds (texts
// and numbers as fmt writes them), ToStringClear hands the text out and empties it.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace tw::Utility {

class SB {
public:
    static std::string& StringBuilder() {
        static std::string sb;
        return sb;
    }
    template <class... T>
    static std::string& Append(const T&... values) {
        std::string& sb = StringBuilder();
        (fmt::format_to(std::back_inserter(sb), "{}", values), ...);
        return sb;
    }
    template <class T>
    static std::string& AppendNew(const T& value) {
        Clear();
        return Append(value);
    }
    static void Clear() { StringBuilder().clear(); }
    static const std::string& GetString() { return StringBuilder(); }
    static std::string ToStringClear() {
        std::string out = std::move(StringBuilder());
        Clear();
        return out;
    }
};

}  // namespace tw::Utility
