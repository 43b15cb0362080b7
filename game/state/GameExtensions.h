// Content-key helpers shared by every subsystem: the kind tests (by the prefix in the key's
// name), the price / rewarded-video classification from the unlock settings, and an
// in-place list shuffle on one shared generator.
#pragma once

#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "game/state/ContentKey.h"

namespace tw {

class GameExtensions {
public:
    // A value without a name passes none of these.
    static bool IsToy(ContentKey key);
    static bool IsTexture(ContentKey key);
    static bool IsColorPainter(ContentKey key);  // also Color_RewardBox
    static bool IsCanColorPainter(ContentKey key);
    static bool IsAccesoir(ContentKey key);  // also Accesoir_RewardBox
    static bool IsSticker(ContentKey key);
    static bool IsGiftBox(ContentKey key);

    // From UnlockContentSettings; false when the asset is missing.
    static bool IsPaidContent(ContentKey key);
    static bool IsRewardedVideoContent(ContentKey key);
    // ContentType_RewardedVideo, ContentType_Paid or ContentType_Default (the video test wins).
    static ContentKey GetContentType(ContentKey key);

    // Fisher-Yates from the end on the shared generator; returns the list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        auto& gen = rng();
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> next(0, n - 1);
            const size_t k = next(gen);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }

    // The one generator every shuffle shares, seeded once from the clock.
    static std::mt19937& rng() {
        static std::mt19937 generator(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        return generator;
    }
};

}  // namespace tw
