// The people of the shop floor and the orders they bring ("Ingame/CustomersSettings"): the
// rotation of shop customers, the auction's bidder groups and auctioneer, the auction order
// with the first auction's fixed bids, and the new-toy and repair order rotations (with the
// variants used while the store-review switch is on). Counters live in the preference store.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/CustomersOrder.h"

namespace tw {

// What a customer template is made of: the person built by code from these colours and shapes.
struct CustomerLook {
    std::string name;
    bool isMale = false;
    engine::Color skin{1.0f, 0.84f, 0.72f, 1.0f};
    engine::Color hair{0.35f, 0.22f, 0.15f, 1.0f};
    engine::Color top{0.55f, 0.75f, 1.0f, 1.0f};
    engine::Color bottom{0.35f, 0.4f, 0.6f, 1.0f};
    int hairStyle = 0;  // 0 short, 1 bun, 2 pigtails, 3 cap
    float height = 1.0f;
    float width = 1.0f;
};
TW_FIELDS(CustomerLook, name, isMale, skin, hair, top, bottom, hairStyle, height, width)

struct CustomersSettings {
    static constexpr const char* ResourcePath = "Ingame/CustomersSettings";
    static constexpr const char* NextShopCustomerIndexKey = "NextShopCustomerIndex";
    static constexpr const char* NextCustomerGroupIndexKey = "NextCustomerGroupIndex";
    static constexpr int GroupSize = 5;

    struct Group {
        std::vector<CustomerLook> customers;  // exactly five: the auction uses five bidders
    };

    std::vector<CustomerLook> customers;
    std::vector<Group> customerGroups;
    CustomerLook auctioneer;
    CustomersOrder auctionOrder;
    std::vector<int> firstAuctionPeopleBetsOverrides;
    std::vector<CustomersOrder> orders;
    std::vector<CustomersOrder> repairOrders;
    std::vector<CustomersOrder> configOrdersForReview;
    std::vector<CustomersOrder> configRepairOrdersForReview;

    // The loaded asset; none when it is missing or bad (the error names file and field).
    static inline ResourceAsset<CustomersSettings> asset{ResourcePath};

    // The customer at the stored "NextShopCustomerIndex"; index is the stored value itself.
    const CustomerLook& GetNextCustomer(int& index) const;
    // "NextShopCustomerIndex" += 1 (after a finished toy or repair level).
    static void UpdateCustomersQueue();
    // customers[index mod count], the modulo never negative.
    const CustomerLook& GetCustomer(int index) const;
    // The group at "NextCustomerGroupIndex", which moves on by one.
    const Group& GetNextCustomerGroup() const;
    // The first auction's fixed bids while the analytics level is 0, else none.
    std::vector<int> GetPeopleBetsOverrides() const;
    const CustomersOrder& FindCustomerOrder(int index) const;
    const CustomersOrder& FindRepairOrder(int index) const;
    // The review variants replace the order lists for the rest of the run.
    void InitializeOrders(bool isReviewPhase);

    // A non-negative index into a list of that length (length above zero).
    static int Wrap(int index, size_t length);
};
TW_FIELDS(CustomersSettings::Group, customers)
TW_FIELDS(CustomersSettings, customers, customerGroups, auctioneer, auctionOrder,
          firstAuctionPeopleBetsOverrides, orders, repairOrders, configOrdersForReview,
          configRepairOrdersForReview)

// Reads the fields, then refuses empty rotations and groups that are not of five.
void FromJson(const nlohmann::json& j, CustomersSettings& out, engine::JsonReadContext& ctx);

}  // namespace tw
