// A station's bonus bar as the UI hub sees it: the hub only clears it when the station's
// panel opens. The workshop's bars derive from it.
#pragma once

#include "engine/core/Component.h"

namespace tw {

class UIBonusBar : public engine::Component {
public:
    virtual void ResetBar() {}
};

}  // namespace tw
