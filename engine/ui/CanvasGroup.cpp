/*
 * Folds the groups on an object and its ancestors into one value: alphas multiply, flags are
 * ANDed. The three static queries share one upward walk and differ only in what they accumulate.
 * Nothing is cached here, so each call sees the current settings.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() {
    // ForEachGroup relies on the rectangle's record of its group, so the record must hear of a new
    // one.
    if (auto* rt = GetComponent<RectTransform>()) rt->PartsChanged();
}

void CanvasGroup::SetAlpha(float a) {
    // NaN and both infinities become 0, so even positive infinity hides the subtree.
    alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f;
}

namespace {
template <class Fn>
void ForEachGroup(const GameObject& go, Fn&& fn) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        auto visit = [&](CanvasGroup* g) {
            if (!g->enabled() || g->destroyPending()) return;
            fn(*g);
            // Only the climb ends: other groups on this same object are still visited.
            stop = stop || g->ignoreParentGroups;
        };
        // Asked for every selectable each frame: the rectangle's record of its parts answers
        // without a search in the common case of at most one group per object.
        RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
        const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
        if (parts && parts->groupCount <= 1) {
            if (parts->group) visit(parts->group);
        } else {
            for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) visit(g);
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine::ui
