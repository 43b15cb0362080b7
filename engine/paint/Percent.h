// The game's percentage rule for coverage: clamp(count / total, 0, 1) x 100, rounded half to
// even at the tenth decimal place (on the exact ratio), and 0 when total is 0.
#pragma once

#include <cstdint>

namespace engine::paint {

double Percent(int64_t count, int64_t total);

}  // namespace engine::paint
