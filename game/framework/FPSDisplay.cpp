/*
 * Collects per-frame rates and folds them into the shown, average and median values only when the
 * interval runs out.
 */
#include "game/framework/FPSDisplay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace tw {

void FPSDisplay::Start() {
    uguiText = GetComponent<engine::ui::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
    median = 0.0f;
    average = 0.0f;
}

std::string FPSDisplay::Line() const {
    const float v = showMedian ? median : currentFPS;
    return fmt::format("{:.2f} FPS ({:.1f} ms)", v, v != 0.0f ? 1000.0f / v : 0.0f);
}

void FPSDisplay::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;  // game time stopped: the read-out holds
    timeleft -= dt;
    // Dividing the time scale by the scaled delta cancels slow motion: 0.5 / 0.01 still reads as
    // 50.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    const float fps = accum / static_cast<float>(frames);
    average += (std::fabs(fps) - average) * 0.1f;
    currentFPS = fps;
    // Capping the step at the remaining distance keeps the median from overshooting the new rate.
    const float step = std::min(average * medianLearnrate, std::fabs(fps - median));
    median += fps > median ? step : -step;
    if (uguiText) uguiText->SetText(Line());
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace tw
