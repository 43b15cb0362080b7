/*
 * Connects the shop to the UI hub through callbacks and registers the checks of its settings
 * assets. The core is a dry run of the day plan: OwnedContent plays the unlock rules into two
 * sets, CheckOrder compares an order's pieces with them, and CheckOrdersOverDayPlan moves both
 * forward level by level. The checks report by returning strings, so an empty vector means nothing
 * was found. Each walk starts with a fresh OwnedContent, so the normal and the review lists are
 * judged apart.
 */
#include "game/shop/ShopAssets.h"

#include "game/shop/InstagramController.h"

#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "game/framework/AssetChecks.h"
#include "game/shop/AnnouncerController.h"
#include "game/shop/CustomersSettings.h"
#include "game/workshop/stations/ToyBathPainter/ToyBathPainter.h"
#include "game/shop/PromotionData.h"
#include "game/shop/ReferencePictures.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopIcons.h"
#include "game/state/DaysSettings.h"
#include "game/state/StorageSettings.h"
#include "game/state/UnlockContentSettings.h"
#include "game/ui/UIHubLinks.h"

namespace tw {

namespace {
// Distance between a colour's key and its paint can's key: a Color_ key of 100 would pair with can
// 2800, and that can leads back to 100.
constexpr int kPaintCanOffset = 2700;

// What the unlock rules leave owned as levels are completed, without touching the save.
class OwnedContent {
public:
    // The settings are kept by reference and must outlive this object. The initial keys go through
    // Unlock like later ones, so their bound content comes along, and paid or video keys among
    // them stay unowned.
    OwnedContent(const UnlockContentSettings& unlock, bool reviewPhase) : unlock_(unlock) {
        Unlock(reviewPhase ? unlock.initialUnlockedContentKeysForReview : unlock.initialUnlockedContentKeys);
    }
    // Progress content of that day and stage (each compared on its own).
    void Reach(int day, int stage) {
        // An entry for day 1, stage 2 passes at day 2, stage 2 but not at day 2, stage 0. The
        // caller therefore has to visit the levels one by one, or such an entry comes in late.
        std::vector<ContentKey> keys;
        for (const auto& entry : unlock_.AllData())
            if (day >= entry.unlockDayIndex && stage >= entry.unlockLevelIndex &&
                !unlocked_.count(entry.key) && !owned_.count(entry.key))
                keys.push_back(entry.key);
        Unlock(keys);
    }
    // What owning an order's rewarded-video toy for the order brings.
    std::set<ContentKey> Lent(ContentKey toy) const {
        // Stays empty for a toy that is no video content. A video toy without a bind entry lends
        // nothing either, not even itself.
        std::set<ContentKey> lent;
        if (!IsVideo(toy)) return lent;
        for (const auto& entry : unlock_.BindContentDataArray()) {
            if (entry.mainKey != toy) continue;
            Own(entry.mainKey, lent);
            // Video content bound to it is lent too; free bound content comes for good with
            // the toy's unlocking.
            for (ContentKey k : entry.dependedKeys)
                if (IsVideo(k) || !IsPaid(k)) Own(k, lent);
        }
        return lent;
    }
    // Asks owned_, not unlocked_: a paid or video key can be unlocked and still not be the
    // player's.
    bool Owns(ContentKey key) const { return owned_.count(key) > 0; }

private:
    bool IsVideo(ContentKey key) const {
        const auto& v = unlock_.rewardedVideoTrayContentKeys;
        return std::find(v.begin(), v.end(), key) != v.end();
    }
    bool IsPaid(ContentKey key) const {
        for (const auto& p : unlock_.lockedPaidContentKeys)
            if (p.key == key) return true;
        return false;
    }
    // A colour and its can are owned as a pair, whichever comes first. The partner is inserted
    // directly; calling Own for it would bounce between the two keys without end.
    static void Own(ContentKey key, std::set<ContentKey>& into) {
        into.insert(key);
        const int k = static_cast<int>(key);
        const std::string name = ContentKeyName(key);
        if (name.rfind("Color_", 0) == 0) into.insert(static_cast<ContentKey>(k + kPaintCanOffset));
        if (name.rfind("PaintingCan_", 0) == 0) into.insert(static_cast<ContentKey>(k - kPaintCanOffset));
    }
    // Follows one level of bound content only: what is bound to a dependent is not looked up. Keys
    // already unlocked are passed over, so duplicates and repeated calls change nothing.
    void Unlock(const std::vector<ContentKey>& keys) {
        std::vector<ContentKey> all = keys;
        for (ContentKey key : keys) {
            const auto bound = unlock_.GetDependedContentKeys(key);
            all.insert(all.end(), bound.begin(), bound.end());
        }
        for (ContentKey key : all) {
            if (unlocked_.count(key)) continue;
            unlocked_.insert(key);
            if (!IsPaid(key) && !IsVideo(key)) Own(key, owned_);
        }
    }
    const UnlockContentSettings& unlock_;
    // unlocked_ holds what the rules have released, paid and video keys included, so Reach does
    // not collect them again. owned_ holds the free part of it, plus colour and can partners that
    // may be absent from unlocked_.
    std::set<ContentKey> unlocked_, owned_;
};

// Adds one problem for each unowned piece, so a single order can give several. The lent set is
// built for this order alone and does not carry over to the next level.
void CheckOrder(const CustomersOrder& order, const std::string& field, const OwnedContent& owned, int level,
                std::vector<std::string>& problems) {
    const std::set<ContentKey> lent = owned.Lent(order.toyKey);
    std::vector<std::pair<std::string, ContentKey>> wanted = {{"toyKey", order.toyKey},
                                                              {"toyMaterial", order.toyMaterial},
                                                              {"correctColor", order.correctColor},
                                                              {"correctCanColor", order.correctCanColor}};
    for (ContentKey k : order.accsesoiresKeys) wanted.push_back({"accsesoiresKeys", k});
    for (ContentKey k : order.stickerKeys) wanted.push_back({"stickerKeys", k});
    for (const auto& [what, key] : wanted) {
        // None stands for a piece the order does not ask for.
        if (key == ContentKey::None) continue;
        if (owned.Owns(key) || lent.count(key)) continue;
        // CheckOrdersOverDayPlan cuts this text at " is not owned" to spot repeats, so the wording
        // must change in both places. The level counts from 0.
        problems.push_back(field + "." + what + ": " + ContentKeyName(key) +
                           " is not owned when the order comes (level " + std::to_string(level) + ")");
    }
}
}  // namespace

void ShopAssets::ApplyReviewPhase(bool isReviewPhase) {
    // Without loaded settings the switch has no effect, and nothing here repeats it later.
    if (CustomersSettings* settings = CustomersSettings::asset.Mutable()) settings->InitializeOrders(isReviewPhase);
}

void ShopAssets::RegisterPaths() {
    // What the UI hub asks of the shop: whether a level is being started, and the picture
    // of an order by its reference name.
    UIHubLinks::Current().isShopGameStarted = [] { return ShopController::isGameStarted; };
    UIHubLinks::Current().findReferenceSprite = [](const std::string& referenceImage) -> engine::ui::SpritePtr {
        // The first order with that picture name wins, so a normal order comes before a review
        // order of the same name. Null means that the settings did not load or that no list has
        // the name.
        const CustomersSettings* settings = CustomersSettings::asset.Value();
        if (!settings) return nullptr;
        for (const auto* list : {&settings->orders, &settings->repairOrders, &settings->configOrdersForReview,
                                 &settings->configRepairOrdersForReview})
            for (const CustomersOrder& order : *list)
                if (order.referenceImage == referenceImage) return ReferencePictures::Get(order);
        return nullptr;
    };
    // The shop's feed button opens the feed for browsing.
    UIHubLinks::Current().openInstagram = [](engine::GameObject& feed) {
        if (InstagramController* controller = InstagramController::Ensure(feed)) controller->OpenInstagram();
    };
    // The announcer's tiles go while the no-connection panel is up and come back with it gone.
    UIHubLinks::Current().setScaleAnnouncer = [](bool isZero) {
        if (AnnouncerController::Exists()) AnnouncerController::Instance()->SetScaleAnnouncer(isZero);
    };
}

std::vector<std::string> ShopAssets::CheckDaysSettings(const DaysSettings& days) {
    std::vector<std::string> problems;
    // The three tasks RunLevelCycle has logic for; a new kind of task would have to be added here
    // as well.
    for (Day::Task task : {Day::Task::ToyOrder, Day::Task::AuctionInvite, Day::Task::ToyRepair}) {
        const DaysSettings::UIData* data = days.FindData(task);
        if (!data) {
            problems.push_back(std::string("data: no pictures for task ") + TaskName(task));
            continue;
        }
        // Uses the same lookup as ShopController::UpdateDayStages, so a name that passes here also
        // gives the day bar its picture.
        for (const auto& [what, name] : {std::pair<const char*, const std::string*>{"active", &data->active},
                                         {"inactive", &data->inactive},
                                         {"done", &data->done}})
            if (!ShopIcons::Get(*name))
                problems.push_back(std::string("data[") + TaskName(task) + "]." + what +
                                   ": no picture named '" + *name + "'");
    }
    return problems;
}

std::vector<std::string> ShopAssets::CheckOrdersOverDayPlan(const CustomersSettings& customers,
                                                            const StorageSettings& storage,
                                                            const UnlockContentSettings& unlock,
                                                            bool reviewPhase) {
    std::vector<std::string> problems;
    const auto& orders = reviewPhase ? customers.configOrdersForReview : customers.orders;
    const auto& repairs = reviewPhase ? customers.configRepairOrdersForReview : customers.repairOrders;
    const std::string prefix = reviewPhase ? "configOrdersForReview" : "orders";
    const std::string repairPrefix = reviewPhase ? "configRepairOrdersForReview" : "repairOrders";
    // Returning here also keeps a size of 0 away from Wrap.
    if (orders.empty() || repairs.empty()) return problems;  // the load check says so
    OwnedContent owned(unlock, reviewPhase);
    std::set<std::string> reported;
    // Orders and repairs move through their own lists: for the tasks order, repair, order, with
    // long enough lists, the walk takes orders[0], repairs[0], orders[1]. An auction day moves
    // neither counter.
    int ordersDone = 0, repairsDone = 0;
    for (int level = 0; level < CheckedLevels; ++level) {
        // If a day had 3 stages, level 7 would be day 2, stage 1.
        const int day = level / Day::StagesPerDay, stage = level % Day::StagesPerDay;
        const Day::Task task = storage.GetCurrentTask(day, stage);
        std::vector<std::string> found;
        if (task == Day::Task::ToyOrder) {
            const int i = CustomersSettings::Wrap(ordersDone++, orders.size());
            CheckOrder(orders[i], prefix + "[" + std::to_string(i) + "]", owned, level, found);
        } else if (task == Day::Task::ToyRepair) {
            const int i = CustomersSettings::Wrap(repairsDone++, repairs.size());
            CheckOrder(repairs[i], repairPrefix + "[" + std::to_string(i) + "]", owned, level, found);
            // Independent of ownership: PrepareToy takes the broken toy's prefab from the
            // catalogue entry.
            if (!storage.FindToyData(repairs[i].toyKey))
                found.push_back(repairPrefix + "[" + std::to_string(i) +
                                "].toyKey: " + ContentKeyName(repairs[i].toyKey) + " is no catalogue toy");
        }
        // Once a list wraps, the same order fails again at a later level. The comparison leaves
        // the level out, so "orders[3].toyKey: X" is reported once, with its first level. Text
        // without the marker is compared whole.
        for (std::string& p : found)
            if (reported.insert(p.substr(0, p.find(" is not owned"))).second)
                problems.push_back(std::move(p));
        const int next = level + 1;
        // Comes after the check, so level 0 is judged by the initial keys alone, and content
        // reached with a level's completion counts from the next level on.
        owned.Reach(next / Day::StagesPerDay, next % Day::StagesPerDay);
    }
    return problems;
}

void ShopAssets::RegisterChecks() {
    // The repair orders are built by the bath station: their toy, accessories and look must exist.
    AssetChecks::RegisterType<CustomersSettings>(CustomersSettings::ResourcePath, [](const CustomersSettings& c) {
        // Loaded when the check runs, not when it is registered.
        const auto& storage = engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath);
        std::vector<std::string> problems = ToyBathPainter::CheckRepairOrders(c.repairOrders, storage);
        for (std::string& p : ToyBathPainter::CheckRepairOrders(c.configRepairOrdersForReview, storage))
            problems.push_back("review " + std::move(p));
        return problems;
    });
    AssetChecks::RegisterType<DaysSettings>(DaysSettings::ResourcePath, CheckDaysSettings);
    AssetChecks::RegisterType<PromotionsData>(PromotionsData::ResourcePath, [](const PromotionsData& data) {
        std::vector<std::string> problems;
        const auto& storage = engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath);
        for (size_t i = 0; i < data.promotions.size(); ++i) {
            const PromotionData& p = data.promotions[i];
            const std::string at = "promotions[" + std::to_string(i) + "]";
            if (p.contentToUnlock.empty()) problems.push_back(at + ".contentToUnlock: empty, nothing to offer");
            if (p.promotionOrder.orderType != CustomersOrder::OrderType::PromotionOrder)
                problems.push_back(at + ".promotionOrder.orderType: not a promotion order");
            if (!storage.FindToyData(p.promotionOrder.toyKey))
                problems.push_back(at + ".promotionOrder.toyKey: no toy in the catalogue");
        }
        return problems;
    });
    // Walks both phases whichever one is active; the list name in each text tells them apart.
    AssetChecks::Register(OrderContentCheck, [] {
        const auto& customers = engine::Assets::Load<CustomersSettings>(CustomersSettings::ResourcePath);
        const auto& storage = engine::Assets::Load<StorageSettings>(StorageSettings::ResourcePath);
        const auto& unlock = engine::Assets::Load<UnlockContentSettings>(UnlockContentSettings::ResourcePath);
        std::vector<std::string> problems = CheckOrdersOverDayPlan(customers, storage, unlock, false);
        for (std::string& p : CheckOrdersOverDayPlan(customers, storage, unlock, true))
            problems.push_back(std::move(p));
        return problems;
    });
}

}  // namespace tw
