// Waits made once and awaited by any routine: `co_await Utility::Wait::HalfSecond;`
#pragma once

#include "engine/routine/Routine.h"

namespace tw::Utility::Wait {

inline const engine::Seconds PointOneSecond{0.1f};
inline const engine::Seconds QuarterOfSecond{0.25f};
inline const engine::Seconds HalfSecond{0.5f};
inline const engine::Seconds OneSecond{1.0f};
inline const engine::NextFixedStep ForFixedUpdate{};
inline const engine::EndOfFrame ForEndOfFrame{};

}  // namespace tw::Utility::Wait
