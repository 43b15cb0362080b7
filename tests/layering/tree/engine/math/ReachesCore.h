// Planted fault: math comes before core.
#include "engine/core/Engine.h"
