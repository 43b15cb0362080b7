// Scores a station's stage record into a customer reaction and money: the order rules for
// toy and repair orders, the auction rules for auction invitations; each record kind holds
// its own rules (ToyAccuracyStageData::Score). The settings asset is loaded on the first
// scoring call and kept for the run.
#pragma once

#include "game/state/Day.h"
#include "game/workshop/ToyAccuracySettings.h"
#include "game/workshop/ToyAccuracyStageData.h"
#include "game/workshop/ToyAccuracyStageResult.h"

namespace tw {

class ToyAccuracy {
public:
    // A record of an unknown kind (or none) scores Neutral with 100 (order rules) or 0
    // (auction rules) and logs "No Logic for type ..."; a task outside 0..2 throws
    // NotImplementedException("task = <n>").
    static ToyAccuracyStageResult GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task);
    static ToyAccuracyStageResult GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task,
                                                    const ToyAccuracySettings& settings);

    // "Ingame/ToyAccuracySettings", kept for the run from its first good load. An unreadable
    // asset throws engine::AssetError naming the file (and is tried again next time), so a
    // bad load never scores a whole run as zero.
    static const ToyAccuracySettings& Settings();
    static void ForgetSettingsForTests();
};

}  // namespace tw
