// A frame-rate read-out: the mean frame rate of each interval (scaled game time), with a
// running average and a slowly learning median, written to the text on the same object.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw {

class FPSDisplay : public engine::Component {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    void ResetMedianAndAverage();
    // The read-out: "60.00 FPS (16.7 ms)" (the median when showMedian); 0 ms at a zero rate.
    std::string Line() const;

    void Start() override;
    void Update() override;

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float currentFPS = 0.0f;
    float median = 0.0f;
    float average = 0.0f;
    engine::Ref<engine::ui::Text> uguiText;
};

}  // namespace tw
