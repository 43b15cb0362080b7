/*
 * Holds the screen size and density in file-level variables, with defaults that apply until the
 * setters are called.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 96.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

// Zero, negative and NaN densities all fall back to 96.
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 96.0f; }

}  // namespace engine
