// The full-screen transition that covers every level change: a cover with a bear-head
// window that closes (TransitIn) before a change and opens (TransitOut) when the next level
// has been created. Each level template carries one; reached as
// Singleton<CameraTransition>::Instance().
#pragma once

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/framework/TransitionCover.h"

namespace tw {

class CameraTransition : public engine::Component {
public:
    static CameraTransition* Instance();
    // A transition object (canvas, cover and mask) under `parent`, opening at once.
    static CameraTransition* Create(engine::Transform* parent = nullptr);

    static constexpr float OpenScale = 625.0f;  // the window clears the screen
    static constexpr float ClosedScale = 0.1f;  // the cover hides it
    static constexpr float TransitSeconds = 0.5f;
    static constexpr int SortingOrder = 1000;  // over the scene and the screens

    // Raised when an opening has finished: the UI hub shows its screens then (ShowAllUI).
    static inline engine::Event<> OnOpened;
    // The UI hub's camera, set by the hub; the cover's canvas is drawn for it when set.
    static inline engine::Ref<engine::render::Camera> uiCamera;

    engine::Ref<TransitionCover> backGroundRenderer;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> bearMask;

    void Awake() override;
    void TransitIn();
    void TransitOut();
    float MaskScale() const;

private:
    void SetCoverActive(bool active);
    void SetMaskScale(float scale);
};

}  // namespace tw
