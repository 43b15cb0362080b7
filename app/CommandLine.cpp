#include "app/CommandLine.h"

#include <cstdlib>
#include <stdexcept>

namespace tw::app {

namespace {
bool ParseInt(const std::string& s, int& out) {
    try {
        size_t pos = 0;
        const long v = std::stol(s, &pos);
        if (pos != s.size() || v < 0 || v > 1'000'000'000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t pos = 0;
        out = std::stod(s, &pos);
        return pos == s.size() && out > 0.0 && out <= 1.0;
    } catch (...) {
        return false;
    }
}
bool ValidUrl(const std::string& s) {
    if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return false;
    const auto hostStart = s.find("://") + 3;
    if (hostStart >= s.size()) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\') return false;
    return s[hostStart] != '/' && s[hostStart] != ':';
}
}  // namespace

std::string UsageText() {
    return "usage: toyworkshop [options]\n"
           "  --headless             run without a window or GPU (null renderer)\n"
           "  --offscreen            render with an offscreen GL context (no display needed)\n"
           "  --frames N             run N frames, then quit cleanly\n"
           "  --fixed-dt S           simulate S seconds per frame (0 < S <= 1) instead of the real clock\n"
           "  --data-dir DIR         user data folder (default: $XDG_DATA_HOME/toyworkshop)\n"
           "  --screenshot FILE      write a PNG of the last frame (window or offscreen)\n"
           "  --size WxH             window size (default 540x960)\n"
           "  --probe-url URL        address of the connectivity probe (http:// or https://)\n"
           "  --dump-prefs           print every stored key and value as JSON and exit\n"
           "  --dump-notifications   print the scheduled reminder notifications and exit\n"
           "  --help                 show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!ParseInt(v, n) || n == 0) return {o, "--frames needs a positive whole number, got '" + v + "'"};
            o.frames = n;
        } else if (a == "--fixed-dt") {
            double d;
            if (!value(v)) return r;
            if (!ParseDouble(v, d)) return {o, "--fixed-dt needs seconds between 0 and 1, got '" + v + "'"};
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
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return {o, "--size needs WIDTHxHEIGHT (64..8192), got '" + v + "'"};
            o.width = w;
            o.height = h;
        } else if (a == "--probe-url") {
            if (!value(v)) return r;
            if (!ValidUrl(v)) return {o, "--probe-url needs an http:// or https:// address, got '" + v + "'"};
            o.probeUrl = v;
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

std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/toyworkshop";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/toyworkshop";
    return "./toyworkshop-data";
}

}  // namespace tw::app
