/*
 * Hands out customers, bidder groups and orders from lists read from JSON, treating each list as a
 * ring: an index may lie outside the list, and Wrap folds it into range at the moment of reading.
 * The shop customer counter is read by one call and advanced by another, while the group counter
 * advances as it is read. FromJson rejects empty lists, which Wrap depends on.
 */
#include "game/shop/CustomersSettings.h"

#include <tuple>

#include "engine/prefs/Prefs.h"
#include "game/state/PlayerStorage.h"

namespace tw {

// The remainder takes the sign of the index, so a negative one needs the length added: with 5
// entries, 7 gives 2, and -1 gives -1 and then 4. A length of zero would divide by zero.
int CustomersSettings::Wrap(int index, size_t length) {
    const int n = static_cast<int>(length);
    const int r = index % n;
    return r < 0 ? r + n : r;
}

const CustomerLook& CustomersSettings::GetNextCustomer(int& index) const {
    index = engine::Prefs::GetInt(NextShopCustomerIndexKey, 0);
    return GetCustomer(index);
}

// Kept apart from GetNextCustomer, so the same customer comes back until this is called.
void CustomersSettings::UpdateCustomersQueue() {
    engine::Prefs::SetInt(NextShopCustomerIndexKey, engine::Prefs::GetInt(NextShopCustomerIndexKey, 0) + 1);
}

const CustomerLook& CustomersSettings::GetCustomer(int index) const {
    return customers[Wrap(index, customers.size())];
}

// Each call uses up a turn, so a caller that needs the same group again must keep the reference.
const CustomersSettings::Group& CustomersSettings::GetNextCustomerGroup() const {
    const int index = engine::Prefs::GetInt(NextCustomerGroupIndexKey, 0);
    engine::Prefs::SetInt(NextCustomerGroupIndexKey, index + 1);
    return customerGroups[Wrap(index, customerGroups.size())];
}

std::vector<int> CustomersSettings::GetPeopleBetsOverrides() const {
    if (PlayerStorage::CurrentAnalyticsLevel() == 0) return firstAuctionPeopleBetsOverrides;
    return {};
}

const CustomersOrder& CustomersSettings::FindCustomerOrder(int index) const {
    return orders[Wrap(index, orders.size())];
}

const CustomersOrder& CustomersSettings::FindRepairOrder(int index) const {
    return repairOrders[Wrap(index, repairOrders.size())];
}

// Overwriting the vectors can invalidate references got earlier from FindCustomerOrder or
// FindRepairOrder, so call this before handing out orders.
void CustomersSettings::InitializeOrders(bool isReviewPhase) {
    if (!isReviewPhase) return;
    orders = configOrdersForReview;
    repairOrders = configRepairOrdersForReview;
}

void FromJson(const nlohmann::json& j, CustomersSettings& out, engine::JsonReadContext& ctx) {
    if (!j.is_object()) ctx.Fail("object", j);
    // The null pointer only selects the TwJsonFields overload; the fold then reads the listed
    // fields one by one into their members.
    std::apply([&](const auto&... f) { (ctx.Read(j, f.name, out.*(f.member)), ...); },
               TwJsonFields(static_cast<const CustomersSettings*>(nullptr)));
    // Every rotation is read modulo its length, so none may be empty; the auction seats five.
    const std::pair<const char*, size_t> lists[] = {
        {"customers", out.customers.size()},
        {"customerGroups", out.customerGroups.size()},
        {"orders", out.orders.size()},
        {"repairOrders", out.repairOrders.size()},
        {"configOrdersForReview", out.configOrdersForReview.size()},
        {"configRepairOrdersForReview", out.configRepairOrdersForReview.size()},
    };
    for (const auto& [field, size] : lists)
        if (size == 0) ctx.Fail(std::string(field) + ": the list is empty");
    for (size_t i = 0; i < out.customerGroups.size(); ++i)
        if (out.customerGroups[i].customers.size() != CustomersSettings::GroupSize)
            ctx.Fail("customerGroups[" + std::to_string(i) +
                     "].customers: " + std::to_string(out.customerGroups[i].customers.size()) +
                     " customers, not " + std::to_string(CustomersSettings::GroupSize));
}

}  // namespace tw
