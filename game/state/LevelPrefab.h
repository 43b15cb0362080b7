// Marks the root of a level (shop, storage, trade or a workshop level) and names the
// template it was made from.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace tw {

class LevelPrefab : public engine::Component {
public:
    std::string templateName;
};

}  // namespace tw
