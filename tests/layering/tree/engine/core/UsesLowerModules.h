// Allowed: core builds on math and event.
#include "engine/event/Event.h"
#include "engine/math/Math.h"
