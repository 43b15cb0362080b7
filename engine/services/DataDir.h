// The folder where the platform services keep their files (events log, crash log): the
// user data folder, set once at start-up. While it is empty nothing is written to disk.
#pragma once

#include <string>

namespace engine::platform {

void SetServicesDataDir(const std::string& dir);
std::string ServicesDataDir();
// "<dir>/<fileName>", or empty while no folder is set.
std::string ServicesDataFile(const std::string& fileName);

}  // namespace engine::platform
