// Alpha, interactivity and raycast blocking for a whole subtree; nested groups multiply their
// alpha and combine their flags, unless a group ignores its parents.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Awake() override;

    // The combined values of the groups on `go` and above it (1/true when there are none).
    static float GroupAlpha(const GameObject& go);
    static bool GroupsAllowInteraction(const GameObject& go);
    static bool GroupsBlockRaycasts(const GameObject& go);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine::ui
