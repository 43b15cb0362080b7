// The background scenery of a workshop level; it slides back when the toy is finished.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class BGDecor : public engine::Component {
public:
    static constexpr float BackZ = 4.0f;
    static constexpr float MoveBackSeconds = 0.8f;

    void MoveBack();
};

}  // namespace tw
