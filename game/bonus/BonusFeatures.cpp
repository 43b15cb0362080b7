#include "game/bonus/BonusFeatures.h"

#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "game/ui/PriceUpgradeShopData.h"
#include "game/bonus/ClawMachineBuilder.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/bonus/RoomUpgradeBuilder.h"
#include "game/shop/ShopLevels.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIHubLinks.h"

namespace tw {

void BonusFeatures::Register(engine::Engine& engine) {
    engine.Service<ShopRoomExtras>().builders.push_back(&ClawMachineBuilder::BuildMachine);
    engine.Service<ShopRoomExtras>().builders.push_back(&RoomUpgradeBuilder::BuildRoom);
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
    RegisterRoomChecks();
}

void BonusFeatures::RegisterRoomChecks() {
    // Every level of a track needs its look in the room.
    AssetChecks::Register(std::string(PriceUpgradeShopData::ResourcePath) + " (room parts)", [] {
        std::vector<std::string> problems;
        const PriceUpgradeShopData* data = ResourceAsset<PriceUpgradeShopData>(PriceUpgradeShopData::ResourcePath).Value();
        if (!data) return problems;
        auto track = [&](const std::vector<int>& prices, size_t looks, const char* field) {
            if (prices.size() > looks)
                problems.push_back(std::string(PriceUpgradeShopData::ResourcePath) + ": " + field + ": " +
                                   std::to_string(prices.size()) + " prices but the room has " + std::to_string(looks) +
                                   " levels");
        };
        track(data->listPriceFloorUpgrade, RoomUpgradeBuilder::FloorLooks, "listPriceFloorUpgrade");
        track(data->listPriceWallUpgrade, RoomUpgradeBuilder::WallLooks, "listPriceWallUpgrade");
        track(data->listPriceInteriorUpgrade, RoomUpgradeBuilder::InteriorItems + 1, "listPriceInteriorUpgrade");
        return problems;
    });
}

void BonusFeatures::BuildScreens(UIController& ui) {
    ClawMachineBuilder::BuildScreen(ui);
    RoomUpgradeBuilder::BuildScreen(ui);
}

}  // namespace tw
