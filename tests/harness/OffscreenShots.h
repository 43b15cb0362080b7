#pragma once
// The offscreen GL host and picture writing shared by the screenshot suites.
#include <memory>
#include <string>
#include "engine/core/Engine.h"
#include "engine/platform/AppHost.h"
#include "engine/render/Image.h"

namespace tw::test {

// A 540x960 offscreen host, or none (with the reason in error) where no GL context opens.
std::unique_ptr<engine::platform::AppHost> OpenOffscreenHost(std::string& error);

// The engine's current picture written as <folder>/<name>; the folder is $envVar or the
// test temporary folder. The written path is printed.
engine::render::Image WriteScreenshot(engine::Engine& engine, const char* envVar, const std::string& name);

}  // namespace tw::test
