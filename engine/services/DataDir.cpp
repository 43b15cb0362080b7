/*
 * Keeps one process-wide folder path behind a mutex, and joins file names to a copy of it.
 */
#include "engine/services/DataDir.h"

#include <mutex>

namespace engine::platform {

namespace {
std::mutex g_mutex;
std::string g_dir;
}  // namespace

void SetServicesDataDir(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_dir = dir;
    while (g_dir.size() > 1 && g_dir.back() == '/') g_dir.pop_back();
}

std::string ServicesDataDir() {
    std::lock_guard lock(g_mutex);
    return g_dir;
}

std::string ServicesDataFile(const std::string& fileName) {
    const std::string dir = ServicesDataDir();
    if (dir.empty()) return {};
    // The root folder already ends in a slash; "/tmp" needs one, giving "/tmp/events.jsonl".
    return dir == "/" ? dir + fileName : dir + "/" + fileName;
}

}  // namespace engine::platform
