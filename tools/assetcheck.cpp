// assetcheck: loads and checks every settings asset the game ships; prints each problem
// with its file and field, then the content plan of the first week; exits 1 when there is
// any problem.
#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/framework/AssetChecks.h"
#include "game/state/ContentChecks.h"
#include "game/state/ContentPlan.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/workshop/ToyAccuracySettings.h"

namespace {

// A toy level has about four stages; each pays its careful (full) stage money.
float PayPerToyLevel(const tw::ToyAccuracySettings& a) {
    const float stages[] = {float(a.maxMoneyForChoosinStage), float(a.moneyForInflatingStage),
                            float(a.maxMoneyForPaintingStage), float(a.maxMoneyForAccesoiringStage),
                            float(a.maxMoneyForStickeringStage), float(a.maxMoneyForCanPaintingStage)};
    float sum = 0.0f;
    for (float s : stages) sum += s;
    return 4.0f * sum / static_cast<float>(std::size(stages));
}

void PrintFirstWeek() {
    const auto* unlock = engine::Assets::TryLoad<tw::UnlockContentSettings>(tw::UnlockContentSettings::ResourcePath);
    const auto* storage = engine::Assets::TryLoad<tw::StorageSettings>(tw::StorageSettings::ResourcePath);
    const auto* accuracy = engine::Assets::TryLoad<tw::ToyAccuracySettings>(tw::ToyAccuracySettings::ResourcePath);
    if (!unlock || !storage || !accuracy) return;
    const float pay = PayPerToyLevel(*accuracy);
    std::cout << "\nFirst week (about " << pay << " money per toy level):\n"
              << tw::ContentPlan::Table(tw::ContentPlan::Days(*unlock, *storage, tw::ContentChecks::CheckedDays, pay));
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    engine::Engine engine;  // holds the level templates the checks look up by name
    tw::RegisterAssetChecks(engine);
    const auto problems = tw::AssetChecks::RunAll();
    for (const auto& p : problems) std::cout << p << "\n";
    PrintFirstWeek();
    std::cout << tw::AssetChecks::RegisteredPaths().size() << " assets checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
