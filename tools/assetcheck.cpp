// assetcheck: loads and checks every settings asset the game ships; prints each problem
// with its file and field, exits 1 when there is any.
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/framework/AssetChecks.h"

int main() {
    engine::Log::SetQuiet(true);
    engine::Engine engine;  // holds the level templates the checks look up by name
    tw::RegisterAssetChecks(engine);
    const auto problems = tw::AssetChecks::RunAll();
    for (const auto& p : problems) std::cout << p << "\n";
    std::cout << tw::AssetChecks::RegisteredPaths().size() << " assets checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
