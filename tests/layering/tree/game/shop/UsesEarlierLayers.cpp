// Allowed: the shop builds on the engine, state, the workshop and itself.
#include "engine/core/Engine.h"
#include "game/shop/ShopController.h"
#include "game/state/PlayerStorage.h"
#include "game/workshop/GameController.h"
#include <vector>
