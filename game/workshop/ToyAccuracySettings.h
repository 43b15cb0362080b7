// The designers' scoring values ("Ingame/ToyAccuracySettings"): money per picked item kind
// and per stage, the stage caps, the good inflate range and the painted part that pays. Its
// methods are the scoring rules of each record kind.
#pragma once

#include "engine/assets/JsonFields.h"
#include "game/framework/ToyAccuracyReactionType.h"
#include "game/workshop/stations/ToyAccesoirer/AccuracyToyAccesoiringData.h"
#include "game/workshop/stations/ToyBathPainter/AccuracyToyBathPaintingData.h"
#include "game/workshop/stations/ToyCanPainter/AccuracyToyCanPaintingData.h"
#include "game/workshop/stations/ToyChooser/AccuracyToyChooseData.h"
#include "game/workshop/stations/ToyFiller/AccuracyToyInflateData.h"
#include "game/workshop/stations/ToyPainter/AccuracyToyPaintingData.h"
#include "game/workshop/stations/ToyStickerer/AccuracyToyStickeringData.h"

namespace tw {

struct ToyAccuracySettings {
    static constexpr const char* ResourcePath = "Ingame/ToyAccuracySettings";
    using ItemType = ToyAccuracyStageData::ItemType;

    int moneyForDefaultToy = 0, moneyForPaidToy = 0, moneyForRVToy = 0;
    int moneyForDefaultMaterial = 0, moneyForPaidMaterial = 0, moneyForRVMaterial = 0;
    int maxMoneyForChoosinStage = 0;
    float minGoodInfalteValue = 0.0f, maxGoodInfalteValue = 0.0f;
    int moneyForInflatingStage = 0;
    float colorPartGood = 0.5f;
    int moneyForDefaultPainter = 0, moneyForPaidPainter = 0, moneyForRVPainter = 0;
    int maxMoneyForPaintingStage = 0;
    int moneyForDefaultAccesoir = 0, moneyForPaidAccesoir = 0, moneyForRVAccesoir = 0;
    int maxMoneyForAccesoiringStage = 0;
    int moneyForDefaultSticker = 0, moneyForPaidSticker = 0, moneyForRVSticker = 0;
    int maxMoneyForStickeringStage = 0;  // kept in the asset; sticker money has no cap
    int moneyForDefaultBathBomb = 0, moneyForPaidBathBomb = 0, moneyForRVBathBomb = 0;
    int maxMoneyForCanPaintingStage = 0;

    // Money per item kind. Toy and material log "ItemType is not expected" for a kind
    // outside 1..3; all give 0 for it.
    int GetMoneyForToy(ItemType type) const;
    int GetMoneyForMaterial(ItemType type) const;
    int GetMoneyForAccesoirType(ItemType type) const;
    int GetMoneyForStickerType(ItemType type) const;
    int GetMoneyForBathBomb(ItemType type) const;

    // Money of a record (the same under every rule set).
    float GetMoneyForStage(const AccuracyToyChooseData& data) const;
    float GetMoneyForStage(const AccuracyToyInflateData& data) const;
    float GetMoneyForStage(const AccuracyToyPaintingData& data) const;
    float GetMoneyForStage(const AccuracyToyAccesoiringData& data) const;
    float GetMoneyForStage(const AccuracyToyStickeringData& data) const;
    float GetMoneyForStage(const AccuracyToyBathPaintingData& data) const;
    float GetMoneyForStage(const AccuracyToyCanPaintingData& data) const;

    bool IsInGoodRange(const AccuracyToyInflateData& data) const;
    bool IsPaintedGood(float paintedPart) const { return paintedPart >= colorPartGood; }

    // Reactions under the order rules (toy and repair orders).
    ToyAccuracyReactionType GetReactionType(const AccuracyToyInflateData& data) const;
    ToyAccuracyReactionType GetToyOrderReactionType(const AccuracyToyPaintingData& data) const;
    ToyAccuracyReactionType GetToyOrderReactionType(const AccuracyToyAccesoiringData& data) const;
    ToyAccuracyReactionType GetToyOrderReactionType(const AccuracyToyStickeringData& data) const;
    ToyAccuracyReactionType GetStageReactionType(const AccuracyToyBathPaintingData& data) const;
    ToyAccuracyReactionType GetStageReactionType(const AccuracyToyCanPaintingData& data) const;
    // Reactions under the auction rules, where only the amount of work counts.
    ToyAccuracyReactionType GetAuctionStageReactionType(const AccuracyToyPaintingData& data) const;
    ToyAccuracyReactionType GetAuctionStageReactionType(const AccuracyToyAccesoiringData& data) const;
    ToyAccuracyReactionType GetAuctionStageReactionType(const AccuracyToyStickeringData& data) const;

    // The spray, accessory and sticker records: their reaction by the rules in force, their
    // money the same under both.
    template <class Record>
    ToyAccuracyStageResult JudgedByRules(const Record& data, ScoringRules rules) const {
        return {rules == ScoringRules::Auction ? GetAuctionStageReactionType(data)
                                               : GetToyOrderReactionType(data),
                GetMoneyForStage(data)};
    }
};
TW_FIELDS(ToyAccuracySettings, moneyForDefaultToy, moneyForPaidToy, moneyForRVToy, moneyForDefaultMaterial,
          moneyForPaidMaterial, moneyForRVMaterial, maxMoneyForChoosinStage, minGoodInfalteValue,
          maxGoodInfalteValue, moneyForInflatingStage, colorPartGood, moneyForDefaultPainter,
          moneyForPaidPainter, moneyForRVPainter, maxMoneyForPaintingStage, moneyForDefaultAccesoir,
          moneyForPaidAccesoir, moneyForRVAccesoir, maxMoneyForAccesoiringStage, moneyForDefaultSticker,
          moneyForPaidSticker, moneyForRVSticker, maxMoneyForStickeringStage, moneyForDefaultBathBomb,
          moneyForPaidBathBomb, moneyForRVBathBomb, maxMoneyForCanPaintingStage)
// The scoring reads every one of them.
TW_REQUIRED(ToyAccuracySettings, moneyForDefaultToy, moneyForPaidToy, moneyForRVToy, moneyForDefaultMaterial,
          moneyForPaidMaterial, moneyForRVMaterial, maxMoneyForChoosinStage, minGoodInfalteValue,
          maxGoodInfalteValue, moneyForInflatingStage, colorPartGood, moneyForDefaultPainter,
          moneyForPaidPainter, moneyForRVPainter, maxMoneyForPaintingStage, moneyForDefaultAccesoir,
          moneyForPaidAccesoir, moneyForRVAccesoir, maxMoneyForAccesoiringStage, moneyForDefaultSticker,
          moneyForPaidSticker, moneyForRVSticker, maxMoneyForStickeringStage, moneyForDefaultBathBomb,
          moneyForPaidBathBomb, moneyForRVBathBomb, maxMoneyForCanPaintingStage)

}  // namespace tw
