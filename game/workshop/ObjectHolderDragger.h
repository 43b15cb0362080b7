// A station's tray of content items. For now only the switch the stations turn off when
// they end: whether the tray still reacts to the pointer.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class ObjectHolderDragger : public engine::Component {
public:
    bool isCanDrag = true;
};

}  // namespace tw
