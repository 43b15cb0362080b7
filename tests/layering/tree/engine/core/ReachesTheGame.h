// Planted fault: the engine reaches into the game.
#include "game/state/PlayerStorage.h"
