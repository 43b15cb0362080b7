// An endless squash of a button: wider and flatter, back, then a short rest.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace tw {

class ReferenceButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> buttonTransform;  // this object when unset

    void Start() override;
    void StopAnimateButton();

private:
    engine::tween::Sequence seq;
};

}  // namespace tw
