// The claw machine's prize screen: the won capsule (already paid) flies up in front of the
// machine and opens; Collect appears after 1.6 s and hands back to the machine.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "game/bonus/ClawMachineBubleItem.h"

namespace tw {

class ClawMachineGameScreen : public engine::Component {
public:
    static constexpr float CollectDelay = 1.6f;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> bubleItemUIPoint;
    engine::Ref<engine::ui::Button> buttonCollect;
    engine::Ref<engine::GameObject> glows;
    engine::Ref<ClawMachineBubleItem> itemToCollect;

    static ClawMachineGameScreen* Instance();
    bool IsShowing() const { return root && root->activeSelf(); }

    void Show(ClawMachineBubleItem& item);
    void Collect();
    void Hide();
    void InitializeButtons();
    void DeinitializeButtons();
    void SetGlowsActive(bool isActive);

private:
    engine::Subscription collect_;
};

// Where the won capsule opens: a point in front of the machine view, in the shop room.
class ClawPrizePoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> point;
};

// The light frame of the machine: the lights spin slowly and blink from the outside in.
class ClawMachineLightsAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> lights;  // at least five, used 0 to 4
    std::vector<engine::Ref<engine::GameObject>> lightsTransforms;
    float fadeTime = 0.25f;

    void Start() override;
    void AnimateLights();
    void FadeImage(engine::GameObject& light);
};

}  // namespace tw
