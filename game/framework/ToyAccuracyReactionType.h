// How a customer reacts to one stage of the toy: scoring produces it, the screen effects
// show it.
#pragma once

#include <string>

namespace tw {

enum class ToyAccuracyReactionType { None = 0, Bad = 1, Neutral = 2, Good = 3 };

// The enumerator's name ("Good"), or its number for a value outside the enumeration.
inline std::string ToyAccuracyReactionTypeName(ToyAccuracyReactionType type) {
    switch (type) {
        case ToyAccuracyReactionType::None:
            return "None";
        case ToyAccuracyReactionType::Bad:
            return "Bad";
        case ToyAccuracyReactionType::Neutral:
            return "Neutral";
        case ToyAccuracyReactionType::Good:
            return "Good";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace tw
