#include "game/bonus/BonusFeatures.h"

#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/framework/AssetChecks.h"
#include "game/bonus/ClawMachineBuilder.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/shop/ShopLevels.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIHubLinks.h"

namespace tw {

void BonusFeatures::Register(engine::Engine& engine) {
    engine.Service<ShopRoomExtras>().builders.push_back(&ClawMachineBuilder::BuildMachine);
    UIHubLinks& links = engine.Service<UIHubLinks>();
    links.isPayedForStartClawMachine = [] { return ClawMachineStartGameButton::IsPayedForStartClawMachine(); };
    links.setClawMachineGameStarted = [](bool started) {
        if (ClawMachineGame* game = ClawMachineGame::Instance()) game->isGameStarted = started;
    };
    PlayerStorage::SetClawMachineContentTest([](ContentKey key) {
        const ClawMachineBubleItemsData* data = ClawMachineBubleItemsData::asset();
        return data && data->ContainsContent(key);
    });
}

void BonusFeatures::RegisterChecks() {
    AssetChecks::RegisterType<ClawMachineBubleItemsData>(
        ClawMachineBubleItemsData::ResourcePath, [](const ClawMachineBubleItemsData& data) {
            std::vector<std::string> problems;
            if (data.bubleItems.empty()) problems.push_back("bubleItems: no capsule to fill the machine with");
            if (data.moneyBubleItem.itemContentKeyInsideBuble != ContentKey::Money)
                problems.push_back("moneyBubleItem: the filler capsule must hold money");
            return problems;
        });
}

void BonusFeatures::BuildScreens(UIController& ui) { ClawMachineBuilder::BuildScreen(ui); }

}  // namespace tw
