/*
 * Opens the offscreen host that the screenshot suites share and saves the engine's current picture
 * as a PNG.
 */
#include "tests/harness/OffscreenShots.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "engine/render/RenderService.h"

namespace tw::test {

std::unique_ptr<engine::platform::AppHost> OpenOffscreenHost(std::string& error) {
    auto host = std::make_unique<engine::platform::AppHost>();
    engine::platform::HostConfig cfg;
    cfg.mode = engine::platform::Mode::Offscreen;
    cfg.width = 540;
    cfg.height = 960;
    // A failed start gives back null, on which the suite skips its tests; the reason stays in
    // error.
    if (!host->Init(cfg, error)) host.reset();
    return host;
}

engine::render::Image WriteScreenshot(engine::Engine& engine, const char* envVar, const std::string& name) {
    engine::render::Image img = engine.Service<engine::render::RenderService>().Screenshot();
    const char* dir = std::getenv(envVar);
    const std::string folder = dir ? dir : ::testing::TempDir();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    std::string error;
    // A failed write fails the test but does not end it, and the caller still gets the image for
    // its pixel tests.
    EXPECT_TRUE(engine::render::WritePng(img, path, &error)) << error;
    std::printf("screenshot: %s\n", path.c_str());
    return img;
}

}  // namespace tw::test
