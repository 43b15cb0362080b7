/*
 * Keeps a few process-wide settings and answers questions about the machine, with all the state in
 * one lazily built object. The setters mostly just store a value that others read later: the
 * host's present step reads the frame rate, and its Init applies the screen wish again.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

#ifndef TW_APP_VERSION
#define TW_APP_VERSION "0.0.0"
#endif

namespace engine::platform {

namespace {
// The mutex guards dataDir only. The atomics are read and written on their own, with no order
// promised between them.
struct State {
    std::mutex mutex;
    std::string dataDir;
    std::atomic<bool> openUrlAllowed{false};
    std::atomic<bool> keepScreenOn{false};
    std::atomic<int> targetFrameRate{60};
};
// Built on first use, so it is ready even for callers that run during static initialisation.
State& S() {
    static State s;
    return s;
}

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/toyworkshop, and with neither variable it falls back to the temporary
// folder.
std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "toyworkshop").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "toyworkshop").string();
    return (fs::temp_directory_path() / "toyworkshop").string();
}
}  // namespace

int Application::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so a 32-bit long does not overflow: 2097152 pages of 4096 bytes
    // give 8192.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string Application::AppVersion() {
    return TW_APP_VERSION;
}

std::string Application::UserDataDir() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The default is worked out once and kept. Setting an empty path makes the next call work it
    // out again.
    if (s.dataDir.empty()) s.dataDir = DefaultDataDir();
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile comes back. On failure the path is returned
    // all the same.
    std::filesystem::create_directories(s.dataDir, ec);
    if (ec) Log::Warning("Cannot create the user data folder {}: {}", s.dataDir, ec.message());
    return s.dataDir;
}

void Application::SetUserDataDir(const std::string& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.dataDir = path;
}

bool Application::OpenURL(const std::string& url) {
    if (!S().openUrlAllowed) {
        Log::Info("Open URL (not allowed in this build's settings): {}", url);
        return false;
    }
    Log::Info("Open URL: {}", url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void Application::SetOpenUrlAllowed(bool allowed) {
    S().openUrlAllowed = allowed;
}
bool Application::openUrlAllowed() {
    return S().openUrlAllowed;
}

// The wish is stored even when SDL video is not running, so that it can be applied once a window
// opens.
void Application::KeepScreenOn(bool on) {
    S().keepScreenOn = on;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}
bool Application::keepScreenOn() {
    return S().keepScreenOn;
}

void Application::SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
int Application::targetFrameRate() {
    return S().targetFrameRate;
}

Event<>& Application::lowMemory() {
    static Event<> event;
    return event;
}

}  // namespace engine::platform
