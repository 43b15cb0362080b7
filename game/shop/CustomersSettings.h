// Customers and their rotation.
#pragma once

namespace tw {

class CustomersSettings {
public:
    static constexpr const char* NextShopCustomerIndexKey = "NextShopCustomerIndex";
    // The next customer takes the table ("NextShopCustomerIndex" += 1).
    static void UpdateCustomersQueue();
};

}  // namespace tw
