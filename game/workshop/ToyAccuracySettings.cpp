/*
 * Turns stage records into money and into Bad, Neutral or Good reactions, from the loaded values
 * and fixed thresholds. Item kinds become amounts through ByKind, and the choosing, painting and
 * accessory sums are then held under their stage caps. Order reactions look at whether the colour
 * or items were correct, while auction reactions look at coverage or totals alone. Money and
 * reaction are worked out separately, so a Bad reaction can still come with pay.
 */
#include "game/workshop/ToyAccuracySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/framework/TypeName.h"

namespace tw {

namespace {
using ItemType = ToyAccuracyStageData::ItemType;
using Reaction = ToyAccuracyReactionType;

// Only decides whether an error is logged; ByKind gives 0 for an unknown kind by itself.
bool IsKnown(ItemType type) {
    return type == ItemType::Default || type == ItemType::Paid || type == ItemType::RewardedVideo;
}
int ByKind(ItemType type, int forDefault, int forPaid, int forRV) {
    switch (type) {
        case ItemType::Default:
            return forDefault;
        case ItemType::Paid:
            return forPaid;
        case ItemType::RewardedVideo:
            return forRV;
    }
    return 0;
}
// Painted part or coverage with the colour judged: <= 0.3 Bad, <= 0.6 Neutral, above Good.
Reaction ByPaintedPart(float part) {
    // Both limits belong to the lower reaction: exactly 0.3 is Bad, 0.45 is Neutral, 0.7 is Good.
    if (part <= 0.3f) return Reaction::Bad;
    if (part <= 0.6f) return Reaction::Neutral;
    return Reaction::Good;
}
Reaction ByAppliedCount(int total) {
    if (total == 0) return Reaction::Bad;
    if (total == 1 || total == 2) return Reaction::Neutral;
    return Reaction::Good;
}
}  // namespace

int ToyAccuracySettings::GetMoneyForToy(ItemType type) const {
    if (!IsKnown(type)) engine::Log::Error("ItemType is not expected");
    return ByKind(type, moneyForDefaultToy, moneyForPaidToy, moneyForRVToy);
}

int ToyAccuracySettings::GetMoneyForMaterial(ItemType type) const {
    if (!IsKnown(type)) engine::Log::Error("ItemType is not expected");
    return ByKind(type, moneyForDefaultMaterial, moneyForPaidMaterial, moneyForRVMaterial);
}

int ToyAccuracySettings::GetMoneyForAccesoirType(ItemType type) const {
    return ByKind(type, moneyForDefaultAccesoir, moneyForPaidAccesoir, moneyForRVAccesoir);
}

int ToyAccuracySettings::GetMoneyForStickerType(ItemType type) const {
    return ByKind(type, moneyForDefaultSticker, moneyForPaidSticker, moneyForRVSticker);
}

int ToyAccuracySettings::GetMoneyForBathBomb(ItemType type) const {
    return ByKind(type, moneyForDefaultBathBomb, moneyForPaidBathBomb, moneyForRVBathBomb);
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyChooseData& data) const {
    const int sum = GetMoneyForToy(data.toyType) + GetMoneyForMaterial(data.materialType);
    // std::clamp needs its upper bound to be no less than its lower one, so a negative cap is
    // raised to 0 first. With a cap of 50, a toy worth 30 and a material worth 40 pay 50.
    return static_cast<float>(std::clamp(sum, 0, std::max(0, maxMoneyForChoosinStage)));
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyInflateData& data) const {
    return IsInGoodRange(data) ? static_cast<float>(moneyForInflatingStage) : 0.0f;
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyPaintingData& data) const {
    // Too little coverage pays nothing, whichever painters were used. Colour is not checked here,
    // only in the reaction.
    if (!IsPaintedGood(data.paintedPart)) return 0.0f;
    int sum = 0;
    // Each flag adds its amount once: 5 for default and 20 for rewarded video make 25, which a cap
    // of 22 cuts to 22.
    if (data.isUsedDefaultItem) sum += moneyForDefaultPainter;
    if (data.isUsedPaidItem) sum += moneyForPaidPainter;
    if (data.isUsedRVItem) sum += moneyForRVPainter;
    return static_cast<float>(std::clamp(sum, 0, std::max(0, maxMoneyForPaintingStage)));
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyAccesoiringData& data) const {
    int sum = 0;
    // Every entry pays, so two accessories of one kind count twice before the cap.
    for (const AccesoirData& a : data.accesoirsData) sum += GetMoneyForAccesoirType(a.accesoirType);
    return static_cast<float>(std::clamp(sum, 0, std::max(0, maxMoneyForAccesoiringStage)));
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyStickeringData& data) const {
    return static_cast<float>(data.defaultStickersCount * moneyForDefaultSticker +
                              data.paidStickersCount * moneyForPaidSticker +
                              data.rvStickersCount * moneyForRVSticker);
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyBathPaintingData& data) const {
    // The bomb's kind alone sets the amount; isPainted affects only the reaction.
    return static_cast<float>(GetMoneyForBathBomb(data.bathBombType));
}

float ToyAccuracySettings::GetMoneyForStage(const AccuracyToyCanPaintingData& data) const {
    // Single precision, then to the nearest whole number with ties to even (2.5 -> 2).
    const float money = data.paintedPercent * static_cast<float>(maxMoneyForCanPaintingStage);
    // nearbyint follows the current rounding mode, and ties go to even under the default one. A
    // share of 0.25 with a maximum of 10 gives 2.5 and pays 2.
    return std::nearbyint(money);
}

bool ToyAccuracySettings::IsInGoodRange(const AccuracyToyInflateData& data) const {
    // Both ends are excluded: with limits 2 and 4, a value of 3 passes while 2 and 4 fail. The
    // stage's money and reaction both rest on this test.
    return minGoodInfalteValue < data.inflateValue && data.inflateValue < maxGoodInfalteValue;
}

ToyAccuracyReactionType ToyAccuracySettings::GetReactionType(const AccuracyToyInflateData& data) const {
    return IsInGoodRange(data) ? Reaction::Good : Reaction::Bad;
}

ToyAccuracyReactionType ToyAccuracySettings::GetToyOrderReactionType(
    const AccuracyToyPaintingData& data) const {
    // A wrong colour is Bad at any coverage.
    return data.hasCorrectColor ? ByPaintedPart(data.paintedPart) : Reaction::Bad;
}

ToyAccuracyReactionType ToyAccuracySettings::GetToyOrderReactionType(
    const AccuracyToyAccesoiringData& data) const {
    // Tested before the zero check so that an order requiring no accessories is Good with none
    // applied. With three required, 3 correct is Good, 1 is Neutral and 0 is Bad.
    if (data.correctAppliedCount >= data.correctRequiredCount) return Reaction::Good;
    if (data.correctAppliedCount == 0) return Reaction::Bad;
    if (data.correctAppliedCount < 0)
        engine::Log::Error("No Logic for reaction type. stageData = {}", DemangledName(typeid(data)));
    return Reaction::Neutral;
}

ToyAccuracyReactionType ToyAccuracySettings::GetToyOrderReactionType(
    const AccuracyToyStickeringData& data) const {
    // Two correct stickers are enough for Good even when more were required.
    if (data.correctAppliedCount > 1) return Reaction::Good;
    if (data.correctAppliedCount == 1 && data.correctRequiredCount > 1) return Reaction::Neutral;
    return Reaction::Bad;
}

ToyAccuracyReactionType ToyAccuracySettings::GetStageReactionType(
    const AccuracyToyBathPaintingData& data) const {
    return data.isPainted ? Reaction::Good : Reaction::Bad;
}

ToyAccuracyReactionType ToyAccuracySettings::GetStageReactionType(
    const AccuracyToyCanPaintingData& data) const {
    // Despite its name, paintedPercent is judged as a fraction, against the same 0.3 and 0.6
    // limits as the spray record.
    return data.hasCorrectColor ? ByPaintedPart(data.paintedPercent) : Reaction::Bad;
}

ToyAccuracyReactionType ToyAccuracySettings::GetAuctionStageReactionType(
    const AccuracyToyPaintingData& data) const {
    // The colour flag is ignored: coverage of 0.7 in a wrong colour is Good here but Bad under the
    // order rules.
    return ByPaintedPart(data.paintedPart);
}

ToyAccuracyReactionType ToyAccuracySettings::GetAuctionStageReactionType(
    const AccuracyToyAccesoiringData& data) const {
    // Counts everything applied, correct or not: none is Bad, one or two Neutral, three Good.
    return ByAppliedCount(data.totalAppliedCount);
}

ToyAccuracyReactionType ToyAccuracySettings::GetAuctionStageReactionType(
    const AccuracyToyStickeringData& data) const {
    return ByAppliedCount(data.totalAppliedCount);
}

}  // namespace tw
