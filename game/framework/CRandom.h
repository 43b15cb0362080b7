// A seeded subtractive random generator with its own state, so a seed replays the same
// sequence on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace tw::Utility {

class CRandom {
public:
    CRandom();  // seeded from the millisecond tick count
    explicit CRandom(int seed);

    void SetSeed(int seed);
    int Seed() const { return _seed; }

    double Sample();
    double NextDouble() { return Sample(); }
    int Next() { return InternalSample(); }
    int Next(int maxValue);
    int Range(int minValue, int maxValue);  // upper bound excluded
    float Range(float min, float max);      // both bounds included

private:
    int InternalSample();
    double GetSampleForLargeRange();

    int _seed = 0;
    std::array<int, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 0;
};

}  // namespace tw::Utility
