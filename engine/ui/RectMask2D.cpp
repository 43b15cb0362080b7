/*
 * Has the object's rectangle search its components again once a mask is added.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask2D::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) rt->PartsChanged();
}

}  // namespace engine::ui
