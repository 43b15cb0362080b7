// Builds the UI hub's screens under a canvas and wires the hub's fields, as a scene file
// would: the shop panel (currency pills, day bar, feature buttons with their markers, the
// play button), the workshop's bar, picture and station panels, the auction panel, the
// bonus-feature screens with their buttons, the offline panel and the transitions. The
// workshop's lever is added by the caller.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

namespace tw {

class UIController;

class UIHubBuilder {
public:
    // The hub and its screens under `canvas`; returns the hub (added to the canvas).
    static UIController* Build(engine::GameObject& canvas);
    // The feed screen's template, registered once (the hub's CreateInstagram builds it).
    static void RegisterTemplates();

    // Building blocks, shared with the other screens' builders.
    static engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::vec2 anchor,
                                     engine::vec2 pos, engine::vec2 size, engine::Color color,
                                     engine::ui::SpritePtr sprite = nullptr, bool raycast = false);
    static engine::GameObject* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                                     int fontSize, engine::Color outline, engine::vec2 anchor = {0.5f, 0.5f},
                                     engine::vec2 pos = {0, 0}, engine::vec2 size = {0, 0});
    // A big rounded button with a darker bottom edge; label and icon optional.
    static engine::GameObject* MakeButton(const std::string& name, engine::Transform* parent, engine::vec2 anchor,
                                          engine::vec2 pos, engine::vec2 size, engine::Color color,
                                          const std::string& label, int fontSize, const std::string& icon = {});
    static engine::GameObject* Icon(const std::string& name, engine::Transform* parent, const std::string& icon,
                                    engine::vec2 anchor, engine::vec2 pos, float size);
    // A red attention dot for a button's corner.
    static engine::GameObject* Marker(engine::Transform* parent);
    // The colour a button's label outline takes: a darker shade of the face.
    static engine::Color Shade(engine::Color c, float k = 0.6f);
};

}  // namespace tw
