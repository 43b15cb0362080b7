// One row of a station tray: lays its active children out side by side along its local x,
// the first at the row's origin and each next one `spacing` further (their y and z are
// theirs). It lays out at the end of every frame's updates, so an item put in the row this
// frame stands in its column before the frame ends.
#pragma once

#include "engine/core/GameObject.h"

namespace tw {

class TrayLayoutRow : public engine::Component {
public:
    float spacing = 1.0f;

    void LateUpdate() override { Layout(); }
    void Layout();
};

}  // namespace tw
