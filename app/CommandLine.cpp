/*
 * Reads the arguments left to right into one options object, checking each value as it is met and
 * returning at the first bad one with a message that quotes it. The small parsers at the top
 * accept a value only when the whole text fits, so trailing characters are refused. The clock text
 * is parsed here merely as a check and kept as text; the caller parses it again when it sets the
 * clock.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "engine/services/LocalDateTime.h"
#include <stdexcept>

namespace tw::app {

namespace {
// Takes a whole number from 0 to one billion, which fits an int. On failure `out` keeps its old
// value. stol throws when there are no digits or the number overflows a long, and the catch turns
// both into false.
bool ParseInt(const std::string& s, int& out) {
    try {
        size_t pos = 0;
        const long v = std::stol(s, &pos);
        // stol stops at the first character it can't use, so "12x" gives pos 2 against size 3 and
        // is refused.
        if (pos != s.size() || v < 0 || v > 1'000'000'000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}
// Seconds per simulated frame: a plain decimal ("0.0166", "1", ".5") from 1e-4 to 1, so
// that time always moves (a tiny value would round to a zero float step).
bool ParseFrameSeconds(const std::string& s, double& out) {
    if (s.empty() || s.size() > 32) return false;
    // The scan runs before strtod because strtod also takes signs, exponents, hex, "inf" and
    // "nan"; here just digits and at most one point get through.
    bool digits = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // A lone "." passes the scan but holds no number.
    if (!digits) return false;
    out = std::strtod(s.c_str(), nullptr);
    // `out` is already written when the range check fails ("2" leaves 2.0 there), so callers use
    // it only after true.
    return out >= 1e-4 && out <= 1.0;
}
bool ValidUrl(const std::string& s) {
    if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return false;
    const auto hostStart = s.find("://") + 3;
    if (hostStart >= s.size()) return false;
    // Refuses spaces, control characters, quotes and backslashes. The cast keeps bytes from 0x80
    // up from comparing as negative where char is signed, so they pass.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\') return false;
    // A slash or colon right here would mean an empty host before the path or port.
    return s[hostStart] != '/' && s[hostStart] != ':';
}
}  // namespace

// Written by hand apart from the parser: a changed default (540x960 in AppOptions), range or
// option name has to be changed here too.
std::string UsageText() {
    return "usage: toyworkshop [options]\n"
           "  --headless             run without a window or GPU (null renderer)\n"
           "  --offscreen            render with an offscreen GL context (no display needed)\n"
           "  --frames N             run N frames, then quit cleanly\n"
           "  --fixed-dt S           simulate S seconds per frame (0.0001 <= S <= 1) instead of the real clock\n"
           "  --data-dir DIR         user data folder (default: $XDG_DATA_HOME/toyworkshop)\n"
           "  --screenshot FILE      write a PNG of the last frame (window or offscreen)\n"
           "  --size WxH             window size (default 540x960)\n"
           "  --probe-url URL        address of the connectivity probe (http:// or https://)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS[+HH:MM]\"\n"
           "                         start the wall clock there (local time; with an offset from UTC, else in\n"
           "                         the device's time zone); it then follows the game's frames, so with\n"
           "                         --fixed-dt a run is the same every time\n"
           "  --input-script FILE    play pointer steps from FILE, one per line (a bad line exits with 2):\n"
           "                           wait S               S seconds of frame time\n"
           "                           tap X Y              tap at screen pixels (origin bottom-left)\n"
           "                           tap NAME             tap the centre of the active UI or scene object\n"
           "                                                so named, on screen (none: logged, skipped)\n"
           "                           drag X1 Y1 X2 Y2 S   press, move over S seconds, release\n"
           "                           key NAME             Escape, Space, Return or Backspace\n"
           "                           type TEXT            type the rest of the line\n"
           "                           # ...                a comment\n"
           "                         every tap logs what it hit\n"
           "  --dump-prefs           print every stored key and value as JSON and exit\n"
           "  --dump-notifications   print the scheduled reminder notifications and exit\n"
           "  --help                 show this text\n";
}

// A repeated option overwrites its earlier value, and --headless and --offscreen share one field,
// so the last one wins. --help doesn't end the parse: a bad argument after it still yields an
// error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one starting with dashes, and moves
        // `i` so the loop doesn't read it again as an option. On false the error is already in
        // `r`, so callers just return it.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.mode = DisplayMode::Headless;
        } else if (a == "--offscreen") {
            o.mode = DisplayMode::Offscreen;
        } else if (a == "--frames") {
            int n;
            if (!value(v)) return r;
            // Zero passes ParseInt but would end the run before its first frame; running without a
            // limit is expressed by leaving `frames` unset.
            if (!ParseInt(v, n) || n == 0) return {o, "--frames needs a positive whole number, got '" + v + "'"};
            o.frames = n;
        } else if (a == "--fixed-dt") {
            double d;
            if (!value(v)) return r;
            if (!ParseFrameSeconds(v, d))
                return {o, "--fixed-dt needs seconds from 0.0001 to 1 as a plain decimal, got '" + v + "'"};
            o.fixedDt = d;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) return {o, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) return {o, "--screenshot needs a file name"};
            o.screenshot = v;
        } else if (a == "--size") {
            if (!value(v)) return r;
            const auto x = v.find('x');
            int w = 0, h = 0;
            // The npos test has to come first, since npos + 1 wraps to 0. "540x960" splits at 3
            // into "540" and "960"; "540x" leaves an empty height, and "540x960x2" leaves "960x2",
            // both refused by ParseInt.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return {o, "--size needs WIDTHxHEIGHT (64..8192), got '" + v + "'"};
            o.width = w;
            o.height = h;
        } else if (a == "--probe-url") {
            if (!value(v)) return r;
            if (!ValidUrl(v)) return {o, "--probe-url needs an http:// or https:// address, got '" + v + "'"};
            o.probeUrl = v;
        } else if (a == "--clock") {
            if (!value(v)) return r;
            // AppMain dereferences a second parse of this text without testing it, so nothing may
            // reach `o.clock` unless it passed here.
            if (!ParseClockStart(v))
                return {o, "--clock needs \"YYYY-MM-DD HH:MM:SS\" with an optional +HH:MM or -HH:MM, got '" + v + "'"};
            o.clock = v;
        } else if (a == "--input-script") {
            if (!value(v)) return r;
            if (v.empty()) return {o, "--input-script needs a file name"};
            o.inputScript = v;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--dump-notifications") {
            o.dumpNotifications = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            return {o, "unknown option '" + a + "' (see --help)"};
        }
    }
    return r;
}

std::optional<ClockStart> ParseClockStart(const std::string& text) {
    constexpr size_t kDateTime = 19;  // "YYYY-MM-DD HH:MM:SS"
    // Either 19 characters or 25 with the offset. With the length fixed, indexes 0 to 5 of `zone`
    // below are in range.
    if (text.size() != kDateTime && text.size() != kDateTime + 6) return std::nullopt;
    const auto local = engine::platform::ParseLocalDateTime(text.substr(0, kDateTime));
    if (!local) return std::nullopt;
    ClockStart start{*local, std::nullopt};
    if (text.size() == kDateTime) return start;
    const std::string zone = text.substr(kDateTime);
    auto digit = [&](size_t i) { return zone[i] >= '0' && zone[i] <= '9'; };
    if ((zone[0] != '+' && zone[0] != '-') || !digit(1) || !digit(2) || zone[3] != ':' || !digit(4) || !digit(5))
        return std::nullopt;
    const int h = (zone[1] - '0') * 10 + (zone[2] - '0');
    const int m = (zone[4] - '0') * 10 + (zone[5] - '0');
    // The largest offset is 14:00 either way; 14:01 is refused.
    if (h > 14 || m > 59 || (h == 14 && m > 0)) return std::nullopt;
    const int total = h * 60 + m;
    // The sign covers hours and minutes together: "-05:30" gives 5 * 60 + 30 = 330, so -330
    // minutes.
    start.utcOffset = std::chrono::minutes{zone[0] == '-' ? -total : total};
    return start;
}

// A variable that is set but empty counts as unset. With neither available, the folder is relative
// to the working directory.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/toyworkshop";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/toyworkshop";
    return "./toyworkshop-data";
}

}  // namespace tw::app
