/*
 * Shared steps for groups that arrange children: collect the active ones, ask each for the size it
 * would like, then pin it to the group's top-left corner at an offset measured downwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) rt->PartsChanged();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (Transform* t : self.transform().children()) {
        GameObject& go = t->gameObject();
        if (!go.activeSelf() || go.destroyPending()) continue;
        if (RectTransform* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

vec2 LayoutGroup::PreferredSize(RectTransform& child) {
    const vec2 current = child.size();
    if (Graphic* g = child.gameObject().GetComponent<Graphic>(); g && g->enabled()) {
        const vec2 p = g->PreferredSize();
        return {p.x > 0.0f ? p.x : current.x, p.y > 0.0f ? p.y : current.y};
    }
    return current;
}

void LayoutGroup::Place(RectTransform& self, RectTransform& child, float x, float y, const vec2& size) {
    (void)self;
    const vec2 s = glm::max(size, vec2(0.0f));
    // The setters run only on a difference, since each one re-syncs the child's transform.
    if (child.anchorMin() != vec2(0.0f, 1.0f) || child.anchorMax() != vec2(0.0f, 1.0f))
        child.SetAnchors(vec2(0.0f, 1.0f), vec2(0.0f, 1.0f));
    if (child.sizeDelta() != s) child.SetSizeDelta(s);
    // Anchored positions grow upwards and refer to the pivot, so y is negated and the pivot's
    // share of the size is added: x 10, y 20, size 100 by 40 and a centred pivot give (60, -40).
    const vec2 pos(x + child.pivot().x * s.x, -(y + (1.0f - child.pivot().y) * s.y));
    if (child.anchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

}  // namespace engine::ui
