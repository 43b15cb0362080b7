// Helpers for the platform services tests: a temporary folder, and a pump that lets the
// services' background jobs finish and their results reach the main thread frame by frame.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/PlatformServices.h"
#include "tests/harness/TestEngine.h"

namespace engine::test {

class ServicesTempDir {
public:
    ServicesTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-services-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ServicesTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ServicesTempDir(const ServicesTempDir&) = delete;
    ServicesTempDir& operator=(const ServicesTempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

// Runs frames (after letting every running job end) until done() holds; false if it never does.
template <class Done>
bool PumpServices(tw::test::TestEngine& t, Done done, int maxFrames = 20) {
    auto& jobs = t->Service<platform::PlatformServices>().jobs();
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        jobs.WaitAll();
        t.Frames(1);
    }
    return done();
}

}  // namespace engine::test
