// The game's command line: parsed into options, with a one-line error for bad input.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

enum class DisplayMode { Window, Offscreen, Headless };

struct AppOptions {
    DisplayMode mode = DisplayMode::Window;
    std::optional<int> frames;        // quit after this many frames
    std::optional<double> fixedDt;    // simulated frame time
    std::string dataDir;              // user data folder (empty: the default)
    std::string screenshot;           // PNG written after the last frame
    std::string probeUrl;             // connectivity probe address override
    std::string clock;                // --clock as given (empty: the device's clock)
    std::string inputScript;          // a file of scripted pointer steps
    int width = 540, height = 960;
    bool dumpPrefs = false;
    bool dumpNotifications = false;
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the line was fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// A --clock start: a local date and time, with the offset from UTC when one was given
// (none: the device's time zone).
struct ClockStart {
    std::chrono::local_seconds local;
    std::optional<std::chrono::minutes> utcOffset;
};
// "YYYY-MM-DD HH:MM:SS", optionally followed by "+HH:MM" or "-HH:MM"; none when malformed.
std::optional<ClockStart> ParseClockStart(const std::string& text);
std::string UsageText();
// The user data folder: --data-dir, else $XDG_DATA_HOME/toyworkshop, else ~/.local/share/toyworkshop.
std::string DefaultDataDir();

}  // namespace tw::app
