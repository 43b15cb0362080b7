#include "game/state/Day.h"

namespace tw {

const char* TaskName(Day::Task task) {
    switch (task) {
        case Day::Task::ToyOrder: return "ToyOrder";
        case Day::Task::AuctionInvite: return "AuctionInvite";
        case Day::Task::ToyRepair: return "ToyRepair";
    }
    return "Unknown";
}

}  // namespace tw
