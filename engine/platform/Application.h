// Facts about the running app and the device, and the few requests the game makes of the
// system: open a web page (off unless allowed), keep the screen on, the target frame rate.
#pragma once

#include <string>

#include "engine/event/Event.h"

namespace engine::platform {

class Application {
public:
    // Installed memory in megabytes (0 when unknown).
    static int SystemMemoryMB();
    // The build's version ("0.1.0").
    static std::string AppVersion();

    // Where the preferences and logs live: set by the app (--data-dir), else
    // $XDG_DATA_HOME/toyworkshop or ~/.local/share/toyworkshop. Created when first asked for.
    static std::string UserDataDir();
    static void SetUserDataDir(const std::string& path);

    // Logs the address; opens it in the system browser only when allowed (off by default).
    // True when it was handed to the system.
    static bool OpenURL(const std::string& url);
    static void SetOpenUrlAllowed(bool allowed);
    static bool openUrlAllowed();

    static void KeepScreenOn(bool on);
    static bool keepScreenOn();

    // Frames per second the window caps itself at (60 by default; 0 or less: no cap).
    // Offscreen and headless runs are never paced.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();

    // Raised on the main thread when the system says memory is running low.
    static Event<>& lowMemory();
    static void ReportLowMemory() { lowMemory().Invoke(); }
};

}  // namespace engine::platform
