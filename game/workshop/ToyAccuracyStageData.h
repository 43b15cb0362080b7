// A station's stage record: what the player did at one station, scored by ToyAccuracy.
// Every record kind derives from it; scoring tells them apart by their class.
#pragma once

namespace tw {

struct ToyAccuracyStageData {
    // The kind of a picked content item. There is no 0: a field nobody set holds 0, which
    // scoring treats as no item at all.
    enum class ItemType { Default = 1, Paid = 2, RewardedVideo = 3 };

    virtual ~ToyAccuracyStageData() = default;
};

}  // namespace tw
