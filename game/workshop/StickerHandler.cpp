/*
 * Runs a tray sticker in two modes. While the sticker is hidden over the toy, a normal one
 * switches its screen painter on, and a 3D one moves its model to the hit point and waits for the
 * button release, on which Update leaves a copy. ShowSticker ends either mode.
 */
#include "game/workshop/StickerHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "game/framework/Singleton.h"
#include "game/state/ContentItemFactory.h"
#include "game/workshop/GameController.h"

namespace tw {

namespace {
// Falls back to a scene search when no GameController singleton exists; null when there is no
// level or no toy chosen.
engine::GameObject* LevelToy() {
    GameController* level = Singleton<GameController>::Exists() ? GameController::Instance()
                                                                : engine::FindObjectOfType<GameController>();
    Toy* toy = level ? level->selectedToy.get() : nullptr;
    return toy ? &toy->gameObject() : nullptr;
}
}  // namespace

void StickerHandler::SetUp() {
    if (!isVip && stickerMeshRender) {
        if (engine::render::MaterialPtr material = stickerMeshRender->sharedMaterial()) {
            paintDecal.texture = material->mainTexture();
            paintDecal.shape = material->mainTexture();
        }
    }
    // The painter is given the address of this handler's own decal, so the two share one lifetime.
    hitScreenSticker.decal = &paintDecal;
    Initialize();
}

void StickerHandler::Update() {
    if (isNeedToHandleVipUpdate && engine::Input::GetMouseButtonUp(0)) SaveDecalOnToy();
}

void StickerHandler::HideSticker(const engine::vec3& hitPoint) {
    if (stickerMeshRender) stickerMeshRender->SetEnabled(false);
    if (isVip) {
        isNeedToHandleVipUpdate = true;
        // The latest hit wins: SaveDecalOnToy places the copy here.
        lastHit = hitPoint;
        if (vipStickerTransform) vipStickerTransform->transform().SetPosition(hitPoint);
    } else {
        hitScreenStickerEnabled = true;
    }
    HideMarker();
}

void StickerHandler::ShowSticker() {
    if (stickerMeshRender) stickerMeshRender->SetEnabled(true);
    if (!isVip) {
        hitScreenStickerEnabled = false;
    } else {
        isNeedToHandleVipUpdate = false;
        if (vipStickerTransform) vipStickerTransform->transform().SetLocalPosition(engine::vec3(0.0f));
    }
}

void StickerHandler::SaveDecalOnToy() {
    // Cleared first, so listeners find no stale copy when no new one is built.
    lastVipCopy.Reset();
    if (vipStickerTransform) {
        const engine::Transform& model = vipStickerTransform->transform();
        if (engine::GameObject* copy = ContentItemFactory::BuildModel(GetContentKey(), nullptr)) {
            copy->transform().SetPosition(lastHit);
            copy->transform().SetRotation(model.rotation());
            // The copy has no parent yet, so the model's world scale can be set as its local
            // scale; parenting it afterwards keeps the world pose.
            copy->transform().SetLocalScale(model.lossyScale());
            if (engine::GameObject* toy = LevelToy()) copy->transform().SetParent(&toy->transform(), true);
            lastVipCopy = copy;
        }
    }
    OnVipStickerApplied.Invoke();
}

}  // namespace tw
