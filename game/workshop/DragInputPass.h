// The frame slot of the drag controllers: one pass per engine, run at the start of the frame
// right after the input and the UI's hit tests and before any component update, fixed step or
// routine. The controllers step in a fixed order by kind, so what a station reads in its
// update or routine is this frame's state.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace tw {

class DragInput;

class DragInputPass : public engine::EngineService {
public:
    // After the input (order 0) and the UI hit tests (order 100) of Phase::BeginFrame.
    static constexpr int kBeginFrameOrder = 200;

    explicit DragInputPass(engine::Engine& engine);
    ~DragInputPass() override;

    void Add(DragInput* controller);
    void Remove(DragInput* controller);
    void Run();

private:
    engine::Engine& engine_;
    int hook_ = 0;
    std::vector<DragInput*> controllers_;
};

}  // namespace tw
