/*
 * Scales a mask over a full-screen cover to hide or reveal what lies behind. Create builds the
 * object tree and hands its parts to the component, whose Awake starts an opening. TransitIn
 * closes the window and leaves the cover up; TransitOut opens it, then raises OnOpened and
 * switches cover and mask off. Both work through the same two private setters, which skip parts
 * that are not assigned.
 */
#include "game/framework/CameraTransition.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/Singleton.h"

namespace tw {

CameraTransition* CameraTransition::Instance() {
    return Singleton<CameraTransition>::Instance();
}

CameraTransition* CameraTransition::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::Canvas::Create("CameraTransition", SortingOrder);
    // The root is kept inactive until the references are set at the end, because Awake starts the
    // opening and needs bearMask by then.
    root->SetActive(false);
    if (parent) root->transform().SetParent(parent, false);
    engine::GameObject* cover = engine::ui::RectTransform::CreateUIObject("Cover", &root->transform());
    cover->GetComponent<engine::ui::RectTransform>()->SetStretch();
    auto* coverGraphic = cover->AddComponent<TransitionCover>();
    coverGraphic->SetColor(engine::Color(0.70f, 0.62f, 0.96f, 1.0f));
    coverGraphic->raycastTarget = true;  // nothing is tapped through a closing cover
    engine::GameObject* mask = engine::ui::RectTransform::CreateUIObject("BearMask", &cover->transform());
    mask->GetComponent<engine::ui::RectTransform>()->SetSizeDelta(
        engine::vec2(2.0f * TransitionCover::ShapeRadius));
    coverGraphic->mask = mask;
    auto* transition = root->AddComponent<CameraTransition>();
    transition->backGroundRenderer = coverGraphic;
    transition->canvas = root->GetComponent<engine::ui::Canvas>();
    transition->bearMask = mask;
    root->SetActive(true);
    return transition;
}

void CameraTransition::Awake() {
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    // The shared uiCamera is read only here, so it has to be set before this Awake to affect the
    // canvas.
    if (canvas && uiCamera) {
        canvas->renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = uiCamera;
    }
    SetMaskScale(ClosedScale);
    TransitOut();
}

float CameraTransition::MaskScale() const {
    engine::GameObject* mask = bearMask.get();
    // SetMaskScale scales all axes alike, so x stands for the whole. Without a mask the result is
    // 0, which lies below ClosedScale.
    return mask ? mask->transform().localScale().x : 0.0f;
}

void CameraTransition::SetCoverActive(bool active) {
    if (TransitionCover* cover = backGroundRenderer.get()) cover->gameObject().SetActive(active);
    if (engine::GameObject* mask = bearMask.get()) mask->SetActive(active);
}

void CameraTransition::SetMaskScale(float scale) {
    if (engine::GameObject* mask = bearMask.get()) mask->transform().SetLocalScale(engine::vec3(scale));
}

void CameraTransition::TransitIn() {
    // An earlier opening leaves cover and mask inactive, so they are switched on before the window
    // starts to shrink from its full size.
    SetCoverActive(true);
    SetMaskScale(OpenScale);
    if (engine::GameObject* mask = bearMask.get())
        engine::tween::Scale(mask->transform(), ClosedScale, TransitSeconds).SetEase(engine::Ease::OutCubic);
}

void CameraTransition::TransitOut() {
    SetMaskScale(ClosedScale);
    // InCubic starts slowly, which makes the opening mirror the closing: after 0.25 s the scale is
    // 0.1 + 624.9 * 0.125, about 78, in both directions.
    if (engine::GameObject* mask = bearMask.get())
        engine::tween::Scale(mask->transform(), OpenScale, TransitSeconds).SetEase(engine::Ease::InCubic);
    // Runs for as long as the scaling and does not depend on the mask, so OnOpened is raised even
    // without one. Listeners are called while the cover is still active.
    engine::tween::DelayedCall(TransitSeconds, [this] {
        OnOpened.Invoke();
        SetCoverActive(false);
    }).SetLink(*this);
}

}  // namespace tw
