#include "game/shop/ShopController.h"

#include "game/shop/CustomersSettings.h"

namespace tw {

void ShopController::LevelCompleted(Day::Task task) {
    isFortuneWheelReady = true;
    if (task == Day::Task::ToyRepair || task == Day::Task::ToyOrder) CustomersSettings::UpdateCustomersQueue();
}

}  // namespace tw
