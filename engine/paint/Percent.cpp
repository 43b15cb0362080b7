#include "engine/paint/Percent.h"

namespace engine::paint {

double Percent(int64_t count, int64_t total) {
    if (total <= 0 || count <= 0) return 0.0;
    if (count >= total) return 100.0;
    // count / total x 100 x 10^10 as an exact quotient and remainder.
    constexpr __int128 kScale = static_cast<__int128>(1000000000000LL);
    const __int128 scaled = static_cast<__int128>(count) * kScale;
    __int128 q = scaled / total;
    const __int128 twice = (scaled % total) * 2;
    if (twice > total || (twice == total && (q & 1) != 0)) ++q;
    return static_cast<double>(static_cast<int64_t>(q)) / 1e10;
}

}  // namespace engine::paint
