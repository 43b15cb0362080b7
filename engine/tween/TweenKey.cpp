/*
 * Compares a core with the one selector its key holds; unset ids and null targets match nothing,
 * even where the default values are equal.
 */
#include "engine/tween/TweenKey.h"

#include "engine/tween/TweenCore.h"

namespace engine::tween {

bool TweenKey::Matches(const TweenCore& core) const {
    switch (kind_) {
        case Kind::String:
            return core.hasStringId && core.stringId == id_;
        case Kind::Int:
            return core.hasIntId && core.intId == intId_;
        case Kind::Target:
            return target_ != nullptr && core.target == target_;
    }
    return false;
}

}  // namespace engine::tween
