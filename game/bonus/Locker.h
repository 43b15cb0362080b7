// The lock on a tray sticker that a daily mission gives as its reward: until the mission is
// claimed the sticker is greyed, carries a padlock and cannot be dragged. On a sticker that is
// no mission's reward the lock removes itself; on one already won it stays out of sight.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace tw {

class StickerHandler;

class Locker : public engine::Component {
public:
    engine::Ref<engine::GameObject> ImageLocker;  // the padlock

    void OnEnable() override;
    void SwitchLocker();
    static void SetColor(engine::render::Renderer& renderer, engine::Color color);

    // The lock (a child of the sticker holding the padlock) on a tray sticker; it decides
    // as it is switched on.
    static void Attach(StickerHandler& sticker);
};

}  // namespace tw
