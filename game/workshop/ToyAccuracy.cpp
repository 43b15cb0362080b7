#include "game/workshop/ToyAccuracy.h"

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "game/framework/NotImplementedException.h"
#include "game/framework/ResourceAsset.h"
#include "game/framework/TypeName.h"

namespace tw {

namespace {
using Reaction = ToyAccuracyReactionType;

std::string RecordName(const ToyAccuracyStageData* record) {
    return record ? DemangledName(typeid(*record)) : std::string("null");
}

template <class Record>
const Record* As(const ToyAccuracyStageData* record) {
    return dynamic_cast<const Record*>(record);
}

// Money is the same under both rule sets; the auction judges spray, accessories and
// stickers by their own rules. Kinds are tested in this order: choose, inflate, spray,
// accessories, stickers, bath, paint cans.
ToyAccuracyStageResult Score(const ToyAccuracyStageData* record, const ToyAccuracySettings& s, bool auction) {
    ToyAccuracyStageResult r;
    auto judged = [&](const auto& d) {
        r.reactionType = auction ? s.GetAuctionStageReactionType(d) : s.GetToyOrderReactionType(d);
        r.money = s.GetMoneyForStage(d);
    };
    if (auto* choose = As<AccuracyToyChooseData>(record)) {
        r.reactionType = Reaction::Good;
        r.money = s.GetMoneyForStage(*choose);
    } else if (auto* inflate = As<AccuracyToyInflateData>(record)) {
        r.reactionType = s.GetReactionType(*inflate);
        r.money = s.GetMoneyForStage(*inflate);
    } else if (auto* painting = As<AccuracyToyPaintingData>(record)) {
        judged(*painting);
    } else if (auto* accessories = As<AccuracyToyAccesoiringData>(record)) {
        judged(*accessories);
    } else if (auto* stickers = As<AccuracyToyStickeringData>(record)) {
        judged(*stickers);
    } else if (auto* bath = As<AccuracyToyBathPaintingData>(record)) {
        r.reactionType = s.GetStageReactionType(*bath);
        r.money = s.GetMoneyForStage(*bath);
    } else if (auto* can = As<AccuracyToyCanPaintingData>(record)) {
        r.reactionType = s.GetStageReactionType(*can);
        r.money = s.GetMoneyForStage(*can);
    } else {
        engine::Log::Error("No Logic for type {}", RecordName(record));
        r.reactionType = Reaction::Neutral;
        r.money = auction ? 0.0f : 100.0f;
    }
    return r;
}
}  // namespace

ToyAccuracyStageResult ToyAccuracy::GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task) {
    return GetToyStageResult(record, task, Settings());
}

ToyAccuracyStageResult ToyAccuracy::GetToyStageResult(const ToyAccuracyStageData* record, Day::Task task,
                                                      const ToyAccuracySettings& settings) {
    switch (task) {
        case Day::Task::ToyOrder:
        case Day::Task::ToyRepair:
            return Score(record, settings, false);
        case Day::Task::AuctionInvite:
            return Score(record, settings, true);
    }
    throw NotImplementedException("task = " + std::to_string(static_cast<int>(task)));
}

const ToyAccuracySettings& ToyAccuracy::Settings() {
    // A copy, so the scores stay the same for the run whatever happens to the asset cache.
    static const ToyAccuracySettings settings = [] {
        ResourceAsset<ToyAccuracySettings> asset(ToyAccuracySettings::ResourcePath);
        if (const ToyAccuracySettings* loaded = asset.Value()) return *loaded;
        engine::Log::Error("{} could not be read; stages score as zero", ToyAccuracySettings::ResourcePath);
        return ToyAccuracySettings{};
    }();
    return settings;
}

}  // namespace tw
