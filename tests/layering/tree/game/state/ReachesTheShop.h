// Planted fault: state comes before the shop.
#include "game/shop/ShopController.h"
