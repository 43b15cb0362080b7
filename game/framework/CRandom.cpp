/*
 * Seeding expands one integer into a table of 55 numbers, and each draw overwrites one entry with
 * the difference of two entries. The table and its two indices are the whole state. Every public
 * draw ends in InternalSample, so the number and order of calls decide which values come next.
 */
#include "game/framework/CRandom.h"

#include <chrono>
#include <climits>
#include <cstdlib>

namespace tw::Utility {

namespace {
constexpr int MBIG = 2147483647;
constexpr int MSEED = 161803398;
int TickCount() {
    using namespace std::chrono;
    // The mask keeps the low 31 bits, so the 64-bit count fits an int and is not negative.
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() & INT_MAX);
}
}  // namespace

CRandom::CRandom() { SetSeed(TickCount()); }
CRandom::CRandom(int seed) { SetSeed(seed); }

void CRandom::SetSeed(int seed) {
    _seed = seed;
    _seedArray.fill(0);
    // abs(INT_MIN) does not fit an int. A seed and its negative give the same sequence.
    const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = MSEED - subtraction;
    _seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so slots 1 to 54 are each filled once (i = 1, 2, 3 gives 21,
        // 42, 8). Slot 55 is set above and slot 0 stays unused.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += MBIG;
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] -= _seedArray[1 + (i + 30) % 55];
            if (_seedArray[i] < 0) _seedArray[i] += MBIG;
        }
    }
    _inext = 0;
    _inextp = 21;
}

int CRandom::InternalSample() {
    int locINext = _inext + 1;
    // Both indices wrap to 1, past the unused slot 0, and advance together, which keeps them 21
    // apart.
    if (locINext >= 56) locINext = 1;
    int locINextp = _inextp + 1;
    if (locINextp >= 56) locINextp = 1;
    int retVal = _seedArray[locINext] - _seedArray[locINextp];
    // Lowering MBIG by one keeps Sample below 1. A negative difference is wrapped: 5 - 8 = -3
    // becomes 2147483644.
    if (retVal == MBIG) retVal--;
    if (retVal < 0) retVal += MBIG;
    _seedArray[locINext] = retVal;
    _inext = locINext;
    _inextp = locINextp;
    return retVal;
}

double CRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

int CRandom::Next(int maxValue) { return static_cast<int>(Sample() * maxValue); }

double CRandom::GetSampleForLargeRange() {
    int result = InternalSample();
    // The first draw gives the size and the second one's parity gives the sign, so this path uses
    // two draws.
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    // Shifts the signed value to 0..2 * INT_MAX - 2; the divisor is one more than that maximum, so
    // the result stays below 1.
    d += (INT_MAX - 1);
    d /= 2.0 * static_cast<unsigned>(INT_MAX) - 1;
    return d;
}

int CRandom::Range(int minValue, int maxValue) {
    // The difference can exceed an int: -2000000000 to 2000000000 spans 4000000000. Such spans
    // take the two-draw sample, as one draw has too few distinct values to cover them.
    const int64_t span = static_cast<int64_t>(maxValue) - minValue;
    if (span <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(span)) + minValue;
    return static_cast<int>(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(span)) + minValue);
}

float CRandom::Range(float min, float max) { return static_cast<float>(Sample() * (max - min) + min); }

}  // namespace tw::Utility
