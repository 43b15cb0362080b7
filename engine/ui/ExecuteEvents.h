// Finds the receivers of a UI event and calls them: every enabled component of an object
// that implements the handler interface, or the first such object up the parent chain.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

class ExecuteEvents {
public:
    template <class Handler>
    static bool CanHandle(const GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (auto& c : go.components())
            if (dynamic_cast<Handler*>(c.get()) && c->enabled() && !c->destroyPending()) return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles the event; nullptr if none.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls fn on each handling component of go; false when none handled it. A handler that
    // destroys another one (or its object) stops the calls to what is gone.
    template <class Handler, class Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<std::pair<Handler*, std::shared_ptr<Liveness>>> handlers;
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->enabled() && !c->destroyPending())
                handlers.emplace_back(h, c->liveness());
        for (auto& [h, life] : handlers)
            if (life->alive) fn(*h);
        return !handlers.empty();
    }

    // Execute on the nearest handler up the chain; returns the object that handled it.
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace engine::ui
