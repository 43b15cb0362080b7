// The pulsing glows at the two table edges that show the player where to look (the tray on
// the right). One per workshop level; reached as Singleton<TableGlows>::Instance().
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace tw {

class TableGlows : public engine::Component {
public:
    static TableGlows* Instance();
    static constexpr float HalfPulseSeconds = 0.7f;

    engine::Ref<engine::ui::Image> leftGlow;
    engine::Ref<engine::ui::Image> rightGlow;
    engine::tween::Sequence seq;
    bool canShowUI = false;  // whether the tray may show the glows now

    void Awake() override;
    void GlowLeft();
    void GlowRight();
    void GlowBoth();
    void OffGlows();
    void CanShowUI(bool value) { canShowUI = value; }

private:
    void GlowSide(engine::ui::Image* image);
};

}  // namespace tw
