/*
 * Text and number helpers that return new values and leave their arguments unchanged. They work
 * byte by byte with the C character functions, so a multi-byte character is not treated as one
 * letter. ReplaceWholeWord relies on the local helpers for word edges, letter case and sprite
 * tags.
 */
#include "game/framework/CoreExt.h"

#include <cctype>
#include <cmath>

namespace tw::Utility::CoreExt {

namespace {
// The cast matters: passing a negative char to isalnum is undefined.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// A word boundary between text[p - 1] and text[p] (either side may be the text's end).
bool IsBoundary(const std::string& text, size_t p) {
    const bool before = p > 0 && IsWordChar(text[p - 1]);
    const bool after = p < text.size() && IsWordChar(text[p]);
    // In "a cat" position 2 is a boundary, between a space and c; in "concat" position 3 is not,
    // as n and c are both word characters.
    return before != after;
}
bool SameChar(char a, char b, bool ignoreCase) {
    if (!ignoreCase) return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
// Inside an open sprite tag: "<sprite>" then no '<' up to `start`, or no '<' from `end` up
// to a "</sprite>".
bool InsideSprite(const std::string& text, size_t start, size_t end) {
    // The search starts before `start`, and at start 0 it is skipped because start - 1 would wrap.
    // Either an opening tag before or a closing tag after is enough for a true result.
    const size_t open = start == 0 ? std::string::npos : text.rfind('<', start - 1);
    if (open != std::string::npos && text.compare(open, 8, "<sprite>") == 0 && open + 8 <= start) return true;
    const size_t close = text.find('<', end);
    return close != std::string::npos && text.compare(close, 9, "</sprite>") == 0;
}
}  // namespace

std::string ToLowerFirstChar(const std::string& s) {
    std::string r = s;
    if (!r.empty() && std::isupper(static_cast<unsigned char>(r[0]))) r[0] = static_cast<char>(std::tolower(r[0]));
    return r;
}

std::string ToUpperFirstChar(const std::string& s) {
    std::string r = s;
    if (!r.empty() && std::islower(static_cast<unsigned char>(r[0]))) r[0] = static_cast<char>(std::toupper(r[0]));
    return r;
}

bool IsAllLetters(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

bool NullEmpty(const std::string* s) { return !s || s->empty(); }

// For -2.789 and 1 digit: -27.89 is cut to -27 and gives -2.7. Negative digits cut whole places,
// so 1234 with -2 gives 1200.
double Truncate(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::trunc(value * scale) / scale;
}

std::optional<std::string> GetRightPartOfPath(const std::string& path, const std::string& startAfterPart,
                                              int exclude) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t slash = path.find('/', from);
        // Empty parts are kept, so a leading slash yields an empty first part and the indices
        // count it.
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    const auto it = std::find(parts.begin(), parts.end(), startAfterPart);
    if (it == parts.end()) return std::nullopt;
    const long index = it - parts.begin();
    const long start = index + exclude;
    // `exclude` counts from the matched part itself, and the last part is always left out. For
    // "a/b/c/d/e" after "b" with exclude 1, index is 1, start 2 and count 5 - 1 - 1 - 1 = 2,
    // giving "c/d".
    const long count = static_cast<long>(parts.size()) - index - exclude - 1;
    // A count of 0 passes and yields empty text, which differs from nullopt.
    if (start < 0 || count < 0 || start + count > static_cast<long>(parts.size())) return std::nullopt;
    std::string joined;
    for (long i = start; i < start + count; ++i) {
        if (i > start) joined += '/';
        joined += parts[static_cast<size_t>(i)];
    }
    return joined;
}

std::string ReplaceWholeWord(const std::string& text, const std::string& word, const std::string& replacement,
                             bool ignoreCase) {
    // An empty word would match at a boundary without advancing p, and the loop would never end.
    if (word.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    while (p < text.size()) {
        // The length test comes first because the later tests index up to the word's end.
        // Boundaries are read from the original text, so inserted text is never matched again:
        // replacing "cat" by "dog" turns "cat cats" into "dog cats".
        bool match = p + word.size() <= text.size() && IsBoundary(text, p) && IsBoundary(text, p + word.size());
        for (size_t i = 0; match && i < word.size(); ++i) match = SameChar(text[p + i], word[i], ignoreCase);
        if (match && !InsideSprite(text, p, p + word.size())) {
            out += replacement;
            p += word.size();
        } else {
            out += text[p++];
        }
    }
    return out;
}

}  // namespace tw::Utility::CoreExt
