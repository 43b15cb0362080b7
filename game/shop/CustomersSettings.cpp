#include "game/shop/CustomersSettings.h"

#include "engine/prefs/Prefs.h"

namespace tw {

void CustomersSettings::UpdateCustomersQueue() {
    engine::Prefs::SetInt(NextShopCustomerIndexKey, engine::Prefs::GetInt(NextShopCustomerIndexKey, 0) + 1);
}

}  // namespace tw
