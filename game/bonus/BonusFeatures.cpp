/*
 * Connects the bonus features to the rest of the game through callbacks, so that the shop, the hub
 * and the trays can ask about them without calling them directly. Register fills builder lists and
 * hooks, RegisterChecks adds validators for the settings assets, and BuildScreens puts the bonus
 * screens into the UI hub. Most hooks look up their target when called, so they can be installed
 * before any scene object exists and give a harmless answer while the target is absent.
 */
#include "game/bonus/BonusFeatures.h"

#include "game/bonus/ClawMachineBubleItemsData.h"
#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "game/ui/PriceUpgradeShopData.h"
#include "game/bonus/ClawMachineBuilder.h"
#include "game/bonus/ClawMachineGame.h"
#include "game/bonus/BubbleBonusBuilder.h"
#include "game/bonus/BubbleBonusController.h"
#include "game/bonus/ClawMachineStartGameButton.h"
#include "game/bonus/DailyBonus.h"
#include "game/bonus/DailyBonusBuilder.h"
#include "game/bonus/UiDailyBonusScreen.h"
#include "game/ui/UIController.h"
#include "game/shop/ShopBonusSeams.h"
#include "game/state/ToyCreateItem.h"
#include "game/bonus/DailyMissionBuilder.h"
#include "game/bonus/DailyMissionManager.h"
#include "game/state/StorageSettings.h"
#include "engine/assets/Assets.h"
#include "game/bonus/LuckyWheelChecks.h"
#include "game/bonus/LuckyWheelScreen.h"
#include "game/ui/UIController.h"
#include "game/bonus/RoomUpgradeBuilder.h"
#include "game/shop/ShopLevels.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIHubLinks.h"
#include "game/bonus/Locker.h"
#include "game/state/UnlockContentManager.h"
#include "game/workshop/StickerItemExtras.h"

namespace tw {

// The builder lists are appended to, so a second call on the same engine would build the machine,
// the room parts and the lockers twice. The other hooks are plain assignments or setters.
void BonusFeatures::Register(engine::Engine& engine) {
    engine.Service<ShopRoomExtras>().builders.push_back(&ClawMachineBuilder::BuildMachine);
    engine.Service<ShopRoomExtras>().builders.push_back(&RoomUpgradeBuilder::BuildRoom);
    UIHubLinks& links = engine.Service<UIHubLinks>();
    links.isPayedForStartClawMachine = [] { return ClawMachineStartGameButton::IsPayedForStartClawMachine(); };
    links.setClawMachineGameStarted = [](bool started) {
        if (ClawMachineGame* game = ClawMachineGame::Instance()) game->isGameStarted = started;
    };
    // Without a mission manager the answer is false, so no marker is asked for.
    links.isNeededMissionMarker = [] {
        DailyMissionManager* missions = DailyMissionManager::Instance();
        return missions && missions->IsNeededMarker();
    };
    DailyBonusStep::isBonusAvailable = &DailyBonus::IsBonusAvailable;
    DailyBonusStep::attemptStartNewCalendar = &DailyBonus::AttemptStartNewCalendar;
    // Having some object in the hub's slot is not enough: the cast succeeds only when the slot
    // holds a real UiDailyBonusScreen, so another screen type there counts as having no calendar.
    DailyBonusStep::hasCalendarScreen = [] {
        UIController* ui = engine::FindObjectOfType<UIController>(true);
        return ui && dynamic_cast<UiDailyBonusScreen*>(ui->uiDailyBonusScreen.get()) != nullptr;
    };
    // With no controller to be found, the request is dropped and not kept for later.
    BubbleBonusRequests::spawn = [](bool isInShop) {
        if (BubbleBonusController* bubbles = BubbleBonusController::Find()) bubbles->RequestBubbleGroupSpawn(isInShop);
    };
    // Answers whether a bubble can hand out this content. The bonus type is compared along with
    // the key, so a money bonus whose contentKey field happens to match does not count. Without
    // the asset nothing counts as bubble content.
    ToyCreateItem::SetBubbleContentTest([](ContentKey key) {
        const BubbleBonusesData* data = BubbleBonusesData::Instance();
        if (!data) return false;
        for (const auto& group : data->bonusGroups)
            for (const auto& bonus : group.bonusesInsideBubble)
                if (bonus.bonusType == BubbleBonusesData::BonusType::Content && bonus.contentKey == key) return true;
        return false;
    });
    // The missions' reward stickers are had only by claiming them; on the tray they wear a lock.
    UnlockContentManager::SetMissionRewardTest([](ContentKey key) {
        // The static keeps one asset holder across calls, so this test, which may run for many
        // items, does not construct a new one each time.
        static ResourceAsset<DailyMissionsSettings> missions(DailyMissionsSettings::ResourcePath);
        const DailyMissionsSettings* data = missions.Value();
        return data && DailyMissionManager::IsDailyMissionContent(data->listDailyMissionDatas, key);
    });
    engine.Service<StickerItemExtras>().builders.push_back(&Locker::Attach);
    PlayerStorage::SetClawMachineContentTest([](ContentKey key) {
        const ClawMachineBubleItemsData* data = ClawMachineBubleItemsData::asset();
        return data && data->ContainsContent(key);
    });
}

// Each check returns a list of problems, and an empty list means the asset passes. The checks
// collect every problem they find and do not stop at the first, so one run shows all that needs
// mending.
void BonusFeatures::RegisterChecks() {
    LuckyWheelChecks::Register();
    AssetChecks::RegisterType<ClawMachineBubleItemsData>(
        ClawMachineBubleItemsData::ResourcePath, [](const ClawMachineBubleItemsData& data) {
            std::vector<std::string> problems;
            if (data.bubleItems.empty()) problems.push_back("bubleItems: no capsule to fill the machine with");
            // This capsule is judged separately from bubleItems, so a full item list does not make
            // up for a filler with the wrong content.
            if (data.moneyBubleItem.itemContentKeyInsideBuble != ContentKey::Money)
                problems.push_back("moneyBubleItem: the filler capsule must hold money");
            return problems;
        });
    RegisterRoomChecks();
    AssetChecks::RegisterType<DailyBonus>(DailyBonus::ResourcePath, [](const DailyBonus& data) {
        std::vector<std::string> problems;
        if (data.rewardData.empty()) problems.push_back("rewardData: a calendar needs its days");
        // A currency reward of 0 fails like a reward of another type. The index in the message
        // counts from 0, so rewardData[2] is the third day.
        for (size_t i = 0; i < data.rewardData.size(); ++i) {
            const auto& inspector = data.rewardData[i].rewardInspector;
            // The cells show each day's amount: every day pays a currency.
            if (inspector.rewardType != RewardBase::Type::Currency || inspector.rewardCurrency.value <= 0)
                problems.push_back("rewardData[" + std::to_string(i) + "]: not a currency reward");
        }
        return problems;
    });
    AssetChecks::RegisterType<BubbleBonusesData>(BubbleBonusesData::ResourcePath, [](const BubbleBonusesData& data) {
        std::vector<std::string> problems;
        if (data.bonusGroups.empty()) problems.push_back("bonusGroups: no group of bubbles to spawn");
        for (size_t i = 0; i < data.bonusGroups.size(); ++i)
            if (data.bonusGroups[i].bonusesInsideBubble.empty())
                problems.push_back("bonusGroups[" + std::to_string(i) + "]: an empty group");
        if (data.tickets.empty()) problems.push_back("tickets: owned content has no tickets to turn into");
        // Equal bounds pass and give a fixed life, while 0 to 5 fails for its minimum and 5 to 3
        // for its order.
        if (data.minLifeDuration <= 0 || data.maxLifeDuration < data.minLifeDuration)
            problems.push_back("minLifeDuration, maxLifeDuration: not a life span");
        return problems;
    });
    AssetChecks::RegisterType<DailyMissionsSettings>(DailyMissionsSettings::ResourcePath, [](const DailyMissionsSettings& data) {
        std::vector<std::string> problems;
        if (data.allTime <= 0) problems.push_back("allTime: a mission period needs a length");
        // The catalogue is loaded once for the whole check. When it is null the sticker lookups
        // below are skipped, so one unreadable asset does not report every sticker reward as
        // unknown.
        const StorageSettings* storage = engine::Assets::TryLoad<StorageSettings>(StorageSettings::ResourcePath);
        for (size_t i = 0; i < data.listDailyMissionDatas.size(); ++i) {
            const DailyMissionData& goal = data.listDailyMissionDatas[i];
            const std::string at = "listDailyMissionDatas[" + std::to_string(i) + "]";
            if (goal.listMissionSettings.empty()) problems.push_back(at + ": no levels");
            for (size_t k = 0; k < goal.listMissionSettings.size(); ++k) {
                const ParametersMissionLevel& level = goal.listMissionSettings[k];
                // The path grows with the nesting, so a bad second level of the first goal reads
                // listDailyMissionDatas[0].listMissionSettings[1].necessaryValue.
                const std::string lv = at + ".listMissionSettings[" + std::to_string(k) + "]";
                if (level.necessaryValue <= 0) problems.push_back(lv + ".necessaryValue: must be above 0");
                // (An unreadable catalogue is its own check's finding.)
                if (level.rewardWariant == ParametersMissionLevel::RewardWariant::Sticker && storage &&
                    !storage->FindSticker(level.contentKey))
                    problems.push_back(lv + ".contentKey: not a sticker of the catalogue");
            }
        }
        return problems;
    });
}

void BonusFeatures::RegisterRoomChecks() {
    // Every level of a track needs its look in the room.
    AssetChecks::Register(std::string(PriceUpgradeShopData::ResourcePath) + " (room parts)", [] {
        std::vector<std::string> problems;
        const PriceUpgradeShopData* data = ResourceAsset<PriceUpgradeShopData>(PriceUpgradeShopData::ResourcePath).Value();
        // An absent price asset yields no problem here, as there are no tracks to compare.
        if (!data) return problems;
        // Only a surplus of prices is a problem: 4 prices against 3 looks are reported, while 2
        // prices against 3 looks pass and leave a look unused.
        auto track = [&](const std::vector<int>& prices, size_t looks, const char* field) {
            if (prices.size() > looks)
                problems.push_back(std::string(PriceUpgradeShopData::ResourcePath) + ": " + field + ": " +
                                   std::to_string(prices.size()) + " prices but the room has " + std::to_string(looks) +
                                   " levels");
        };
        track(data->listPriceFloorUpgrade, RoomUpgradeBuilder::FloorLooks, "listPriceFloorUpgrade");
        track(data->listPriceWallUpgrade, RoomUpgradeBuilder::WallLooks, "listPriceWallUpgrade");
        // The interior track may have one price more than there are items: with 5 items, 6 prices
        // pass and 7 are reported.
        track(data->listPriceInteriorUpgrade, RoomUpgradeBuilder::InteriorItems + 1, "listPriceInteriorUpgrade");
        return problems;
    });
}

void BonusFeatures::BuildScreens(UIController& ui) {
    ClawMachineBuilder::BuildScreen(ui);
    RoomUpgradeBuilder::BuildScreen(ui);
    DailyMissionBuilder::BuildScreen(ui);
    // The lucky wheel takes the place of the hub's empty wheel screen.
    engine::GameObject* old = ui.luckeWheelScreenGm.get();
    // Parent and sibling index have to be read while the old screen still exists. With no old
    // screen the wheel goes under the hub itself, and -1 records that there is no place to
    // restore.
    engine::Transform* parent = old ? old->transform().parent() : &ui.transform();
    const int at = old ? old->transform().GetSiblingIndex() : -1;
    // Immediate destruction takes the old screen out of the sibling list now, so the saved index
    // puts the wheel exactly where it stood, with the same screens drawn below and above it.
    if (old) engine::DestroyImmediate(old);
    LuckyWheelScreen* wheel = LuckyWheelScreen::Build(*parent);
    if (at >= 0) wheel->transform().SetSiblingIndex(at);
    // The hub's reference is pointed at the new object, as it would otherwise still refer to the
    // destroyed one.
    ui.luckeWheelScreenGm = &wheel->gameObject();
    BubbleBonusBuilder::BuildScreens(ui);
    DailyBonusBuilder::BuildScreen(ui);
}

}  // namespace tw
