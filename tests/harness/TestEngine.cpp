/*
 * Quiets the log, then builds the engine that the harness owns, stepping dt per frame.
 */
#include "tests/harness/TestEngine.h"

namespace tw::test {

TestEngine::TestEngine(double dt) {
    engine::Log::SetQuiet(true);
    engine::EngineConfig cfg;
    cfg.fixedFrameDt = dt;
    engine_ = std::make_unique<engine::Engine>(cfg);
}

TestEngine::~TestEngine() { engine_.reset(); }

}  // namespace tw::test
