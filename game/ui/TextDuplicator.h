// Mirrors one text into another every frame (a shadow or outline copy of a label).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw {

class TextDuplicator : public engine::Component {
public:
    engine::Ref<engine::ui::Text> textReference;
    engine::Ref<engine::ui::Text> textSample;

    void Update() override;
};

}  // namespace tw
