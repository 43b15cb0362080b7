/*
 * Reads an input script in two passes, so that one bad line leaves the caller's script untouched.
 * The first pass trims each line, splits it into words, checks it by its verb and stores a closure
 * that will make the matching call on the InputScript. The first failed check returns at once,
 * dropping the closures gathered so far. Only when the whole text has been accepted does the
 * second pass run them, in line order.
 */
#include "engine/input/InputScriptText.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

// Removing '\r' lets text with CRLF endings parse like LF text. The result is a view into the
// argument, so it lasts only as long as that text.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a finite number: "12px" fails because parsing stops before end, and "inf"
// or "nan", which from_chars accepts, fail on isfinite. A leading '+' is refused too.
std::optional<double> Number(const std::string& w) {
    double v = 0.0;
    const auto* end = w.data() + w.size();
    const auto [ptr, ec] = std::from_chars(w.data(), end, v);
    if (ec != std::errc{} || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<KeyCode> KeyNamed(std::string name) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "escape") return KeyCode::Escape;
    if (name == "space") return KeyCode::Space;
    if (name == "return") return KeyCode::Return;
    if (name == "backspace") return KeyCode::Backspace;
    return std::nullopt;
}

}  // namespace

std::optional<InputScriptError> ParseInputScript(std::string_view text, InputScript& script) {
    std::vector<std::function<void(InputScript&)>> steps;
    int lineNo = 0;
    size_t pos = 0;
    // The bound is <= because pos becomes size() + 1 once the last line is taken. "wait 1\n" has
    // size 7: the first pass leaves pos at 7, a second reads an empty line and sets 8, which ends
    // the loop.
    while (pos <= text.size()) {
        const size_t eol = text.find('\n', pos);
        const std::string_view raw = text.substr(pos, eol == std::string_view::npos ? text.size() - pos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        // Counted before the skip below, so blank and comment lines keep the reported number in
        // step with the text.
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> w = Words(line);
        const std::string& verb = w.front();
        auto bad = [&](const std::string& why) { return InputScriptError{lineNo, why + ": '" + std::string(line) + "'"}; };
        const std::string words = fmt::format("line {}: {}", lineNo, line);

        // Every number of the step, or none when one is not a number.
        auto numbers = [&](size_t from) -> std::optional<std::vector<double>> {
            std::vector<double> out;
            for (size_t i = from; i < w.size(); ++i) {
                const auto v = Number(w[i]);
                if (!v) return std::nullopt;
                out.push_back(*v);
            }
            return out;
        };

        if (verb == "wait") {
            const auto n = numbers(1);
            if (!n || n->size() != 1 || (*n)[0] < 0.0) return bad("wait needs seconds (0 or more)");
            const double s = (*n)[0];
            steps.push_back([s](InputScript& sc) { sc.WaitSeconds(s); });
        } else if (verb == "tap") {
            if (w.size() < 2) return bad("tap needs X Y or an object's name");
            // Numbers win over names: "tap 10 20" is a point, "tap 5" is an error, and "tap Level
            // 2" is a name because "Level" is no number. An object called 5 needs quotes, since
            // "5" with its quotes does not parse as a number.
            const auto n = numbers(1);
            if (n && n->size() == 2) {
                const vec2 at{static_cast<float>((*n)[0]), static_cast<float>((*n)[1])};
                steps.push_back([at, words](InputScript& sc) { sc.Tap(at, words); });
            } else if (n) {
                return bad("tap needs X Y or an object's name");
            } else {
                // Cut from the line, not rejoined from the words, so runs of spaces inside a name
                // survive.
                std::string name(Trim(line.substr(verb.size())));
                // The size test keeps a lone quote from counting as both ends. An empty pair of
                // quotes leaves nothing and is refused below.
                if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
                if (name.empty()) return bad("tap needs X Y or an object's name");
                steps.push_back([name, words](InputScript& sc) { sc.TapNamed(name, words); });
            }
        } else if (verb == "drag") {
            const auto n = numbers(1);
            if (!n || n->size() != 5 || (*n)[4] < 0.0) return bad("drag needs X1 Y1 X2 Y2 and seconds (0 or more)");
            const vec2 from{static_cast<float>((*n)[0]), static_cast<float>((*n)[1])};
            const vec2 to{static_cast<float>((*n)[2]), static_cast<float>((*n)[3])};
            const double s = (*n)[4];
            steps.push_back([from, to, s](InputScript& sc) { sc.DragOver(from, to, s); });
        } else if (verb == "key") {
            const auto key = w.size() == 2 ? KeyNamed(w[1]) : std::nullopt;
            if (!key) return bad("key needs one of Escape, Space, Return, Backspace");
            const KeyCode k = *key;
            steps.push_back([k](InputScript& sc) { sc.Key(k); });
        } else if (verb == "type") {
            // Trimming comes before the quotes are dropped, so quoting is the way to type leading
            // or trailing spaces.
            std::string typed(Trim(line.substr(verb.size())));
            if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') typed = typed.substr(1, typed.size() - 2);
            if (typed.empty()) return bad("type needs the text to type");
            steps.push_back([typed](InputScript& sc) { sc.Type(typed); });
        } else {
            return bad("unknown step '" + verb + "' (wait, tap, drag, key, type)");
        }
    }
    for (auto& step : steps) step(script);
    return std::nullopt;
}

}  // namespace engine
