// The size and density of the game's screen in pixels. The platform sets them (window
// drawable size, or the configured size when offscreen or headless).
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();

    // Called by the platform; sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
