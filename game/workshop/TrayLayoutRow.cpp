/*
 * Hidden children take no column: with spacing 2, an active, a hidden and an active child put the
 * active ones at 0 and 2.
 */
#include "game/workshop/TrayLayoutRow.h"

namespace tw {

void TrayLayoutRow::Layout() {
    float x = 0.0f;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        engine::vec3 p = child->localPosition();
        if (p.x != x) {
            p.x = x;
            child->SetLocalPosition(p);
        }
        x += spacing;
    }
}

}  // namespace tw
