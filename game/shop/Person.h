// Marks a person of the shop floor (customers, bidders, the auctioneer); no behaviour.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class Person : public engine::Component {};

}  // namespace tw
